#include "content/doll/Doll.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/doll/DollLook.h"

#include "content/doll/BodyRig.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "gameplay/interactables/HairPosition.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;

// One part: where it sits in the doll's frame (lying on its back, head towards +z), its mass and
// its collider, and the joint to its parent part.
struct PartPlan {
  const char* name;
  int parent;     // -1 for the hips
  vec3 position;  // centre of the part, doll frame, metres
  float mass;     // kg
  enum { Box, Capsule, Sphere } shape;
  vec3 size;      // box: full size; capsule: radius, height, axis (0 x, 1 y, 2 z); sphere: radius
  vec3 jointAt;   // the joint's world point in the doll frame
  vec3 boneAxis;  // along the bone, away from the parent, doll frame
  // Degrees. A ball joint (shoulders, waist, neck) twists on X along the bone and swings on Y and
  // Z; a hinge (elbows, hips, knees: see IsHinge) bends on X about the axis across the body, a
  // positive bend bringing the limb's far end forwards (over the belly), twists on Y along the
  // bone and swings out sideways on Z.
  float lowX, highX, swingY, swingZ;
};

// Roughly a 1.7 m adult of 60 kg lying flat: the centres sit a body's half thickness above ground.
const PartPlan kParts[kDollPartCount] = {
    {"Hips", -1, {0.f, 0.12f, 0.f}, 12.f, PartPlan::Box, {0.34f, 0.2f, 0.24f}, {}, {}, 0, 0, 0, 0},
    {"Chest",
     kHips,
     {0.f, 0.13f, 0.36f},
     16.f,
     PartPlan::Box,
     {0.38f, 0.22f, 0.42f},
     {0.f, 0.12f, 0.14f},
     {0, 0, 1},
     -15,
     15,
     10,
     10},
    // The head rests on the ground with the chest, in line with it: the neck's rest is straight.
    // Its swings stop hard before the neck would fold (see the limit springs below).
    {"Head",
     kChest,
     {0.f, 0.13f, 0.74f},
     5.f,
     PartPlan::Sphere,
     {0.11f, 0, 0},
     {0.f, 0.13f, 0.6f},
     {0, 0, 1},
     -30,
     30,
     20,
     25},
    {"UpperArm_L",
     kChest,
     {-0.26f, 0.08f, 0.36f},
     2.f,
     PartPlan::Capsule,
     {0.05f, 0.3f, 2},
     {-0.22f, 0.1f, 0.52f},
     {0, 0, -1},
     -60,
     60,
     80,
     80},
    {"LowerArm_L",
     kUpperArmLeft,
     {-0.28f, 0.07f, 0.08f},
     1.5f,
     PartPlan::Capsule,
     {0.045f, 0.28f, 2},
     {-0.27f, 0.08f, 0.21f},
     {0, 0, -1},
     -5,
     120,
     5,
     5},
    {"UpperArm_R",
     kChest,
     {0.26f, 0.08f, 0.36f},
     2.f,
     PartPlan::Capsule,
     {0.05f, 0.3f, 2},
     {0.22f, 0.1f, 0.52f},
     {0, 0, -1},
     -60,
     60,
     80,
     80},
    {"LowerArm_R",
     kUpperArmRight,
     {0.28f, 0.07f, 0.08f},
     1.5f,
     PartPlan::Capsule,
     {0.045f, 0.28f, 2},
     {0.27f, 0.08f, 0.21f},
     {0, 0, -1},
     -5,
     120,
     5,
     5},
    {"UpperLeg_L",
     kHips,
     {-0.1f, 0.09f, -0.32f},
     7.f,
     PartPlan::Capsule,
     {0.075f, 0.44f, 2},
     {-0.1f, 0.1f, -0.1f},
     {0, 0, -1},
     -20,
     110,
     15,
     40},
    {"LowerLeg_L",
     kUpperLegLeft,
     {-0.1f, 0.07f, -0.76f},
     4.f,
     PartPlan::Capsule,
     {0.06f, 0.42f, 2},
     {-0.1f, 0.08f, -0.55f},
     {0, 0, -1},
     -120,
     5,
     5,
     5},
    {"UpperLeg_R",
     kHips,
     {0.1f, 0.09f, -0.32f},
     7.f,
     PartPlan::Capsule,
     {0.075f, 0.44f, 2},
     {0.1f, 0.1f, -0.1f},
     {0, 0, -1},
     -20,
     110,
     15,
     40},
    {"LowerLeg_R",
     kUpperLegRight,
     {0.1f, 0.07f, -0.76f},
     4.f,
     PartPlan::Capsule,
     {0.06f, 0.42f, 2},
     {0.1f, 0.08f, -0.55f},
     {0, 0, -1},
     -120,
     5,
     5,
     5},
};

