#include "content/steps/Breath.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "content/steps/BreathGaugeLook.h"
#include "content/ui/UiKit.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using glm::vec3;
using namespace content::ui;

const Color kCalm = Color::FromBytes(72, 206, 196);     // the gauge up to full
const Color kCaution = Color::FromBytes(255, 206, 38);  // the gauge just past full
const Color kWarning = Color::FromBytes(236, 62, 52);   // the gauge at twice full
const Color kRim = Color::FromBytes(255, 255, 255, 235);
const Color kTrack = Color::FromBytes(24, 36, 64, 215);
const Color kHintPanel = Color::FromBytes(38, 120, 214, 235);
const Color kMarkSlot = Color::FromBytes(255, 255, 255, 220);
const Color kMarkLit = Color::FromBytes(67, 190, 90);

constexpr vec3 kUp{0.f, 1.f, 0.f};
constexpr float kHeadRadius = 0.11f;  // the doll's head sphere, m

// Where the face is when the body lies the normal way round (head towards +x), in the world.
// The inverted orientation is its mirror image about x = mirrorX.
struct FaceLayout {
  vec3 head;   // centre of the head
  vec3 along;  // horizontal unit vector from the hips to the head
  vec3 side;   // horizontal unit vector towards the rescuer and the camera
  float mirrorX;
};

FaceLayout NormalLayout(const DollParts& doll) {
  const vec3 hips = doll.parts[kHips]->GetTransform().Position();
  vec3 head = doll.parts[kHead]->GetTransform().Position();
  if (head.x < hips.x) head.x = 2.f * hips.x - head.x;  // built inverted: take its mirror image
  vec3 along = head - hips;
  along.y = 0.f;
  along = glm::length(along) > 1e-4f ? glm::normalize(along) : vec3(1.f, 0.f, 0.f);
  return {head, along, glm::cross(kUp, along), hips.x};
}

vec3 MirrorX(const vec3& v, float mirrorX) {
  return {2.f * mirrorX - v.x, v.y, v.z};
}

// --- the cameras ---

// The face in the middle of the screen, seen from above the rescuer's side, a little beyond the
// head.
constexpr float kCameraSide = 0.8f;
constexpr float kCameraUp = 0.95f;
constexpr float kCameraBeyond = 0.1f;
// The share of the way to the face that the camera leans in while the player blows.
constexpr float kLean = 0.2f;

vec3 CameraTarget(const FaceLayout& face) {
  return face.head - face.along * 0.06f + kUp * 0.04f;
}

engine::VirtualCamera& BuildFaceCamera(engine::Scene& scene, SceneObject* parent,
                                       const std::string& name, const vec3& position,
                                       const vec3& target) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.GetTransform().SetPosition(position);
  object.GetTransform().LookAt(target);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.fieldOfView = 50.f;
  object.SetActive(false);  // the step picks one of the two at its start
  return camera;
}

// --- the hands ---

// The step mirrors the hands by scaling them (-1, -1, 1) and puts them at a fixed point, (-0.95,
// 0.55, -2). Turned so that their local z is the world's up, that scale is half a turn about
// the up axis through the hands' origin. So the hands hang off their origin: the origin sits at
// (2 mirrorX + 0.95, 0.55, 2 head z + 2) for the normal orientation, and the half turn about
// the fixed point then carries them onto the mirrored head.
const vec3 kHandsFacing{-90.f, 0.f, 0.f};

vec3 HandsOrigin(const FaceLayout& face) {
  const vec3 inverted = BreathStep::kInvertedHandPosition;
  return {2.f * face.mirrorX - inverted.x, inverted.y, 2.f * face.head.z - inverted.z};
}

