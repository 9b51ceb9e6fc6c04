/*
 * Builds the whole demo level in code: the arena, the player, the pooled obstacles, the HUD, the
 * cameras and an opponent drone. BuildDemoScene is the entry; it runs the small builders and joins
 * their components by plain pointers, so an object has to exist before something points to it.
 * That is why the HUD comes before the player's level component and the drone, which are handed
 * its labels. The leveling variables are made separately by MakeDemoVariables and passed in, so
 * they can outlast one build of the scene. Positions are in metres round the origin, with the
 * floor's top at y = 0.
 */
#include "content/demo/DemoScene.h"

#include <string>
#include <vector>

#include "ai/StateMachine.h"
#include "camera/MainCamera.h"
#include "content/Palette.h"
#include "content/SceneAudio.h"
#include "content/debug/DebugPanels.h"
#include "content/ui/UiKit.h"
#include "core/PlayerSettings.h"
#include "demo/CameraDemo.h"
#include "demo/DemoDrone.h"
#include "demo/DemoPlayerVariables.h"
#include "demo/JoystickView.h"
#include "demo/PlayerControls.h"
#include "demo/PlayerLevel.h"
#include "demo/PlayerPooling.h"
#include "demo/RotatingObstacle.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/host/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "input/JoyStickController.h"
#include "levels/DemoLevelingManager.h"
#include "utils/AutoRotate.h"
#include "utils/DelayedPoolRecycle.h"
#include "utils/PoolingManager.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::SceneObject;

// The arena: 10 x 10 m of tiles round the origin; the cameras look at it from the -z side.
constexpr float kArenaHalf = 5.f;
// The tile count is cut to a whole number, so this has to divide the arena's 10 m: tiles of 3 m
// would give three a side and leave a bare strip 1 m wide.
constexpr float kTile = 2.f;
const Color kSky = Color::FromBytes(176, 214, 236);
const Color kTileLight = Color::FromBytes(206, 214, 226);
const Color kTileDark = Color::FromBytes(160, 174, 198);
const Color kWall = Color::FromBytes(92, 104, 132);
const Color kPillar = Color::FromBytes(120, 132, 164);
const Color kCrate = Color::FromBytes(232, 150, 72);
const Color kCrateBand = Color::FromBytes(176, 102, 46);
const Color kSpinnerPost = Color::FromBytes(70, 78, 96);
const Color kSpinnerArm = Color::FromBytes(62, 176, 160);
const Color kVisor = Color::FromBytes(40, 44, 58);

// The scale sits on the object itself and would pass on to its children, so the callers hang
// meshes side by side under an unscaled root. A null parent puts the object at the top of the
// scene, as with the pillar.
SceneObject& Mesh(engine::Scene& scene, SceneObject* parent, const std::string& name,
                  PrimitiveShape shape, glm::vec3 position, glm::vec3 scale, Color colour) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(shape, engine::Material{colour});
  return o;
}

void BuildArena(engine::Scene& scene) {
  SceneObject& arena = scene.CreateObject("Arena");
  arena.AddComponent<engine::RenderSettings>().lighting.skyColor = kSky;
  const int tiles = static_cast<int>(2.f * kArenaHalf / kTile);
  for (int i = 0; i < tiles; ++i) {
    for (int j = 0; j < tiles; ++j) {
      // With five tiles a side the centres run -4, -2, 0, 2, 4. The box is 0.1 m thick and sunk by
      // half of that, which puts its top at y = 0.
      const glm::vec3 centre{-kArenaHalf + kTile * (i + 0.5f), -0.05f,
                             -kArenaHalf + kTile * (j + 0.5f)};
      Mesh(scene, &arena, "Tile", PrimitiveShape::Box, centre, {kTile, 0.1f, kTile},
           (i + j) % 2 == 0 ? kTileLight : kTileDark);
    }
  }
  // The walls are 0.2 m thick and centred at 5.1, so their inner faces meet the tiles' edge at
  // 5.0. The extra 0.4 m carries each wall to 5.2, the outer face of its neighbours, and so closes
  // the corners.
  const float wallLength = 2.f * kArenaHalf + 0.4f;
  for (const float side : {-1.f, 1.f}) {
    Mesh(scene, &arena, "Wall", PrimitiveShape::Box, {side * (kArenaHalf + 0.1f), 0.15f, 0.f},
         {0.2f, 0.3f, wallLength}, kWall);
    Mesh(scene, &arena, "Wall", PrimitiveShape::Box, {0.f, 0.15f, side * (kArenaHalf + 0.1f)},
         {wallLength, 0.3f, 0.2f}, kWall);
  }
}

