#include "content/steps/HeartMassage.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "content/ui/UiKit.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/CameraNoise.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/heart/TapUI.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using glm::vec2;
using glm::vec3;
using namespace content::ui;

// The monitor: a dark console with a darker screen, a red trace that turns green as the heart
// recovers, pink heart markers to hit.
const Color kConsole = Color::FromBytes(20, 24, 34, 240);
const Color kScreen = Color::FromBytes(6, 18, 16);
const Color kGrid = Color::FromBytes(90, 255, 160, 40);
const Color kGridFaint = Color::FromBytes(90, 255, 160, 16);
const Color kHitWindow = Color::FromBytes(255, 255, 255, 18);
// Bright at both ends, so that the blend between them runs through orange and gold, not brown.
const Color kTraceStart = Color::FromBytes(255, 110, 90);
const Color kTraceEnd = Color::FromBytes(120, 255, 140);
const Color kMarkerGlow = Color::FromBytes(255, 80, 110, 80);
const Color kMarkerHeart = Color::FromBytes(255, 84, 110);
const Color kSlotFrame = Color::FromBytes(38, 44, 60);
const Color kSlotHeart = Color::FromBytes(78, 84, 104);
const Color kLitHeart = Color::FromBytes(255, 72, 98);
const Color kMissed = Color::FromBytes(255, 56, 56, 0);  // shown only by its flash

// Layout, reference units.
constexpr vec2 kPanelSize{1000.f, 500.f};
constexpr vec2 kStripSize{940.f, 300.f};
constexpr float kCursorAt = 0.3f;  // of the strip's width: most of it shows what is coming
constexpr int kHearts = 5;
constexpr float kHeartPitch = 112.f;

// Nothing on the monitor takes the pointer: a touch anywhere is a compression.
engine::Image& Paint(SceneObject& object, const std::string& sprite, Color color) {
  engine::Image& image = AddImage(object, sprite, color);
  image.raycastTarget = false;
  return image;
}

std::shared_ptr<const engine::ObjectTemplate> MakePointTemplate() {
  return std::make_shared<engine::ObjectTemplate>("TracePoint", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    root.AddComponent<engine::LayoutRectangle>().size = {16.f, 16.f};  // as wide as a segment
    Paint(root, "circle", Color::White());
    // The segment back to the previous sample hangs from the dot's centre along its local up.
    SceneObject& segment = Place(root, "Segment", {0.5f, 0.5f}, {0.f, 0.f}, {16.f, 0.f});
    segment.GetComponent<engine::LayoutRectangle>()->pivot = {0.5f, 0.f};
    Paint(segment, "", Color::White());
  });
}

std::shared_ptr<const engine::ObjectTemplate> MakeTapTemplate() {
  return std::make_shared<engine::ObjectTemplate>("TapMarker", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    root.AddComponent<engine::LayoutRectangle>().size = {120.f, 120.f};
    auto& tap = root.AddComponent<TapUI>();
    SceneObject& glow = Place(root, "Glow", {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 120.f});
    SceneObject& heart = Place(root, "Heart", {0.5f, 0.5f}, {0.f, 0.f}, {78.f, 78.f});
    SceneObject& caption = Place(root, "Caption", {0.5f, 0.5f}, {0.f, -84.f}, {160.f, 44.f});
    tap.Images = {&Paint(glow, "circle", kMarkerGlow), &Paint(heart, "heart", kMarkerHeart)};
    tap.Text = &AddLabel(caption, "TAP", 34.f, Color::White());
    tap.MaxScale = 2.4f;
    tap.Duration = 1.f;
  });
}

void AddLine(SceneObject& strip, const std::string& name, float y, float height, Color color) {
  Paint(Place(strip, name, {0.5f, 0.5f}, {0.f, y}, {kStripSize.x - 24.f, height}), "", color);
}

engine::ParticleEffect& AddBurst(engine::Scene& scene, SceneObject& chest, const std::string& name,
                                 int count, float lifetime, vec2 speed, vec2 size, Color from,
                                 Color to) {
  SceneObject& o = scene.CreateObject(name, &chest);
  o.GetTransform().SetLocalPosition({0.f, 0.13f, 0.f});  // on the chest's top face
  auto& effect = o.AddComponent<engine::ParticleEffect>(count);
  effect.duration = 0.2f;
  effect.burstCount = count;
  effect.lifetime = lifetime;
  effect.startSpeedMin = speed.x;
  effect.startSpeedMax = speed.y;
  effect.startSizeMin = size.x;
  effect.startSizeMax = size.y;
  effect.sizeOverLifeStart = 1.f;
  effect.sizeOverLifeEnd = 0.f;
  effect.colorOverLifeStart = from;
  effect.colorOverLifeEnd = to;
  effect.gravity = {0.f, -1.5f, 0.f};
  effect.shape = engine::EmitterShape::Sphere;
  effect.radius = 0.05f;
  return effect;
}