bool IsHinge(int part) {
  return part == kLowerArmLeft || part == kLowerArmRight || part == kUpperLegLeft ||
         part == kUpperLegRight || part == kLowerLegLeft || part == kLowerLegRight;
}

// The limit springs that make the limbs soft rather than hard-stopped: N·m per radian past a limit.
constexpr float kLimitSpring = 40.f;
constexpr float kLimitDamper = 4.f;

vec3 Mirror(const vec3& v, bool mirrored) {
  return mirrored ? vec3(-v.x, v.y, v.z) : v;
}

// A joint's axes in the part's own frame: X, then the secondary axis. Mirrored, X is mirrored as
// the axis of a turn is (negated as well), so that a bend of the mirrored doll reads the same angle
// as the same bend of the plain one and the limits hold it the same way.
std::pair<vec3, vec3> JointAxes(int part, bool mirrored) {
  const vec3 bone = kParts[part].boneAxis;
  const vec3 x = IsHinge(part) ? vec3(1.f, 0.f, 0.f) : bone;
  const vec3 secondary = IsHinge(part) ? bone : vec3(0.f, 1.f, 0.f);
  return {mirrored ? -Mirror(x, true) : x, Mirror(secondary, mirrored)};
}

// The pose is not quite symmetric, so that its mirror image differs: the left arm lies splayed out
// from the shoulder by this much (degrees about the up axis). The head lies straight on the neck:
// a joint's rest is the pose it was made in, and the steps that hold the head (the breaths, the
// wake-up) hold it straight.
constexpr float kArmSplay = 25.f;

// The yaw of a part in the unmirrored pose, and the point it turns about.
float PartYaw(int part) {
  if (part == kUpperArmLeft || part == kLowerArmLeft) return kArmSplay;
  return 0.f;
}

vec3 TurnAbout(const vec3& point, const vec3& pivot, float yawDegrees) {
  return pivot + engine::QuatFromEuler({0.f, yawDegrees, 0.f}) * (point - pivot);
}

// A part's pose in the doll frame, with the splay applied (and mirrored when asked).
struct PartPose {
  vec3 position;
  vec3 jointAt;
  float yaw;
};

PartPose PoseOf(int i, bool mirrored) {
  const PartPlan& plan = kParts[i];
  const float yaw = PartYaw(i);
  const vec3 shoulder = kParts[kUpperArmLeft].jointAt;
  PartPose pose{plan.position, plan.jointAt, yaw};
  if (yaw != 0.f) {
    pose.position = TurnAbout(plan.position, shoulder, yaw);
    pose.jointAt = TurnAbout(plan.jointAt, shoulder, yaw);
  }
  if (mirrored) {
    pose.position = Mirror(pose.position, true);
    pose.jointAt = Mirror(pose.jointAt, true);
    pose.yaw = -pose.yaw;
  }
  return pose;
}

glm::quat Yaw(float degrees) {
  return engine::QuatFromEuler({0.f, degrees, 0.f});
}

// The seated layout, as joint bends from the lying one: the body sits up, leaning back a little,
// thighs forwards and a touch up, shins down and forwards, forearms forwards over the lap. The
// seated body faces the doll frame's -z; its back is at z 0 and its seat at y 0.
constexpr float kSitUp = -78.f;  // degrees about x: the lying body's +z turns up, its belly to -z
float SeatedBend(int part) {
  switch (part) {
    case kUpperLegLeft:
    case kUpperLegRight:
      return 80.f;
    case kLowerLegLeft:
    case kLowerLegRight:
      return -75.f;
    case kLowerArmLeft:
    case kLowerArmRight:
      return 65.f;
    default:
      return 0.f;
  }
}
constexpr float kHeadDrop = 20.f;  // degrees
// The gap left under the seated body and behind its back, m.
constexpr float kSeatClearance = 0.01f;

struct Placed {
  vec3 position;
  glm::quat rotation;
};

// The points of a part's collider furthest out, at its pose, for the seated layout's extents.
std::vector<vec3> HullPoints(const PartPlan& plan, const Placed& at) {
  std::vector<vec3> points;
  switch (plan.shape) {
    case PartPlan::Box:
      for (int i = 0; i < 8; ++i) {
        const vec3 corner{(i & 1 ? 0.5f : -0.5f) * plan.size.x,
                          (i & 2 ? 0.5f : -0.5f) * plan.size.y,
                          (i & 4 ? 0.5f : -0.5f) * plan.size.z};
        points.push_back(at.position + at.rotation * corner);
      }
      break;
    case PartPlan::Capsule: {
      vec3 half(0.f);
      half[static_cast<int>(plan.size.z)] = 0.5f * plan.size.y - plan.size.x;
      for (const float end : {-1.f, 1.f}) {
        const vec3 centre = at.position + at.rotation * (half * end);
        for (int axis = 0; axis < 3; ++axis) {
          vec3 out(0.f);
          out[axis] = plan.size.x;
          points.push_back(centre + out);
          points.push_back(centre - out);
        }
      }
      break;
    }
    case PartPlan::Sphere:
      for (int axis = 0; axis < 3; ++axis) {
        vec3 out(0.f);
        out[axis] = plan.size.x;
        points.push_back(at.position + out);
        points.push_back(at.position - out);
      }
      break;
  }
  return points;
}