// The lambda captures nothing and builds in the scene of whichever root it is given, so the
// template can safely outlive the function that made it.
std::shared_ptr<const engine::ObjectTemplate> CrateTemplate() {
  return std::make_shared<engine::ObjectTemplate>("Crate", [](SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    // The copies are placed 0.5 m up: the crate hangs below its root to stand on the ground.
    Mesh(scene, &root, "Box", PrimitiveShape::Box, {0.f, -0.15f, 0.f}, glm::vec3(0.7f), kCrate);
    // The band is 0.02 m wider than the box and stands out 0.01 m on each side; at the same width
    // the faces would coincide and flicker.
    Mesh(scene, &root, "Band", PrimitiveShape::Box, {0.f, -0.15f, 0.f}, {0.72f, 0.16f, 0.72f},
         kCrateBand);
    root.AddComponent<DelayedPoolRecycle>().m_RecycleDelay = 4.f;
  });
}

std::shared_ptr<const engine::ObjectTemplate> SpinnerTemplate() {
  return std::make_shared<engine::ObjectTemplate>("Spinner", [](SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    Mesh(scene, &root, "Post", PrimitiveShape::Cylinder, {0.f, 0.f, 0.f}, {0.25f, 1.f, 0.25f},
         kSpinnerPost);
    // Centred on the post, the arm reaches 1.1 m either way, so a turn about the root's vertical
    // axis sweeps a circle about 2.2 m across.
    Mesh(scene, &root, "Arm", PrimitiveShape::Box, {0.f, 0.3f, 0.f}, {2.2f, 0.14f, 0.22f},
         kSpinnerArm);
    // Added before the obstacle, which keeps a pointer to it. Both sit on the same root, so each
    // object built from the template is wired to its own recycler.
    auto& recycle = root.AddComponent<DelayedPoolRecycle>();
    recycle.m_RecycleDelay = 6.f;
    auto& spinner = root.AddComponent<RotatingObstacle>();
    spinner.m_Recycle = &recycle;
    spinner.m_RotatingSpeed = 120.f;
    spinner.m_SpawnRadius = 3.5f;
  });
}

// Borrowed pointers into the finished HUD, for wiring other components to it. They do not keep the
// labels or the canvas alive.
struct Labels {
  engine::Label* level = nullptr;
  engine::Label* welcome = nullptr;
  engine::Label* drone = nullptr;
  SceneObject* canvas = nullptr;
};

