#include "content/steps/Breath.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "content/steps/BreathGaugeLook.h"
#include "content/ui/UiKit.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "gameplay/body/BodyRef.h"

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

// Where the face is and which way the body lies, on the ground: the rescuer kneels on the
// world's -z side of the body whichever way round it lies, as every step's hands come from there.
struct FaceLayout {
  vec3 head;   // centre of the head
  vec3 along;  // horizontal unit vector from the chest to the head
  vec3 side;   // horizontal unit vector towards the rescuer and the camera
};

vec3 Flat(vec3 v) {
  v.y = 0.f;
  return v;
}

FaceLayout LayoutOf(const vec3& head, const vec3& chest) {
  vec3 along = Flat(head - chest);
  along = glm::length(along) > 1e-4f ? glm::normalize(along) : vec3(1.f, 0.f, 0.f);
  vec3 side = glm::cross(kUp, along);
  if (side.z > 0.f) side = -side;
  return {head, along, side};
}

// --- the cameras ---

// The face in the middle of the screen, seen from above the rescuer's side, a little beyond the
// head.
constexpr float kCameraSide = 0.8f;
constexpr float kCameraUp = 0.95f;
constexpr float kCameraBeyond = 0.1f;
// The share of the way to the face that the camera leans in while the player blows.
constexpr float kLean = 0.2f;

void FrameFace(engine::VirtualCamera* camera, const FaceLayout& face) {
  if (!camera) return;
  const vec3 target = face.head - face.along * 0.06f + kUp * 0.04f;
  engine::Transform& t = camera->GetTransform();
  t.SetPosition(target + face.side * kCameraSide + kUp * kCameraUp + face.along * kCameraBeyond);
  t.LookAt(target);
}

engine::VirtualCamera& BuildFaceCamera(engine::Scene& scene, SceneObject* parent,
                                       const std::string& name, const FaceLayout& face) {
  SceneObject& object = scene.CreateObject(name, parent);
  auto& camera = object.AddComponent<engine::VirtualCamera>();
  camera.fieldOfView = 50.f;
  FrameFace(&camera, face);
  object.SetActive(false);  // the step picks one of the two at its start
  return camera;
}

// --- the hands ---

// The hands' root is turned so that its local z is the world's up: the step's mirroring scale
// (-1, -1, 1) is then half a turn about the up axis, and it puts the root at a fixed point. So
// the hands are posed in the root's frame as it will stand when they arrive, whichever that is.
const vec3 kHandsFacing{-90.f, 0.f, 0.f};
// Where the root arrives for a body lying the normal way round, from the centre of the head.
constexpr vec3 kHandsAboveHead{0.f, 0.3f, 0.f};

// A hand's world pose with its palm on the head where `direction` (from the head's centre) meets
// it, fingers across the head away from the rescuer. Hand frame: fingers +x, palm -y.
glm::mat4 HandOnHead(const FaceLayout& face, const vec3& direction) {
  const vec3 y = glm::normalize(direction);
  const vec3 x = -face.side;
  glm::mat4 pose(glm::mat3(x, y, glm::cross(x, y)));
  // The fingers reach past the palm: shift the hand back so that it spans the head.
  pose[3] =
      glm::vec4(face.head + y * (kHeadRadius + 0.5f * kHandThickness) + face.side * 0.04f, 1.f);
  return pose;
}

// Puts `hand` at `world` as a child of a root that will stand at `root` (a rigid motion).
void PoseUnder(SceneObject& hand, const glm::mat4& root, const glm::mat4& world) {
  const glm::mat4 local = glm::inverse(root) * world;
  hand.GetTransform().SetLocalPosition(vec3(local[3]));
  hand.GetTransform().SetLocalRotation(glm::quat_cast(glm::mat3(local)));
}

// A breath step that holds the head where the head is: when it starts it frames the face with its
// cameras and poses the hands on the head from the doll's actual pose, for either way round.
class FramedBreathStep final : public BreathStep {
 public:
  engine::Ref<SceneObject> LeftHand;
  engine::Ref<SceneObject> RightHand;

  void StartStep() override {
    if (const BodyRef* body = BodyRef::Instance()) {
      if (body->Head && body->Chest)
        Frame(
            LayoutOf(body->Head->GetTransform().Position(), body->Chest->GetTransform().Position()),
            body->IsInverted());
    }
    BreathStep::StartStep();
  }

  void Frame(const FaceLayout& face, bool inverted) {
    FrameFace(LEFTCam.Get(), face);
    FrameFace(RIGHTCam.Get(), face);
    // Towards the face, without the part along the body.
    CameraBreathOffset = -(face.side * kCameraSide + kUp * kCameraUp) * kLean;
    HandFinalPosition = face.head + kHandsAboveHead;

    SceneObject* root = Hands.Get();
    if (!root || !LeftHand || !RightHand) return;
    const vec3 arrives = inverted ? kInvertedHandPosition : HandFinalPosition;
    const vec3 scale = inverted ? vec3(-1.f, -1.f, 1.f) : vec3(1.f);
    const glm::quat facing = engine::QuatFromEuler(kHandsFacing);
    const glm::mat4 rootPose = glm::translate(glm::mat4(1.f), arrives) * glm::mat4_cast(facing) *
                               glm::scale(glm::mat4(1.f), scale);
    // One hand on the forehead tilts the head back, the other lifts the chin from under the jaw,
    // leaving the mouth free.
    PoseUnder(*LeftHand, rootPose, HandOnHead(face, face.along * 0.75f + kUp * 0.66f));
    PoseUnder(*RightHand, rootPose, HandOnHead(face, -face.along * 0.95f + kUp * 0.3f));
    // They come in from the rescuer's side, where they withdraw to.
    engine::Transform& t = root->GetTransform();
    t.SetRotation(facing);
    t.SetLocalScale(vec3(1.f));
    t.SetPosition(arrives + kHandsWithdraw);
  }
};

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
  const FaceLayout face = LayoutOf(doll.parts[kHead]->GetTransform().Position(),
                                   doll.parts[kChest]->GetTransform().Position());
  SceneObject& object = scene.CreateObject("BreathStep", parent);
  auto& step = object.AddComponent<FramedBreathStep>();
  step.ShowText = "Give rescue breaths";
  step.RIGHTCam = &BuildFaceCamera(scene, &object, "RIGHTCam", face);
  step.LEFTCam = &BuildFaceCamera(scene, &object, "LEFTCam", face);
  step.CameraBreathRotationOffset = {4.f, 0.f, 0.f};
  step.Hands = hands.root;
  step.LeftHand = hands.left;
  step.RightHand = hands.right;
  // Posed for the doll as built until the step poses them for the body as it lies; hidden until
  // then.
  step.Frame(face, false);
  if (SceneObject* root = hands.root.Get()) root->SetActive(false);
  return step;
}

}  // namespace content
