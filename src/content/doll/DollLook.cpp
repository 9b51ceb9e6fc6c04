// Part frames, as the doll is built: lying on its back, face up (+y), head towards +z; every limb
// runs from its joint towards -z. Sizes below are fractions of the part's own collider where the
// piece follows it, and metres for the small things (eyes, buttons).
#include "content/doll/DollLook.h"

#include <cmath>

#include "content/Palette.h"
#include "content/doll/Dressing.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace content {
namespace {

using engine::PrimitiveShape;
using engine::SceneObject;
using glm::vec3;
using namespace palette;

// A torso block with rounded sides: a box between two lengthwise rounds as thick as the block, so
// that seen from above it has the outline of a rounded rectangle. Capsules give round shoulders
// at both ends; cylinders keep the ends flat (the hips, whose ends meet the legs and the chest).
void AddTorso(engine::Scene& scene, SceneObject& part, const vec3& size, engine::Color colour,
              PrimitiveShape sides) {
  const float round = size.y;  // diameter of the sides
  const float inner = size.x - round;
  AddShape(scene, part, "Visual", PrimitiveShape::Box, {}, {inner, size.y, size.z}, colour);
  for (float side : {-1.f, 1.f}) {
    AddShape(scene, part, "Side", sides, {side * 0.5f * inner, 0.f, 0.f}, {round, size.z, round},
             colour, {90.f, 0.f, 0.f});
  }
}

void DressChest(engine::Scene& scene, SceneObject& chest) {
  const vec3 size = chest.GetComponent<engine::BoxCollider>()->size;
  // The shirt's torso and buttons in one group, which the chest's shapes swell and press.
  SceneObject& torso = scene.CreateObject(kTorsoObject, &chest);
  torso.SetLayer(chest.Layer());
  AddTorso(scene, torso, size, kShirt, PrimitiveShape::Capsule);
  const float top = 0.5f * size.y;
  const float neckEnd = 0.5f * size.z;
  // A collar round the neck and three buttons down the front.
  AddShape(scene, chest, "Collar", PrimitiveShape::Cylinder, {0.f, -0.005f, neckEnd - 0.01f},
           {0.14f, 0.04f, 0.13f}, kShirtTrim, {90.f, 0.f, 0.f});
  for (int i = 0; i < 3; ++i) {
    AddShape(scene, torso, "Button", PrimitiveShape::Sphere,
             {0.f, top, neckEnd - 0.13f - 0.09f * static_cast<float>(i)}, {0.022f, 0.012f, 0.022f},
             kButtons);
  }
  // The neck reaches from inside the collar to inside the head.
  AddShape(scene, chest, "Neck", PrimitiveShape::Cylinder, {0.f, -0.01f, neckEnd + 0.04f},
           {0.09f, 0.14f, 0.085f}, kSkin, {90.f, 0.f, 0.f});
}

void DressHips(engine::Scene& scene, SceneObject& hips) {
  const vec3 size = hips.GetComponent<engine::BoxCollider>()->size;
  AddTorso(scene, hips, size, kTrousers, PrimitiveShape::Cylinder);
  // The belt: a band round the waist, a hair proud of the trousers, with its buckle on top.
  const float waist = 0.5f * size.z - 0.03f;
  const vec3 band{size.x - size.y, size.y + 0.008f, 0.04f};
  AddShape(scene, hips, "Belt", PrimitiveShape::Box, {0.f, 0.f, waist}, band, kBelt);
  for (float side : {-1.f, 1.f}) {
    AddShape(scene, hips, "Belt", PrimitiveShape::Cylinder, {side * 0.5f * band.x, 0.f, waist},
             {band.y, band.z, band.y}, kBelt, {90.f, 0.f, 0.f});
  }
  AddShape(scene, hips, "Buckle", PrimitiveShape::Box, {0.f, 0.5f * band.y, waist},
           {0.06f, 0.012f, 0.045f}, kBuckle);
}

// A point on the head's surface, `lift` beyond it, in the direction given by its x and z (the
// face is the +y half).
vec3 OnFace(float radius, float x, float z, float lift = 0.f) {
  const float y = std::sqrt(std::max(radius * radius - x * x - z * z, 0.f));
  return vec3(x, y, z) * ((radius + lift) / radius);
}

void DressHead(engine::Scene& scene, SceneObject& head, DollParts& doll) {
  const float r = head.GetComponent<engine::SphereCollider>()->radius;
  AddShape(scene, head, "Visual", PrimitiveShape::Sphere, {}, vec3(2.f * r), kSkin);
  // The hair: a slightly larger ball pushed back from the face, so that it covers the crown, the
  // back and the sides and leaves the face clear up to a hairline some 45 degrees above the eyes.
  AddShape(scene, head, "HairCap", PrimitiveShape::Sphere, {0.f, -0.164f * r, 0.066f * r},
           vec3(2.16f * r), kHair);
  for (float side : {-1.f, 1.f}) {
    AddShape(scene, head, "Ear", PrimitiveShape::Sphere, {side * 1.07f * r, 0.08f * r, -0.1f * r},
             {0.24f * r, 0.42f * r, 0.34f * r}, kSkinShade);
  }
  // Eyes: small dark discs lying on the face, so that flattening them further closes them.
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.f : 1.f;
    doll.eyes[i] = &AddShape(scene, head, i == 0 ? "Eye_L" : "Eye_R", PrimitiveShape::Sphere,
                             OnFace(r, side * 0.34f * r, 0.25f * r, -0.01f * r),
                             {0.26f * r, 0.12f * r, 0.3f * r}, kEyes);
    AddShape(scene, head, "Brow", PrimitiveShape::Capsule,
             OnFace(r, side * 0.36f * r, 0.52f * r, -0.02f * r), {0.09f * r, 0.4f * r, 0.09f * r},
             kHair, {-30.f, 0.f, 90.f + side * 8.f});
  }
  AddShape(scene, head, "Nose", PrimitiveShape::Sphere, OnFace(r, 0.f, -0.05f * r, -0.1f * r),
           {0.26f * r, 0.26f * r, 0.34f * r}, kSkinShade);
  doll.mouth = &AddShape(scene, head, "Mouth", PrimitiveShape::Sphere,
                         OnFace(r, 0.f, -0.42f * r, -0.02f * r), {0.4f * r, 0.08f * r, 0.13f * r},
                         kLips, {-25.f, 0.f, 0.f});
}