Labels BuildHud(engine::Scene& scene) {
  using namespace content::ui;
  Labels labels;
  SceneObject& canvas = MakeCanvas(scene, "DemoCanvas");
  labels.canvas = &canvas;
  MakeRoundedCard(canvas, "TitleCard", {0.5f, 0.87f}, {900.f, 300.f}, palette::kInk);
  // The text holder repeats the card's anchor and size, so the labels lie over the card without
  // being its children. A change to one has to be made to the other; the help card below is built
  // the same way.
  SceneObject& top = Place(canvas, "Title", {0.5f, 0.87f}, {0.f, 0.f}, {900.f, 300.f});
  labels.level = &AddLabel(Place(top, "LevelText", {0.5f, 0.74f}, {}, {860.f, 100.f}), "Level",
                           84.f, Color::White());
  labels.welcome = &AddLabel(Place(top, "WelcomeText", {0.5f, 0.44f}, {}, {860.f, 70.f}), "", 46.f,
                             Color::FromBytes(255, 214, 120));
  labels.drone = &AddLabel(Place(top, "DroneText", {0.5f, 0.18f}, {}, {860.f, 56.f}), "", 36.f,
                           Color::FromBytes(190, 200, 222));

  MakeRoundedCard(canvas, "HelpCard", {0.5f, 0.1f}, {980.f, 300.f}, palette::kInk);
  SceneObject& help = Place(canvas, "Help", {0.5f, 0.1f}, {}, {980.f, 300.f});
  const bool keys = engine::Environment::DevelopmentBuild();
  const std::vector<std::string> lines =
      keys ? std::vector<std::string>{"Drag anywhere to move", "O crate    R spinner    S camera",
                                      "D shake    F strong shake",
                                      "I next level    L reload    Z first level"}
           : std::vector<std::string>{"Drag anywhere to move",
                                      "The keys work in development runs (--dev)"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Spreads the lines evenly round the middle, 0.2 apart with the first on top: four lines give
    // 0.8, 0.6, 0.4 and 0.2, two give 0.6 and 0.4. The sizes are cast to float first because i can
    // exceed the middle and unsigned values would wrap.
    const float y =
        0.5f + ((static_cast<float>(lines.size()) - 1.f) / 2.f - static_cast<float>(i)) * 0.2f;
    AddLabel(Place(help, "Line", {0.5f, y}, {}, {940.f, 56.f}), lines[i], i == 0 ? 46.f : 40.f,
             Color::White());
  }
  return labels;
}

// The stick under the finger, over everything else of the canvas.
void BuildJoystickView(SceneObject& canvas, JoyStickController& joystick,
                       PlayerControls& controls) {
  using namespace content::ui;
  SceneObject& base = Place(canvas, "StickBase", {0.f, 0.f}, {}, {300.f, 300.f});
  AddImage(base, "ring", Color::White().WithAlpha(0.75f)).raycastTarget = false;
  SceneObject& knob = Place(canvas, "StickKnob", {0.f, 0.f}, {}, {140.f, 140.f});
  AddImage(knob, "circle", Color::White().WithAlpha(0.85f)).raycastTarget = false;
  // Both pictures start hidden. The view is a component of the canvas and not of these two, so
  // hiding them does not switch it off.
  base.SetActive(false);
  knob.SetActive(false);
  auto& view = canvas.AddComponent<JoystickView>();
  view.m_Joystick = &joystick;
  view.m_Controls = &controls;
  view.m_Base = base.GetComponent<engine::LayoutRectangle>();
  view.m_Knob = knob.GetComponent<engine::LayoutRectangle>();
}

// The opponent: a hovering ball with a spinning halo, on the AI ladder and a state machine.
void BuildDrone(engine::Scene& scene, SceneObject& player, engine::Label& status) {
  SceneObject& drone = scene.CreateObject("Drone");
  // About 3.7 m from the player's start at (0, 0, -2), which is beyond the longest sight radius
  // below, 3.4.
  drone.GetTransform().SetLocalPosition({3.f, 0.9f, 0.f});
  SceneObject& body =
      Mesh(scene, &drone, "Body", PrimitiveShape::Sphere, {}, glm::vec3(0.5f), Color::White());
  Mesh(scene, &drone, "Eye", PrimitiveShape::Box, {0.f, 0.05f, 0.22f}, {0.26f, 0.1f, 0.08f},
       kVisor);
  SceneObject& halo = Mesh(scene, &drone, "Halo", PrimitiveShape::Cylinder, {0.f, 0.f, 0.f},
                           {0.9f, 0.03f, 0.9f}, Color::FromBytes(250, 244, 220));
  auto& spin = halo.AddComponent<AutoRotate>();
  spin.rotation = {0.f, 1.f, 0.f};
  spin.speed = glm::vec3(180.f);
  drone.AddComponent<StateMachine>();
  auto& ai = drone.AddComponent<DemoDrone>();
  auto profile = [](const char* name, float patrol, float chase, float sight, Color colour) {
    DroneProfile p;
    p.profileName = name;
    p.patrolSpeed = patrol;
    p.chaseSpeed = chase;
    p.sightRadius = sight;
    p.colour = colour;
    return p;
  };
  // Every number rises from Easy to Hard, and each chase speed is at least twice the patrol speed.
  // The fastest chase, 3, still stays under the player's m_Speed of 4.
  ai.m_Profiles = {profile("Easy", 0.8f, 1.6f, 2.2f, Color::FromBytes(96, 196, 132)),
                   profile("Normal", 1.f, 2.2f, 2.8f, Color::FromBytes(244, 176, 64)),
                   profile("Hard", 1.3f, 3.f, 3.4f, Color::FromBytes(160, 96, 220))};
  ai.m_Player = &player;
  ai.m_Body = body.GetComponent<engine::MeshRenderer>();
  ai.m_StatusText = &status;
}

}  // namespace