// A hand with its palm on the head where `direction` (from the head's centre) meets it, fingers
// across the head away from the rescuer. Hand frame: fingers +x, palm -y.
void PoseHandOnHead(SceneObject& hand, const FaceLayout& face, const vec3& direction,
                    const vec3& origin, const glm::quat& facing) {
  const vec3 y = glm::normalize(direction);
  const vec3 x = -face.side;
  const glm::quat world = glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
  // The fingers reach past the palm: shift the hand back so that it spans the head.
  const vec3 at = face.head + y * (kHeadRadius + 0.5f * kHandThickness) + face.side * 0.04f;
  const glm::quat toLocal = glm::inverse(facing);
  hand.GetTransform().SetLocalPosition(toLocal * (at - origin));
  hand.GetTransform().SetLocalRotation(toLocal * world);
}

void PoseHands(const HandsParts& hands, const FaceLayout& face, const vec3& origin) {
  const glm::quat facing = engine::QuatFromEuler(kHandsFacing);
  // One hand on the forehead tilts the head back, the other lifts the chin.
  PoseHandOnHead(*hands.left, face, face.along * 0.5f + kUp * 0.87f, origin, facing);
  PoseHandOnHead(*hands.right, face, -face.along * 0.6f + kUp * 0.8f, origin, facing);
  // Parked behind the camera for either orientation until the step brings them in.
  SceneObject& root = *hands.root;
  root.GetTransform().SetPosition({face.mirrorX, origin.y, face.head.z - 3.5f});
  root.GetTransform().SetRotation(facing);
  root.GetTransform().SetLocalScale(vec3(1.f));
  root.SetActive(false);
}

// --- the gauge ---

constexpr glm::vec2 kGaugeSize{130.f, 680.f};
constexpr float kGaugeRim = 14.f;
constexpr float kHaloMargin = 36.f;  // how far the warning halo reaches past the gauge

engine::Image& AddFill(SceneObject& frame, const std::string& name, glm::vec2 offset,
                       glm::vec2 size, Color color) {
  SceneObject& o = Place(frame, name, {0.5f, 0.5f}, offset, size);
  engine::Image& image = AddImage(o, "rounded_panel", color);
  image.fillMethod = engine::Image::FillMethod::Vertical;
  image.fillOrigin = engine::Image::kOriginBottom;
  image.fillAmount = 0.f;
  image.raycastTarget = false;
  return image;
}

engine::Image& AddPanelImage(SceneObject& o, const std::string& sprite, Color color) {
  engine::Image& image = AddImage(o, sprite, color);
  image.raycastTarget = false;
  return image;
}

}  // namespace