// A limb's capsule, lying along z like its collider.
void AddLimb(engine::Scene& scene, SceneObject& part, engine::Color colour) {
  const auto* c = part.GetComponent<engine::CapsuleCollider>();
  AddShape(scene, part, "Visual", PrimitiveShape::Capsule, {},
           {2.f * c->radius, c->height, 2.f * c->radius}, colour, {90.f, 0.f, 0.f});
}

// Where a limb ends away from its joint (z), and which way is away from the body (x sign).
float FarEnd(const SceneObject& part) {
  return -0.5f * part.GetComponent<engine::CapsuleCollider>()->height;
}
float Outward(const SceneObject& part) {
  return part.GetTransform().LocalPosition().x < 0.f ? -1.f : 1.f;
}

void DressUpperArm(engine::Scene& scene, SceneObject& arm) {
  AddLimb(scene, arm, kShirt);
  // The sleeve's hem just above the elbow.
  const float r = arm.GetComponent<engine::CapsuleCollider>()->radius;
  AddShape(scene, arm, "Hem", PrimitiveShape::Cylinder, {0.f, 0.f, FarEnd(arm) + 1.2f * r},
           {2.1f * r, 0.03f, 2.1f * r}, kShirtTrim, {90.f, 0.f, 0.f});
}

void DressLowerArm(engine::Scene& scene, SceneObject& arm) {
  AddLimb(scene, arm, kSkin);
  // A mitten of a hand, palm down, and its thumb towards the body.
  const float end = FarEnd(arm);
  const float out = Outward(arm);
  AddShape(scene, arm, "Hand", PrimitiveShape::Sphere, {0.f, -0.005f, end - 0.04f},
           {0.08f, 0.045f, 0.11f}, kSkin);
  AddShape(scene, arm, "Thumb", PrimitiveShape::Capsule, {-out * 0.04f, 0.f, end - 0.025f},
           {0.026f, 0.06f, 0.026f}, kSkin, {90.f, out * 30.f, 0.f});
}

void DressLowerLeg(engine::Scene& scene, SceneObject& leg) {
  AddLimb(scene, leg, kTrousers);
  // A trainer, toes up: it stands on its heel at the ground, its sole facing away from the leg.
  const auto* c = leg.GetComponent<engine::CapsuleCollider>();
  const float end = FarEnd(leg);
  const float ground = -leg.GetTransform().LocalPosition().y;
  AddShape(scene, leg, "Shoe", PrimitiveShape::Capsule, {0.f, ground + 0.12f, end - 0.035f},
           {2.f * c->radius + 0.02f, 0.24f, 0.1f}, kShoes);
  AddShape(scene, leg, "Sole", PrimitiveShape::Capsule, {0.f, ground + 0.12f, end - 0.08f},
           {2.f * c->radius + 0.01f, 0.24f, 0.025f}, kSoles);
}

}  // namespace

void DressDoll(engine::Scene& scene, DollParts& doll) {
  DressHips(scene, *doll.parts[kHips]);
  DressChest(scene, *doll.parts[kChest]);
  DressHead(scene, *doll.parts[kHead], doll);
  for (int arm : {kUpperArmLeft, kUpperArmRight})
    DressUpperArm(scene, *doll.parts[arm]);
  for (int arm : {kLowerArmLeft, kLowerArmRight})
    DressLowerArm(scene, *doll.parts[arm]);
  for (int leg : {kUpperLegLeft, kUpperLegRight})
    AddLimb(scene, *doll.parts[leg], kTrousers);
  for (int leg : {kLowerLegLeft, kLowerLegRight})
    DressLowerLeg(scene, *doll.parts[leg]);
  for (const auto& hair : doll.hairs) {
    const float r = kHairLockRadius;
    AddShape(scene, *hair, "Visual", PrimitiveShape::Sphere, {}, vec3(2.3f * r), kHair);
  }
}

}  // namespace content