// Starts a new object of the derived type from the shared values, fills in the demo's own content
// and returns it through the base pointer.
std::shared_ptr<DemoLevelingVariables> MakeDemoVariables(const DemoLevelingVariables& shared) {
  auto vars = std::make_shared<DemoPlayerVariables>(shared);
  vars->WelcomeMessages.ContentName = "Welcome messages";
  vars->WelcomeMessages.ContentArray = {"Welcome to the demo level!", "Nice to see you again!",
                                        "Third time lucky!", "You are getting good at this!"};
  LevelingColors early;
  early.ContentName = "First colours";
  early.ContentArray = {Color::FromBytes(72, 150, 226), Color::FromBytes(240, 120, 84),
                        Color::FromBytes(128, 96, 210)};
  LevelingColors later;
  later.ContentName = "Later colours";
  // The first set leaves its step level and access mode at their defaults; only this one sets
  // them.
  later.LowerStepLevel = 3;
  later.AccessMode = AccessMode::RANDOM;
  later.ContentArray = {Color::FromBytes(244, 190, 48), Color::FromBytes(86, 190, 110),
                        Color::FromBytes(236, 110, 170)};
  // The list takes copies, so a change made to early or later after this line would not reach it.
  vars->PlayerColors = {early, later};
  // The player grows with the levels, from its own size to twice it at level 10.
  vars->PlayerSizeMultiplier = engine::Curve({{0.f, 1.f, 0.1f, 0.1f}, {10.f, 2.f, 0.1f, 0.1f}});
  return vars;
}