constexpr vec3 kUp{0.f, 1.f, 0.f};
constexpr float kChestHalfThickness = 0.11f;  // the doll's chest box, m
// Straight down on the chest, a little towards the hips so that the chest shows above the monitor.
constexpr float kCameraHeight = 1.7f;
constexpr float kCameraTowardsHips = 0.16f;

// A heart massage that finds the chest where it lies: when it starts, the camera looks straight
// down on the chest with the head at the top of the screen, and the hands rest on the middle of
// its top face, fingers across it away from the rescuer (on the world's -z side, where the hands
// come from), for either way round and any turn of the body.
class FramedHeartMassageStep final : public HeartMassageStep {
 public:
  engine::Ref<SceneObject> LeftHand;
  engine::Ref<SceneObject> RightHand;

  void Frame(const vec3& head, const vec3& chest, const glm::quat& chestTurn) {
    vec3 along = head - chest;
    along.y = 0.f;
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : vec3(1.f, 0.f, 0.f);
    vec3 across = glm::cross(along, kUp);
    if (across.z < 0.f) across = -across;
    // The chest's top face, or the top of the box for a chest lying on its side.
    vec3 top = chestTurn * kUp;
    if (top.y < 0.5f) top = kUp;
    HandsPosition = chest + top * kChestHalfThickness;

    if (engine::VirtualCamera* camera = VCam.Get()) {
      engine::Transform& t = camera->GetTransform();
      t.SetPosition(chest - along * kCameraTowardsHips + kUp * kCameraHeight);
      const float yaw = glm::degrees(std::atan2(along.x, along.z));
      t.SetEulerAngles({90.f, yaw, 0.f});
    }
    SceneObject* root = Hands.Get();
    if (!root) return;
    engine::Transform& t = root->GetTransform();
    t.SetRotation(glm::quat_cast(glm::mat3(across, kUp, glm::cross(across, kUp))));
    t.SetPosition(HandsPosition);
    HandsParts{Hands, LeftHand, RightHand}.PlaceHands(HandsPosition, false);
    // They slide in from the rescuer's side, where they withdraw to.
    t.SetPosition(HandsPosition + vec3(0.f, 0.f, -3.f));
  }

 protected:
  void FaceBody(const BodyRef& body) override {
    if (body.Head && body.Chest)
      Frame(body.Head->GetTransform().Position(), body.Chest->GetTransform().Position(),
            body.Chest->GetTransform().Rotation());
  }
};

}  // namespace

