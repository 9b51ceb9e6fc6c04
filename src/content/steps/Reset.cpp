#include "content/steps/Reset.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>

#include "content/Palette.h"
#include "content/steps/Placement.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/body/BodyRef.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using glm::vec3;

using palette::kBone;
using palette::kBoneRim;
// The dummy markers look like the placement's idle handles.
constexpr Color kFakeHandle = palette::kHandleIdle;
constexpr float kBoneThickness = 0.07f;  // m
// Over the collider's top, so that the bones stand out of the clothes dressed on it.
constexpr float kBoneLift = 0.025f;  // m
// The dummy handles stand beside the body, off the bones, on the side of the arm that lies along
// it (the other is splayed out).
constexpr float kFakeHandleSide = 0.5f;  // m from the part's middle
constexpr float kTargetHeight = 0.12f;   // m: a limb's middle lying on the ground

engine::VirtualCamera& AddCamera(engine::Scene& scene, SceneObject* parent, const char* name,
                                 const vec3& position, float fov) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.GetTransform().SetPosition(position);
  auto& camera = o.AddComponent<engine::VirtualCamera>();
  camera.fieldOfView = fov;
  return camera;
}

SceneObject& AddMesh(engine::Scene& scene, SceneObject& parent, const std::string& name,
                     engine::PrimitiveShape shape, const vec3& position, const vec3& scale,
                     Color colour) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(shape, engine::Material{colour});
  return o;
}

// One bone of the drawing: a child of a part, lying on its top, at its full size in `full` (it is
// built at scale 0 and the clip grows it).
struct Bone {
  std::string path;  // from the doll's root
  vec3 full;
};

// A dark rim under a bone: the same shape a little wider, sunk below it, so that from above the
// bone shows with a dark edge all round. A child of the bone, so the clip grows it with the bone.
void AddRim(engine::Scene& scene, SceneObject& bone, engine::PrimitiveShape shape, float sink,
            const vec3& wider) {
  // The part's down in the bone's own (unscaled) frame, in units of the bone's thickness.
  const vec3 down = glm::inverse(bone.GetTransform().LocalRotation()) * vec3(0.f, -1.f, 0.f);
  AddMesh(scene, bone, "Rim", shape, down * sink, wider, kBoneRim);
}

// A white bar on top of the part along its length (and, on the chest and hips, one across it);
// a flat oval over the head; each with its dark rim.
void AddBones(engine::Scene& scene, SceneObject& part, std::vector<Bone>& bones) {
  auto bar = [&](const std::string& name, const vec3& at, float length, bool across) {
    SceneObject& bone =
        AddMesh(scene, part, name, engine::PrimitiveShape::Capsule, at, vec3(0.f), kBone);
    // The capsule mesh stands along y: laid along z, or along x across the part.
    bone.GetTransform().SetLocalEulerAngles(across ? vec3(0.f, 0.f, 90.f) : vec3(90.f, 0.f, 0.f));
    AddRim(scene, bone, engine::PrimitiveShape::Capsule, 0.45f, {1.6f, 1.06f, 1.6f});
    bones.push_back({part.Name() + "/" + name, {kBoneThickness, 0.5f * length, kBoneThickness}});
  };
  if (const auto* box = part.GetComponent<engine::BoxCollider>()) {
    const float top = 0.5f * box->size.y + 0.5f * kBoneThickness + kBoneLift;
    bar("Bone", {0.f, top, 0.f}, 0.85f * box->size.z, false);
    const bool chest = part.Name() == "Chest";
    bar("BoneAcross", {0.f, top, chest ? 0.3f * box->size.z : 0.f}, 0.8f * box->size.x, true);
  } else if (const auto* capsule = part.GetComponent<engine::CapsuleCollider>()) {
    bar("Bone", {0.f, capsule->radius + 0.5f * kBoneThickness + kBoneLift, 0.f},
        0.85f * capsule->height, false);
  } else if (const auto* sphere = part.GetComponent<engine::SphereCollider>()) {
    const float r = sphere->radius;
    SceneObject& skull = AddMesh(scene, part, "Bone", engine::PrimitiveShape::Sphere,
                                 {0.f, r + kBoneLift, 0.f}, vec3(0.f), kBone);
    AddRim(scene, skull, engine::PrimitiveShape::Sphere, 0.3f, {1.15f, 1.f, 1.15f});
    bones.push_back({part.Name() + "/Bone", {1.3f * r, 0.25f * r, 1.5f * r}});
  }
}

// The clip: bones grow in one after the other from the head down, hold, and go together at the
// end, so that nothing is left drawn once the step is over.
engine::AnimationControllerAsset BonesAsset(const std::vector<Bone>& bones, float duration) {
  const float grow = 0.3f;
  const float end = std::max(duration, 0.9f);
  const float stagger =
      std::min(0.08f, std::max(0.f, end - 0.9f - grow) /
                          static_cast<float>(std::max<std::size_t>(1, bones.size())));
  engine::Clip clip;
  clip.length = end;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const float start = 0.1f + stagger * static_cast<float>(i);
    engine::Track<vec3> track{bones[i].path, {}};
    track.keys = {{0.f, vec3(0.f)},
                  {start, vec3(0.f), engine::KeyEase::Out},
                  {start + grow, bones[i].full},
                  {end - 0.3f, bones[i].full, engine::KeyEase::In},
                  {end - 0.05f, vec3(0.f)}};
    clip.scales.push_back(std::move(track));
  }
  engine::AnimationControllerAsset asset;
  asset.states = {{.name = "Idle"}, {.name = "Bones", .clip = std::move(clip)}};
  asset.transitions = {{.from = "Idle",
                        .to = "Bones",
                        .conditions = {engine::AnimationCondition::OnTrigger("start")}}};
  asset.defaultState = "Idle";
  return asset;
}