void BuildDemoScene(engine::Scene& scene, const std::shared_ptr<DemoLevelingVariables>& variables) {
  PlayerSettings::Apply();
  BuildSceneAudio(scene);

  SceneObject& managers = scene.CreateObject("Managers");
  // The manager is given the caller's object, not a fresh set, so values edited during one build
  // are still there when the scene is built again with the same pointer.
  managers.AddComponent<DemoLevelingManager>().m_LevelingVariables = variables;
  managers.AddComponent<PoolingManager>();

  BuildArena(scene);
  SceneObject& pillar = Mesh(scene, nullptr, "Pillar", PrimitiveShape::Cylinder, {0.f, 0.75f, 2.5f},
                             {0.7f, 1.5f, 0.7f}, kPillar);

  // The player: a capsule with a visor towards the cameras, standing on its root so that it grows
  // up.
  SceneObject& player = scene.CreateObject("Player");
  player.GetTransform().SetLocalPosition({0.f, 0.f, -2.f});
  SceneObject& body = Mesh(scene, &player, "Body", PrimitiveShape::Capsule, {0.f, 0.5f, 0.f},
                           {0.6f, 0.5f, 0.6f}, Color::White());
  Mesh(scene, &player, "Visor", PrimitiveShape::Box, {0.f, 0.72f, -0.26f}, {0.4f, 0.14f, 0.12f},
       kVisor);
  auto& joystick = player.AddComponent<JoyStickController>();
  joystick.m_MaxCenterOffset = 1.5f;  // world units at the controller's depth: about 250 px
  auto& controls = player.AddComponent<PlayerControls>();
  controls.m_Speed = 4.f;
  // 5 - 0.45 = 4.55, measured to the player's root, which keeps it short of the walls' inner faces
  // at 5.
  controls.m_Bounds = glm::vec2(kArenaHalf - 0.45f);
  auto& pooling = player.AddComponent<PlayerPooling>();
  pooling.m_ObstacleTemplate = CrateTemplate();
  pooling.m_RotatingObstacleTemplate = SpinnerTemplate();
  // The spinner template sets its own radius, also 3.5; changing one does not change the other.
  pooling.m_SpawnRadius = 3.5f;
  pooling.m_RotatingPoolCapacity = 6;

  const Labels labels = BuildHud(scene);
  auto& level = player.AddComponent<PlayerLevel>();
  level.m_LevelText = labels.level;
  level.m_WelcomeText = labels.welcome;
  level.m_Obstacle = &pillar;
  // Only the body's renderer is handed over, so the visor keeps its dark colour whatever the level
  // does to the body.
  level.m_Renderer = body.GetComponent<engine::MeshRenderer>();
  level.m_XRange = 3.f;
  level.m_ZRange = 1.f;

  // The main camera and three virtual cameras to switch between, each shakeable.
  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
  brain.defaultBlendSeconds = 1.f;
  auto& mainCamera = cameraObject.AddComponent<MainCamera>();
  mainCamera.m_VirtualCameraSystem = &brain;
  mainCamera.m_DefaultShake.ID = "Default";
  // The default shake keeps the profile's built-in values; only the strong one below sets its own.
  mainCamera.m_DefaultShake.Profile = std::make_shared<ShakeProfile>();
  auto strong = std::make_shared<ShakeProfile>();
  strong->ShakeDuration = 0.8f;
  strong->ShakeAmplitude = 0.45f;
  strong->ShakeFrequency = 6.f;
  mainCamera.m_AdditionalShakes.push_back({"Strong", strong});

  auto& cameras = scene.CreateObject("Cameras").AddComponent<CameraDemo>();
  struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 lookAt;
    float fieldOfView;
  };
  const Pose poses[] = {{"TopCamera", {0.f, 11.f, -8.f}, {0.f, 0.f, 0.2f}, 55.f},
                        {"FollowCamera", {0.f, 3.5f, -6.f}, {0.f, 0.6f, -2.f}, 55.f},
                        {"CornerCamera", {7.5f, 6.f, -7.5f}, {0.f, 0.f, 0.5f}, 55.f}};
  for (std::size_t i = 0; i < std::size(poses); ++i) {
    SceneObject& o = scene.CreateObject(poses[i].name, &cameras.Object());
    o.GetTransform().SetLocalPosition(poses[i].position);
    // The position has to be set first, as the direction to the target is worked out from it.
    o.GetTransform().LookAt(poses[i].lookAt);
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    // Only the top camera starts with the higher priority; the other two share 0.
    camera.priority = i == 0 ? 1 : 0;
    camera.fieldOfView = poses[i].fieldOfView;
    if (i == 1) {
      camera.follow = &player;
      // Matches the pose in the table: the player starts at (0, 0, -2), and adding this offset
      // gives (0, 3.5, -6). Keep the two in step, or the camera's placed and followed positions
      // will differ at the start.
      camera.followOffset = {0.f, 3.5f, -4.f};
      camera.lookAt = &player;
    }
    o.AddComponent<engine::CameraNoise>();
    cameras.m_VirtualCams.push_back(&camera);
  }

  BuildDrone(scene, player, *labels.drone);
  // Called after the HUD is complete, so the stick's pictures are the last children added to the
  // canvas.
  BuildJoystickView(*labels.canvas, joystick, controls);
  if (engine::Environment::DevelopmentBuild()) BuildDebugPanels(scene);
}

}  // namespace content
