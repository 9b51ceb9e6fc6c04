#include "content/levels/LevelScene.h"

#include "camera/MainCamera.h"
#include "content/Palette.h"
#include "content/doll/Doll.h"
#include "content/ui/UiKit.h"
#include "core/FailureView.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "core/SuccessView.h"
#include "core/UIManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "levels/DemoLevelingManager.h"
#include "levels/DemoPipeLineTest.h"
#include "ui/CustomizableGameView.h"

namespace content {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using namespace content::ui;
using palette::kDim;
using palette::kInk;
using palette::kText;

void BuildManagers(engine::Scene& scene, const LevelLook& look,
                   const std::shared_ptr<DemoLevelingVariables>& variables,
                   const GameSettings& settings) {
  SceneObject& managers = scene.CreateObject("Managers");
  // The state machine and the leveling manager come before the game manager: its creation
  // callback finds them.
  managers.AddComponent<GlobalStateManager>();
  auto& leveling = managers.AddComponent<DemoLevelingManager>();
  leveling.m_LevelingVariables = variables;
  auto& game = managers.AddComponent<GameManager>();
  game.SetIsBonusLevel(look.bonus);
  game.AndroidAnalyticsKey = settings.androidAnalyticsKey;
  game.IOSAnalyticsKey = settings.iosAnalyticsKey;
  scene.CreateObject("LevelEnd").AddComponent<DemoPipeLineTest>();
}

void BuildWorld(engine::Scene& scene, const LevelLook& look) {
  SceneObject& world = scene.CreateObject("World");
  world.AddComponent<engine::RenderSettings>().lighting.skyColor = look.sky;

  // The ground: a thick static box to lie on, and a plane to see.
  SceneObject& ground = scene.CreateObject("Ground", &world);
  ground.SetLayer(engine::Layers::ToIndex("Ground"));
  ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
  SceneObject& floor = scene.CreateObject("Floor", &world);
  floor.GetTransform().SetLocalScale(glm::vec3(4.f));
  floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane,
                                           engine::Material{look.ground});

  BuildDoll(scene, &world, DollPose::OnBack, {0.f, 0.02f, 0.f});

  // The camera, and the view of the whole scene that frames the doll from beside its head.
  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
  brain.defaultBlendSeconds = 1.f;
  auto& mainCamera = cameraObject.AddComponent<MainCamera>();
  mainCamera.m_VirtualCameraSystem = &brain;
  mainCamera.m_DefaultShake.ID = "Default";
  mainCamera.m_DefaultShake.Profile = std::make_shared<ShakeProfile>();

  SceneObject& overview = scene.CreateObject("OverviewCamera");
  overview.GetTransform().SetLocalPosition({1.6f, 2.1f, 1.9f});
  overview.GetTransform().LookAt({0.f, 0.1f, 0.1f});
  overview.AddComponent<engine::VirtualCamera>().fieldOfView = 55.f;
  overview.AddComponent<engine::CameraNoise>();
}

void BuildMainMenu(SceneObject& canvas, const LevelLook& look) {
  engine::GroupAlpha& group = ViewRoot(canvas, "MainMenuView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<MainMenuView>();
  view.m_ViewGroup = &group;

  SceneObject& title = Place(root, "Title", {0.5f, 0.78f}, {0, 0}, {900, 180});
  view.m_Title = &AddLabel(title, look.title, 110.f, kText);
  SceneObject& titleImage = Place(root, "TitleImage", {0.5f, 0.78f}, {0, 0}, {700, 260});
  view.m_TitleImage = &AddImage(titleImage, "title_banner", look.accent);
  SceneObject& level = Place(root, "Level", {0.5f, 0.68f}, {0, 0}, {600, 90});
  view.m_Level = &AddLabel(level, "", 64.f, kText);
  SceneObject& tap = Place(root, "TapToPlay", {0.5f, 0.22f}, {0, 0}, {800, 120});
  AddLabel(tap, "TAP TO PLAY", 72.f, kText);
  view.m_TapToPlay = &tap;

  // The whole screen is the play button; it is drawn last, over everything, but invisible.
  SceneObject& play = Stretch(root, "PlayArea");
  AddImage(play, "", Color::Clear());
  auto& button = play.AddComponent<engine::Button>();
  view.m_PlayCollider = &play;
  button.OnClick.Subscribe([menu = Ref<MainMenuView>(view)] {
    if (menu) menu->OnPlayLevel();
  });
}

void BuildGameView(SceneObject& canvas, const LevelLook& look) {
  engine::GroupAlpha& group = ViewRoot(canvas, "GameView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<CustomizableGameView>();
  view.m_ViewGroup = &group;
  SceneObject& level = Place(root, "LevelLabel", {0.5f, 0.95f}, {0, 0}, {600, 90});
  view._levelLabel = &AddLabel(level, "", 60.f, kText);
  view._retryButton =
      &MakeButton(root, "RetryButton", "RETRY", {0.88f, 0.95f}, {0, 0}, {180, 110}, look.accent);
  SceneObject& hand = Place(root, "OnBoardingHand", {0.5f, 0.3f}, {0, 0}, {220, 220});
  view._onBoardingHandImage = &AddImage(hand, "hand");
  hand.GetComponent<engine::Image>()->raycastTarget = false;
}

template <class TView>
TView& BuildResultView(SceneObject& canvas, const std::string& name, const std::string& title,
                       const std::string& caption, Color panel) {
  engine::GroupAlpha& group = ViewRoot(canvas, name);
  SceneObject& root = group.Object();
  AddImage(Stretch(root, "Shade"), "", kDim);
  auto& view = root.AddComponent<TView>();
  view.m_ViewGroup = &group;
  AddLabel(Place(root, "Title", {0.5f, 0.7f}, {0, 0}, {1000, 160}), title, 96.f, kText);
  engine::Button& button =
      MakeButton(root, "ContinueButton", caption, {0.5f, 0.25f}, {0, 0}, {560, 170}, panel);
  button.OnClick.Subscribe([ref = Ref<TView>(view)] {
    if (ref) ref->OnContinueButton();
  });
  return view;
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelLook& look,
                     const std::shared_ptr<DemoLevelingVariables>& variables,
                     const GameSettings& settings) {
  BuildWorld(scene, look);
  SceneObject& canvas = MakeCanvas(scene, "Canvas");
  canvas.AddComponent<UIManager>();
  BuildMainMenu(canvas, look);
  BuildGameView(canvas, look);
  BuildResultView<SuccessView>(canvas, "SuccessView", "WELL DONE!", "CONTINUE", look.accent);
  BuildResultView<FailureView>(canvas, "FailureView", "TRY AGAIN", "RETRY", kInk);
  BuildManagers(scene, look, variables, settings);
}

}  // namespace content