// Every part's pose about the root, lying or seated. Seated, each part turns with its parent and
// bends at its joint by SeatedBend, the joint's two halves kept together.
std::array<Placed, kDollPartCount> Layout(DollLayout layout, bool mirrored) {
  std::array<Placed, kDollPartCount> lying{};
  for (int i = 0; i < kDollPartCount; ++i) {
    const PartPose pose = PoseOf(i, mirrored);
    lying[i] = {pose.position, Yaw(pose.yaw)};
  }
  if (layout == DollLayout::Lying) return lying;

  std::array<Placed, kDollPartCount> seated{};
  seated[kHips] = {
      lying[kHips].position,
      glm::angleAxis(glm::radians(kSitUp), vec3(1.f, 0.f, 0.f)) * lying[kHips].rotation};
  for (int i = 1; i < kDollPartCount; ++i) {
    const int parent = kParts[i].parent;
    const vec3 joint = PoseOf(i, mirrored).jointAt;
    const vec3 inParent = glm::inverse(lying[parent].rotation) * (joint - lying[parent].position);
    const vec3 anchor = glm::inverse(lying[i].rotation) * (joint - lying[i].position);
    const glm::quat rest = glm::inverse(lying[parent].rotation) * lying[i].rotation;
    glm::quat bend = glm::angleAxis(glm::radians(SeatedBend(i)), JointAxes(i, mirrored).first);
    // The head drops forwards onto the chest a little (about the doll's x either way round).
    if (i == kHead) bend = glm::angleAxis(glm::radians(-kHeadDrop), vec3(1.f, 0.f, 0.f));
    seated[i].rotation = seated[parent].rotation * rest * bend;
    const vec3 at = seated[parent].position + seated[parent].rotation * inParent;
    seated[i].position = at - seated[i].rotation * anchor;
  }
  // Down onto the seat under the hips and thighs, back against z 0.
  float bottom = 1e9f, back = -1e9f;
  for (int i = 0; i < kDollPartCount; ++i) {
    for (const vec3& p : HullPoints(kParts[i], seated[i])) {
      if (i == kHips || i == kUpperLegLeft || i == kUpperLegRight) bottom = std::min(bottom, p.y);
      if (i == kHips || i == kChest) back = std::max(back, p.z);
    }
  }
  const vec3 shift{0.f, kSeatClearance - bottom, -kSeatClearance - back};
  for (Placed& placed : seated)
    placed.position += shift;
  return seated;
}

// Where lock `i` of hair sits on the lying doll, doll frame.
void AddCollider(SceneObject& o, const PartPlan& plan) {
  switch (plan.shape) {
    case PartPlan::Box:
      o.AddComponent<engine::BoxCollider>().size = plan.size;
      break;
    case PartPlan::Capsule: {
      auto& c = o.AddComponent<engine::CapsuleCollider>();
      c.radius = plan.size.x;
      c.height = plan.size.y;
      c.direction = static_cast<int>(plan.size.z);
      break;
    }
    case PartPlan::Sphere:
      o.AddComponent<engine::SphereCollider>().radius = plan.size.x;
      break;
  }
}

}  // namespace