BreathGaugeParts BuildBreathGauge(SceneObject& hud, const DollParts& doll, int breaths) {
  BreathGaugeParts parts;
  SceneObject& panel = Stretch(hud, "BreathPanel");
  auto& group = panel.AddComponent<engine::GroupAlpha>();
  group.alpha = 0.f;
  group.interactable = false;
  group.blocksInput = false;  // the whole screen is the player's to hold
  parts.panel = &group;
  auto& gauge = panel.AddComponent<BreathManager>();
  parts.manager = &gauge;
  gauge.MeshBlendShape = doll.body;
  gauge.ShirtMeshBlendShape = doll.shirt;
  gauge.ColorNormal = kCalm;
  gauge.ColorOver = kWarning;

  auto& look = panel.AddComponent<BreathGaugeLook>();
  look.Gauge = &gauge;
  look.Calm = kCalm;
  look.Caution = kCaution;
  look.Warning = kWarning;
  look.ButtonColor = kHintPanel;
  parts.look = &look;

  // The warning halo, behind the gauge: clear until the lungs are over-full.
  SceneObject& halo = Place(panel, "BreathHalo", {0.9f, 0.5f}, {0.f, 0.f},
                            kGaugeSize + glm::vec2(2.f * kHaloMargin));
  look.Halo = &AddPanelImage(halo, "rounded_panel", kWarning.WithAlpha(0.f));

  // The gauge: a white rim around a dark track that fills from the bottom, with a glint. The
  // look paints the fill (the gauge's own tint of InsideBreath is not used).
  SceneObject& frame = Place(panel, "BreathGauge", {0.9f, 0.5f}, {0.f, 0.f}, kGaugeSize);
  AddPanelImage(frame, "rounded_panel", kRim);
  parts.frame = &frame;
  const glm::vec2 inner = kGaugeSize - glm::vec2(2.f * kGaugeRim);
  AddPanelImage(Place(frame, "Track", {0.5f, 0.5f}, {0.f, 0.f}, inner), "rounded_panel", kTrack);
  engine::Image& fill = AddFill(frame, "Fill", {0.f, 0.f}, inner, kCalm);
  engine::Image& glint = AddFill(frame, "Glint", {-0.28f * inner.x, 0.f},
                                 {0.16f * inner.x, inner.y}, Color{1.f, 1.f, 1.f, 0.3f});
  gauge.BreathFill = {&fill, &glint};
  look.Fill = &fill;

  // The button under the thumb: what to do now, "Hold" or "Release"; hidden while the gauge
  // drains after a breath.
  SceneObject& hint = Place(panel, "BreathHint", {0.5f, 0.16f}, {0.f, 0.f}, {560.f, 160.f});
  look.ButtonImage = &AddPanelImage(hint, "rounded_panel", kHintPanel);
  auto& hintGroup = hint.AddComponent<engine::GroupAlpha>();
  hintGroup.interactable = false;
  hintGroup.blocksInput = false;
  look.Button = &hintGroup;
  engine::Label& label = AddLabel(Stretch(hint, "Text"), BreathManager::kHoldText, 88.f);
  gauge.Text = &label;
  parts.label = &label;

  // One mark per breath: a white disc that pops and shows a green check when the breath counts.
  constexpr float kMarkSize = 120.f;
  constexpr float kMarkGap = 40.f;
  const float rowWidth = breaths * kMarkSize + (breaths - 1) * kMarkGap;
  SceneObject& row = Place(panel, "BreathMarks", {0.5f, 0.78f}, {0.f, 0.f}, {rowWidth, kMarkSize});
  for (int i = 0; i < breaths; ++i) {
    const float x = -0.5f * rowWidth + kMarkSize * (i + 0.5f) + kMarkGap * i;
    SceneObject& slot =
        Place(row, "Mark" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0.f}, {kMarkSize, kMarkSize});
    AddPanelImage(slot, "circle", kMarkSlot);
    SceneObject& check =
        Place(slot, "Check", {0.5f, 0.5f}, {0.f, 0.f}, {0.7f * kMarkSize, 0.7f * kMarkSize});
    engine::Image& mark = AddPanelImage(check, "check", kMarkLit);
    mark.SetEnabled(false);
    parts.marks.push_back(&mark);
  }
  gauge.ValidFeedback = parts.marks;
  return parts;
}

BreathStep& BuildBreathStep(engine::Scene& scene, SceneObject* parent, const DollParts& doll,
                            const HandsParts& hands) {
  const FaceLayout face = NormalLayout(doll);
  SceneObject& object = scene.CreateObject("BreathStep", parent);
  auto& step = object.AddComponent<BreathStep>();
  step.ShowText = "Give rescue breaths";

  const vec3 target = CameraTarget(face);
  const vec3 position =
      target + face.side * kCameraSide + kUp * kCameraUp + face.along * kCameraBeyond;
  step.RIGHTCam = &BuildFaceCamera(scene, &object, "RIGHTCam", position, target);
  step.LEFTCam = &BuildFaceCamera(scene, &object, "LEFTCam", MirrorX(position, face.mirrorX),
                                  MirrorX(target, face.mirrorX));
  // Towards the face, without the part along the body, so that it serves both cameras.
  step.CameraBreathOffset = -(face.side * kCameraSide + kUp * kCameraUp) * kLean;
  step.CameraBreathRotationOffset = {4.f, 0.f, 0.f};

  const vec3 origin = HandsOrigin(face);
  step.Hands = hands.root;
  step.HandFinalPosition = origin;
  PoseHands(hands, face, origin);
  return step;
}

}  // namespace content
