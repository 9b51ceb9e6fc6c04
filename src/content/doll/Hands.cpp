#include "content/doll/Hands.h"

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;

// Hand frame: palm facing -y, fingers along +x, thumb towards +z for the right hand.
constexpr vec3 kPalm{0.1f, kHandThickness, 0.085f};  // m
constexpr vec3 kFingers{0.08f, 0.022f, 0.08f};       // m, ahead of the palm

SceneObject& BuildHand(engine::Scene& scene, SceneObject& root, const char* name, float side) {
  static const engine::Color skin = engine::Color::FromBytes(224, 172, 140);
  SceneObject& hand = scene.CreateObject(name, &root);
  hand.GetTransform().SetLocalPosition({0.f, 0.f, side * 0.06f});
  // Kinematic and without a collider: it follows where it is put and touches nothing.
  auto& body = hand.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;
  SceneObject& palm = scene.CreateObject("Visual", &hand);
  palm.GetTransform().SetLocalScale(kPalm);
  palm.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, engine::Material{skin});
  SceneObject& fingers = scene.CreateObject("Fingers", &hand);
  fingers.GetTransform().SetLocalPosition({0.5f * (kPalm.x + kFingers.x) - 0.01f, -0.004f, 0.f});
  fingers.GetTransform().SetLocalScale(kFingers);
  fingers.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere,
                                             engine::Material{skin});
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