DollParts BuildDoll(engine::Scene& scene, SceneObject* parent, DollPose pose, const vec3& position,
                    float yawDegrees) {
  const bool mirrored = pose == DollPose::OnBackMirrored;
  const int ragdoll = engine::Layers::ToIndex("Ragdoll");
  DollParts doll;
  doll.pose = pose;
  SceneObject& root = scene.CreateObject(mirrored ? "Doll (mirrored)" : "Doll", parent);
  root.GetTransform().SetLocalPosition(position);
  root.GetTransform().SetLocalEulerAngles({0.f, yawDegrees, 0.f});
  doll.root = &root;

  // Mirroring swaps the sides: the left part takes the right part's place and the other way round.
  for (int i = 0; i < kDollPartCount; ++i) {
    const PartPlan& plan = kParts[i];
    const PartPose partPose = PoseOf(i, mirrored);
    SceneObject& part = scene.CreateObject(plan.name, &root);
    part.SetLayer(ragdoll);
    part.GetTransform().SetLocalPosition(partPose.position);
    part.GetTransform().SetLocalEulerAngles({0.f, partPose.yaw, 0.f});
    AddCollider(part, plan);
    auto& body = part.AddComponent<engine::RigidBody>();
    body.mass = plan.mass;
    body.angularDamping = 0.3f;
    body.linearDamping = 0.05f;
    body.maxAngularVelocity = 12.f;
    body.maxDepenetrationVelocity = 3.f;
    doll.parts[i] = &part;
  }
  for (int i = 0; i < kDollPartCount; ++i) {
    const PartPlan& plan = kParts[i];
    if (plan.parent < 0) continue;
    SceneObject& part = *doll.parts[i];
    const PartPose partPose = PoseOf(i, mirrored);
    // The anchor and the axes are in the part's own (turned) frame.
    const glm::quat turn = Yaw(partPose.yaw);
    auto& joint = part.AddComponent<engine::ConfigurableJoint>();
    joint.connectedBody = doll.parts[plan.parent]->GetComponent<engine::RigidBody>();
    joint.anchor = glm::inverse(turn) * (partPose.jointAt - partPose.position);
    std::tie(joint.axis, joint.secondaryAxis) = JointAxes(i, mirrored);
    // Lying straight is every joint's rest, whatever layout the doll starts in.
    joint.restRotation = glm::inverse(Yaw(PoseOf(plan.parent, mirrored).yaw)) * turn;
    joint.lowAngularXLimit.limit = plan.lowX;
    joint.highAngularXLimit.limit = plan.highX;
    joint.angularYLimit.limit = plan.swingY;
    joint.angularZLimit.limit = plan.swingZ;
    // The neck stops hard at its limits: sprung past them, the head's own weight folds it back
    // over the chest when the chest is lifted or pushed.
    if (i != kHead) {
      joint.angularXLimitSpring = {kLimitSpring, kLimitDamper};
      joint.angularYZLimitSpring = {kLimitSpring, kLimitDamper};
    }
  }

  // Three locks of hair on the crown. They ride on the head rather than hang off it on joints of
  // their own: bodies a hundredth of the head's weight on springy joints shake the solver, and the
  // shaking pushed the whole body along the ground and arched its back. Kinematic bodies, so that
  // what the steps do to the hair (freeze it, free it) still has a body to act on.
  SceneObject& head = *doll.parts[kHead];
  const int hairs = engine::Layers::ToIndex("Hairs");
  for (int i = 0; i < 3; ++i) {
    const vec3 at = vec3(-0.06f + 0.06f * static_cast<float>(i), 0.02f, 0.1f);
    SceneObject& hair = scene.CreateObject("Hair" + std::to_string(i), &head);
    hair.SetLayer(hairs);
    hair.GetTransform().SetLocalPosition(Mirror(at, mirrored));
    auto& body = hair.AddComponent<engine::RigidBody>();
    body.isKinematic = true;
    body.useGravity = false;
    hair.AddComponent<HairPosition>();
    doll.hairs[i] = &hair;
  }

  SceneObject& bodyMesh = scene.CreateObject("BodyMesh", doll.parts[kChest].Get());
  doll.body = &bodyMesh.AddComponent<engine::BlendShapeMesh>(
      std::vector<std::string>(std::begin(kBodyShapes), std::end(kBodyShapes)));
  SceneObject& shirtMesh = scene.CreateObject("ShirtMesh", doll.parts[kChest].Get());
  doll.shirt = &shirtMesh.AddComponent<engine::BlendShapeMesh>(
      std::vector<std::string>(std::begin(kShirtShapes), std::end(kShirtShapes)));
  DressDoll(scene, doll);
  auto& rig = root.AddComponent<BodyRig>();
  rig.body = doll.body;
  rig.eyes = doll.eyes;
  rig.mouth = doll.mouth;
  for (SceneObject* child : doll.parts[kChest]->Children())
    if (child->Name() == kTorsoObject) rig.torso = child;
  return doll;
}

void ArrangeDoll(const DollParts& doll, DollLayout layout) {
  const bool mirrored = doll.pose == DollPose::OnBackMirrored;
  const std::array<Placed, kDollPartCount> placed = Layout(layout, mirrored);
  // The hair rides on the head: it is the head's child until the bodies start.
  for (int i = 0; i < kDollPartCount; ++i) {
    if (!doll.parts[i]) continue;
    engine::Transform& t = doll.parts[i]->GetTransform();
    t.SetLocalPosition(placed[i].position);
    t.SetLocalRotation(placed[i].rotation);
  }
}

}  // namespace content
