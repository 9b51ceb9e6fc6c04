#include "content/levels/LevelScene.h"

#include "camera/MainCamera.h"
#include "content/Palette.h"
#include "content/SceneAudio.h"
#include "content/debug/DebugPanels.h"
#include "content/levels/LevelSteps.h"
#include "content/levels/LevelWorld.h"
#include "content/ui/GalleryScreen.h"
#include "content/ui/MainMenuScreen.h"
#include "content/ui/MonetisationViews.h"
#include "content/ui/PersonTag.h"
#include "content/ui/ResultScreens.h"
#include "content/ui/SettingsPanels.h"
#include "content/ui/ShopScreen.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/PlayerSettings.h"
#include "core/UIManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/host/Environment.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "gameplay/hud/TaviGameView.h"
#include "levels/DemoLevelingManager.h"

namespace content {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using namespace content::ui;

using palette::kDim;
using palette::kInk;
using palette::kSuccess;
using palette::kText;

void BuildManagers(engine::Scene& scene, const LevelDesign& design,
                   const std::shared_ptr<DemoLevelingVariables>& variables,
                   const GameSettings& settings) {
  SceneObject& managers = scene.CreateObject("Managers");
  // The state machine and the leveling manager come before the game manager: its creation
  // callback finds them.
  managers.AddComponent<GlobalStateManager>();
  auto& leveling = managers.AddComponent<DemoLevelingManager>();
  leveling.m_LevelingVariables = variables;
  auto& game = managers.AddComponent<GameManager>();
  game.SetIsBonusLevel(design.bonus);
  game.AndroidAnalyticsKey = settings.androidAnalyticsKey;
  game.IOSAnalyticsKey = settings.iosAnalyticsKey;
}

SceneObject& BuildGameView(SceneObject& canvas, const LevelDesign& design,
                           engine::AudioSource& effects) {
  engine::GroupAlpha& group = ViewRoot(canvas, "GameView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<TaviGameView>();
  view.m_ViewGroup = &group;
  BuildCoinCounter(root, {0.84f, 0.78f});
  // The level's number, white on a dark pill so that it reads on every sky and ground (on the
  // pale sand of the beach bare white does not). The pill is on the label's object, which the
  // view shows and hides, and is drawn before the text.
  SceneObject& level = Place(root, "LevelLabel", {0.5f, 0.95f}, {0, 0}, {380, 100});
  AddImage(level, "rounded_panel", kInk.WithAlpha(0.6f)).raycastTarget = false;
  view._levelLabel = &AddLabel(level, "", 60.f, kText);
  view._retryButton =
      &MakeButton(root, "RetryButton", "RETRY", {0.88f, 0.95f}, {0, 0}, {180, 110}, design.accent);
  SceneObject& hand = Place(root, "OnBoardingHand", {0.5f, 0.3f}, {0, 0}, {220, 220});
  view._onBoardingHandImage = &AddImage(hand, "hand");
  hand.GetComponent<engine::Image>()->raycastTarget = false;

  // The instruction box under the level label: its width follows the text, its scale shows it.
  SceneObject& box = Place(root, "InfoContainer", {0.5f, 0.87f}, {0, 0}, {600, 130});
  AddImage(box, "rounded_panel", Color{1.f, 1.f, 1.f, 0.92f}).raycastTarget = false;
  view.InfoContainer = box.GetComponent<engine::LayoutRectangle>();
  SceneObject& info = Stretch(box, "InfoText");
  view.InfoText = &AddLabel(info, "", 56.f, kInk);

  // The pause button in the top left corner, clear of the steps' panels below.
  MakeIconButton(root, "PauseButton", "pause", {0.085f, 0.95f}, {0, 0}, 130.f, kInk.WithAlpha(0.6f))
      .OnClick.Subscribe([] {
        if (PauseView* pause = PauseView::Instance()) pause->Pause();
      });

  // The check mark for a finished step, between the pause button and the level label, where it
  // covers no face: the next step's camera is already on the person when it shows.
  SceneObject& check = Place(root, "CheckImage", {0.235f, 0.95f}, {0, 0}, {160, 160});
  engine::Image& mark = AddImage(check, "check", kSuccess);
  mark.color.a = 0.f;
  mark.raycastTarget = false;
  view.CheckImage = &mark;
  view.CheckSound = &effects;
  return root;
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelDesign& design,
                     const std::shared_ptr<DemoLevelingVariables>& variables,
                     const GameSettings& settings) {
  // The player's sound and vibration choices hold before anything of the scene plays.
  PlayerSettings::Apply();
  const LevelWorld world = BuildLevelWorld(scene, design);
  const SceneAudioParts audio = BuildSceneAudio(scene);
  engine::AudioSource& effects = *audio.effects;
  SceneObject& canvas = MakeCanvas(scene, "Canvas");
  canvas.AddComponent<UIManager>();
  std::string galleryError;  // a bad file was already refused when the build list was made
  BuildMainMenu(canvas, design, GameGalleryLevels(settings.assetsFolder, galleryError));
  // In a car the person sits out of sight behind the door: no tag to point at them.
  if (!design.inCar) BuildPersonTag(*canvas.FindChild("MainMenuView"), world.doll);
  SceneObject& hud = BuildGameView(canvas, design, effects);
  BuildResultScreens(canvas, design, effects);
  std::string itemsError;  // a bad file was already refused when the build list was made
  BuildShop(scene, canvas, world.mainCamera.Get(), GameItems(settings.assetsFolder, itemsError));
  // The pop-ups last, over every view: the settings panel over the pause panel that opens it.
  PauseView& pause = BuildPauseView(canvas);
  pause.Settings = &BuildSettingsView(canvas);
  BuildMonetisation(scene, canvas, settings.assetsFolder);
  BuildManagers(scene, design, variables, settings);
  BuildLevelSteps(scene, design, world, hud, &effects);
  if (engine::Environment::DevelopmentBuild()) BuildDebugPanels(scene);
}

}  // namespace content
