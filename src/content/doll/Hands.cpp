#include "content/doll/Hands.h"

#include "content/Palette.h"
#include "content/doll/Dressing.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;

// Hand frame: palm facing -y, fingers along +x, thumb towards +z for the right hand. The palm is a
// slab kHandThickness thick with rounded heel and knuckles; the fingers and thumb stay within
// that thickness, so a hand stacked on the other never sinks into it.
constexpr float kPalmLength = 0.085f;  // m, heel to knuckles, without the rounds
constexpr float kPalmWidth = 0.085f;   // m, across the knuckles
constexpr float kKnuckles = 0.5f * kPalmLength;
constexpr float kHeel = -0.5f * kPalmLength;

// Index to little finger: across the hand from the thumb's side (m) and length from the knuckles.
constexpr float kFingerAcross[] = {0.031f, 0.011f, -0.009f, -0.029f};
constexpr float kFingerLength[] = {0.07f, 0.078f, 0.072f, 0.058f};
constexpr float kFingerWidth = 0.019f;

SceneObject& BuildHand(engine::Scene& scene, SceneObject& root, const char* name, float side) {
  using engine::PrimitiveShape;
  using namespace palette;
  SceneObject& hand = scene.CreateObject(name, &root);
  hand.GetTransform().SetLocalPosition({0.f, 0.f, side * 0.06f});
  // Kinematic and without a collider: it follows where it is put and touches nothing.
  auto& body = hand.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;

  AddShape(scene, hand, "Visual", PrimitiveShape::Box, {},
           {kPalmLength, kHandThickness, kPalmWidth}, kRescuerSkin);
  for (const float x : {kHeel, kKnuckles}) {
    AddShape(scene, hand, "PalmEdge", PrimitiveShape::Capsule, {x, 0.f, 0.f},
             {kHandThickness, kPalmWidth + 0.01f, kHandThickness}, kRescuerSkin, {90.f, 0.f, 0.f});
  }
  // The fingers droop a little towards their tips, the way a hand rests on a chest.
  for (int i = 0; i < 4; ++i) {
    const float z = side * kFingerAcross[i];
    AddStrut(scene, hand, "Finger", PrimitiveShape::Capsule, {kKnuckles - 0.01f, 0.001f, z},
             {kKnuckles + kFingerLength[i], -0.004f, z}, kFingerWidth, kRescuerSkin);
  }
  AddStrut(scene, hand, "Thumb", PrimitiveShape::Capsule, {kHeel + 0.02f, -0.002f, side * 0.035f},
           {kKnuckles, -0.004f, side * 0.07f}, 0.022f, kRescuerSkin);
  // The wrist, a cuff and the sleeve, rising back towards the rescuer.
  const vec3 wrist{kHeel - 0.05f, 0.012f, 0.f};
  const vec3 elbowward{kHeel - 0.3f, 0.16f, 0.f};
  AddStrut(scene, hand, "Wrist", PrimitiveShape::Cylinder, {kHeel, 0.f, 0.f}, wrist, 0.05f,
           kRescuerSkin);
  AddStrut(scene, hand, "Cuff", PrimitiveShape::Cylinder, wrist,
           wrist + (elbowward - wrist) * 0.08f, 0.07f, kRescuerCuff);
  AddStrut(scene, hand, "Sleeve", PrimitiveShape::Cylinder, wrist + (elbowward - wrist) * 0.08f,
           elbowward, 0.075f, kRescuerSleeve);
  return hand;
}

}  // namespace

void HandsParts::PlaceHands(const glm::vec3& chestPosition, bool mirrored) const {
  if (!root || !left || !right) {
    engine::Log::Warning("Hands: PlaceHands with a hand missing");
    return;
  }
  const glm::quat facing =
      root->GetTransform().Rotation() * engine::QuatFromEuler({0.f, mirrored ? 180.f : 0.f, 0.f});
  // The right hand goes under unless mirrored; the upper one is turned a little, fingers laced.
  SceneObject& lower = mirrored ? *left : *right;
  SceneObject& upper = mirrored ? *right : *left;
  lower.GetTransform().SetPosition(chestPosition + vec3(0.f, kLowerHandLift, 0.f));
  lower.GetTransform().SetRotation(facing);
  upper.GetTransform().SetPosition(chestPosition + vec3(0.f, kUpperHandLift, 0.f));
  upper.GetTransform().SetRotation(facing * engine::QuatFromEuler({0.f, 20.f, 0.f}));
}

HandsParts BuildHands(engine::Scene& scene, SceneObject* parent) {
  HandsParts hands;
  SceneObject& root = scene.CreateObject("Hands", parent);
  hands.root = &root;
  hands.left = &BuildHand(scene, root, "Hand_L", -1.f);
  hands.right = &BuildHand(scene, root, "Hand_R", 1.f);
  return hands;
}

}  // namespace content