// The bones view looks down on the body from beyond its feet, the head at the top of the screen,
// wherever the body lies when the step starts.
class FramedBonesStep final : public BonesStep {
 public:
  void StartStep() override {
    if (const BodyRef* body = BodyRef::Instance(); body && body->Hips && body->Head)
      Frame(body->Hips->GetTransform().Position(), body->Head->GetTransform().Position());
    BonesStep::StartStep();
  }

  void Frame(const vec3& hips, const vec3& head) {
    engine::VirtualCamera* camera = VCam.Get();
    if (!camera) return;
    vec3 along = head - hips;
    along.y = 0.f;
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : vec3(1.f, 0.f, 0.f);
    const vec3 middle{hips.x, 0.f, hips.z};
    camera->GetTransform().SetPosition(middle - along * 1.3f + vec3(0.f, 3.3f, 0.f));
    camera->GetTransform().LookAt(middle);
  }
};

}  // namespace

ResetParts BuildDollReset(engine::Scene& scene, SceneObject* parent,
                          const std::vector<engine::Ref<RagdollControlPoint>>& handles,
                          const glm::vec3& middle) {
  ResetParts parts;
  SceneObject& root = scene.CreateObject("DollReset", parent);
  // The target points under one parent at the middle, unturned: mirroring it turns them round.
  SceneObject& targets = scene.CreateObject("ResetTargets", &root);
  targets.GetTransform().SetPosition({middle.x, 0.f, middle.z});
  parts.targets = &targets;

  auto& step = scene.CreateObject("ResetStep", &root).AddComponent<StepResetDollPosition>();
  for (const auto& handle : handles) {
    if (!handle || !handle->ConnectedBody) continue;
    const std::string& limb = handle->ConnectedBody->Object().Name();
    // Head towards +x: the body's z is the world's x, the doll's x (left at -x) the world's -z.
    const vec3 slot = BodySlot(limb);
    SceneObject& target = scene.CreateObject("Target_" + limb, &targets);
    target.GetTransform().SetLocalPosition({slot.z, kTargetHeight, -slot.x});
    step.DollControl.emplace_back(&handle->Object());
    step.ControlPosition.emplace_back(&target);
  }
  // Straight down on the middle, the head at the top of the screen; the step turns it round for a
  // body lying the other way.
  engine::VirtualCamera& camera =
      AddCamera(scene, nullptr, "ResetCam", {middle.x, middle.y + 3.8f, middle.z}, 55.f);
  camera.GetTransform().SetLocalEulerAngles({90.f, 90.f, 0.f});
  step.VCam = &camera;
  step.ShowText = "Lay the body straight";
  parts.step = &step;
  return parts;
}

BonesParts BuildBonesStep(engine::Scene& scene, SceneObject* parent, const DollParts& doll,
                          const glm::vec3& middle, float duration) {
  BonesParts parts;
  SceneObject& root = scene.CreateObject("BonesView", parent);
  std::vector<Bone> bones;
  for (int part : {kHead, kChest, kUpperArmLeft, kUpperArmRight, kHips, kLowerArmLeft,
                   kLowerArmRight, kUpperLegLeft, kUpperLegRight, kLowerLegLeft, kLowerLegRight})
    if (doll.parts[part]) AddBones(scene, *doll.parts[part], bones);
  auto& animator =
      doll.root->AddComponent<engine::AnimationController>(BonesAsset(bones, duration));
  animator.SetEnabled(false);
  parts.animator = &animator;

  auto& step = scene.CreateObject("BonesStep", &root).AddComponent<FramedBonesStep>();
  step.BonesAnimator = &animator;
  step.Duration = duration;
  step.ShowText = "Check for broken bones";
  // Dummy handles, a ball on a flat disc, beside the chest and the hips (the two parts the reset
  // left facing up), clear of their bones.
  const float side = doll.pose == DollPose::OnBackMirrored ? -kFakeHandleSide : kFakeHandleSide;
  for (int part : {kChest, kHips}) {
    if (!doll.parts[part]) continue;
    SceneObject& fake = scene.CreateObject("FakeHandle", doll.parts[part].Get());
    fake.GetTransform().SetLocalPosition({side, kMarkerLift, 0.f});
    AddMesh(scene, fake, "Marker", engine::PrimitiveShape::Sphere, vec3(0.f), vec3(0.14f),
            kFakeHandle);
    AddMesh(scene, fake, "Disc", engine::PrimitiveShape::Cylinder, vec3(0.f), {0.3f, 0.003f, 0.3f},
            kFakeHandle);
    step.FakeCTRL.emplace_back(&fake);
  }
  engine::VirtualCamera& camera = AddCamera(scene, &root, "BonesCam", middle, 55.f);
  step.VCam = &camera;
  step.Frame(middle, middle + vec3(1.f, 0.f, 0.f));
  parts.step = &step;
  return parts;
}

}  // namespace content