HeartMonitorParts BuildHeartMonitor(SceneObject& hud, engine::RigidBody* chest) {
  HeartMonitorParts parts;
  SceneObject& panel = Place(hud, "HeartMonitor", {0.5f, 0.2f}, {0.f, 0.f}, kPanelSize);
  Paint(panel, "rounded_panel", kConsole);
  auto& group = panel.AddComponent<engine::GroupAlpha>();
  group.alpha = 0.f;
  group.blocksInput = false;
  auto& monitor = panel.AddComponent<GraphCreator>();
  parts.panel = &group;
  parts.monitor = &monitor;

  // The screen. Its scroll view only clips the trace and the markers to it: it never scrolls.
  SceneObject& strip = Place(panel, "Strip", {0.5f, 1.f}, {0.f, -180.f}, kStripSize);
  Paint(strip, "rounded_panel", kScreen);
  parts.strip = strip.GetComponent<engine::LayoutRectangle>();
  AddLine(strip, "GridHigh", 100.f, 2.f, kGridFaint);
  AddLine(strip, "BaseLine", 0.f, 3.f, kGrid);
  AddLine(strip, "GridLow", -100.f, 2.f, kGridFaint);
  const float cursorX = (kCursorAt - 0.5f) * kStripSize.x;
  // Where a touch counts: the hit window on either side of the cursor.
  Paint(Place(strip, "HitWindow", {0.5f, 0.5f}, {cursorX, 0.f},
              {2.f * monitor.TapForgivnessDistance, kStripSize.y - 12.f}),
        "", kHitWindow);
  // The strip itself: its origin sits under the cursor, and it is as tall as the screen so that
  // the clipping scroll view has nothing to move.
  SceneObject& scrolling =
      Place(strip, "Scrolling", {kCursorAt, 0.5f}, {0.f, 0.f}, {0.f, kStripSize.y});
  auto& clip = strip.AddComponent<engine::ScrollView>();
  clip.content = scrolling.GetComponent<engine::LayoutRectangle>();
  clip.dragThresholdPixels = 1e9f;

  SceneObject& cursor =
      Place(strip, "CentralPoint", {kCursorAt, 0.5f}, {0.f, 0.f}, {5.f, kStripSize.y - 12.f});
  Paint(cursor, "", kTraceStart);
  Paint(Place(cursor, "Dot", {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 34.f}), "circle", kTraceStart);

  // One heart per good compression, lit in turn.
  SceneObject& row =
      Place(panel, "Feedback", {0.5f, 0.f}, {0.f, 88.f}, {kHeartPitch * kHearts, 110.f});
  auto& rowGroup = row.AddComponent<engine::GroupAlpha>();
  rowGroup.blocksInput = false;
  for (int i = 0; i < kHearts; ++i) {
    const float x = (static_cast<float>(i) - 0.5f * (kHearts - 1)) * kHeartPitch;
    SceneObject& frame =
        Place(row, "Frame" + std::to_string(i), {0.5f, 0.5f}, {x, 0.f}, {96.f, 96.f});
    Paint(frame, "circle", kSlotFrame);
    Paint(Place(frame, "Slot", {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 60.f}), "heart", kSlotHeart);
    SceneObject& lit = Place(frame, "Heart", {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
    monitor.ValidFeedback.emplace_back(&Paint(lit, "heart", kLitHeart));
  }

  SceneObject& missed = Place(panel, "Missed", {0.5f, 1.f}, {0.f, 90.f}, {720.f, 130.f});
  monitor.Missed = &AddLabel(missed, "MISSED!", 104.f, kMissed);

  monitor.Chest = chest;
  monitor.CentralPoint = &cursor;
  monitor.ColorStart = kTraceStart;
  monitor.ColorEnd = kTraceEnd;
  monitor.Scrolling = scrolling.GetComponent<engine::LayoutRectangle>();
  monitor.PointTemplate = MakePointTemplate();
  monitor.TapTemplate = MakeTapTemplate();
  monitor.FeedbackGroup = &rowGroup;
  return parts;
}

HeartMassageParts BuildHeartMassage(engine::Scene& scene, SceneObject* parent,
                                    const DollParts& doll, const HandsParts& hands,
                                    SceneObject& hud) {
  HeartMassageParts parts;
  SceneObject& chestPart = *doll.parts[kChest];
  parts.monitor = BuildHeartMonitor(hud, chestPart.GetComponent<engine::RigidBody>());

  SceneObject& cameraObject = scene.CreateObject("HeartMassageCamera");
  auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
  camera.fieldOfView = 50.f;
  // A miss shakes it: a few centimetres and a degree at the default profile's gain.
  auto& noise = cameraObject.AddComponent<engine::CameraNoise>();
  noise.positionAmplitude = 0.3f;
  parts.camera = &camera;

  SceneObject& stepObject = scene.CreateObject("HeartMassageStep", parent);
  auto& step = stepObject.AddComponent<FramedHeartMassageStep>();
  step.VCam = &camera;
  step.ShowText = "Tap on the beat";
  step.PumpYOffset = 0.06f;  // a real compression's depth on this doll
  step.avatarSkinned = doll.body;
  step.shirtSkinned = doll.shirt;
  step.PumpParticle = &AddBurst(scene, chestPart, "HeartPumpBurst", 16, 0.55f, {0.5f, 1.1f},
                                {0.035f, 0.06f}, kLitHeart, kLitHeart.WithAlpha(0.f));
  step.EndParticle = &AddBurst(scene, chestPart, "HeartEndBurst", 48, 1.1f, {0.8f, 1.8f},
                               {0.05f, 0.09f}, kTraceEnd, Color::FromBytes(255, 240, 120, 0));
  step.LeftHand = hands.left;
  step.RightHand = hands.right;
  step.Hands = hands.root;
  parts.step = &step;
  // Framed for the doll as built until the step frames the body as it lies; the hands hidden
  // until then.
  step.Frame(doll.parts[kHead]->GetTransform().Position(), chestPart.GetTransform().Position(),
             chestPart.GetTransform().Rotation());
  if (SceneObject* root = hands.root.Get()) root->SetActive(false);
  return parts;
}

}  // namespace content
