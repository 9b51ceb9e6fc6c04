// The doll: the collapsed person of every level, a chain of rigid bodies joined by limited,
// springy joints so that it falls, lies and is dragged like a limp body.
//
// All parts are children of one root object (the bodies write their own world poses, so no part
// hangs under another), on the layer "Ragdoll"; the hair bodies are on "Hairs". What it looks like
// (clothes, face) is in DollLook. The body and shirt
// meshes carry the blend shapes the first-aid steps drive:
//   body  0 chest breathing, 1 mouth, 2 eyes closed, 3 chest inflation, 4 startled face,
//         5 chest compression
//   shirt 0 chest inflation, 1 chest compression
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class BlendShapeMesh;
class RigidBody;
}  // namespace engine

namespace content {

// How the doll lies when it is made: on its back, the left arm splayed; mirrored, the same with
// left and right swapped.
enum class DollPose { OnBack, OnBackMirrored };

// How the parts are laid out about the root when the bodies start. Lying on the back, straight,
// is the rest of every joint, whatever the layout: a doll that starts seated lies flat, once laid
// down, as one that starts lying does.
//   Lying   head towards the root's +z, parts resting just above the root's ground
//   Seated  sitting on a seat at the root's height, facing its -z, the back at its z 0
enum class DollLayout { Lying, Seated };

// Index of each part in DollParts::parts.
enum DollPart {
  kHips,
  kChest,
  kHead,
  kUpperArmLeft,
  kLowerArmLeft,
  kUpperArmRight,
  kLowerArmRight,
  kUpperLegLeft,
  kLowerLegLeft,
  kUpperLegRight,
  kLowerLegRight,
  kDollPartCount
};

struct DollParts {
  DollPose pose = DollPose::OnBack;
  DollLayout layout = DollLayout::Lying;  // as it was built to start
  engine::Ref<engine::SceneObject> root;
  std::array<engine::Ref<engine::SceneObject>, kDollPartCount> parts;
  std::array<engine::Ref<engine::SceneObject>, 3> hairs;
  engine::Ref<engine::BlendShapeMesh> body;
  engine::Ref<engine::BlendShapeMesh> shirt;
  // Face features on the head (visuals only): dark discs for the eyes, left then right, and the
  // mouth. Shrinking an eye's z (brow to chin) to a sliver shows it shut; growing the mouth's z
  // opens it.
  std::array<engine::Ref<engine::SceneObject>, 2> eyes;
  engine::Ref<engine::SceneObject> mouth;
};

// Builds a doll under `parent` (or as a root of `scene`) with its root at `position` on the
// ground (the parts rest just above it), head towards +z in the doll's own frame, turned by
// `yawDegrees` about the world up axis.
DollParts BuildDoll(engine::Scene& scene, engine::SceneObject* parent, DollPose pose,
                    const glm::vec3& position, float yawDegrees = 0.f);

// Lays the parts (and the hair) out about the root again, in `layout`. Only before the bodies
// have started: from then on the bodies own their poses. DollParts::layout is left as it is.
void ArrangeDoll(const DollParts& doll, DollLayout layout);

// The locks of hair on the crown are balls of this radius, m.
inline constexpr float kHairLockRadius = 0.03f;

// The body's shapes that show on the dressed doll, by index.
inline constexpr int kChestBreathingShape = 0;
inline constexpr int kMouthShape = 1;
inline constexpr int kEyesClosedShape = 2;
inline constexpr int kChestInflationShape = 3;
inline constexpr int kStartledFaceShape = 4;
inline constexpr int kChestCompressionShape = 5;
// The chest's child that holds the shirt's torso.
inline constexpr const char* kTorsoObject = "Torso";

// The names of the blend shapes, by index.
inline constexpr const char* kBodyShapes[] = {"ChestBreathing", "Mouth",        "EyesClosed",
                                              "ChestInflation", "StartledFace", "ChestCompression"};
inline constexpr const char* kShirtShapes[] = {"ChestInflation", "ChestCompression"};

}  // namespace content
