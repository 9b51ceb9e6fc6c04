#include "content/steps/WakeUp.h"

#include <glm/geometric.hpp>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/body/BodyRef.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;

// From the chest's centre to the face along the body, metres (the doll's proportions).
constexpr float kChestToFace = 0.38f;

vec3 Flat(const vec3& v) {
  return {v.x, 0.f, v.z};
}

// Over `face`, a little beyond the head of a body whose head points along `toHead` (horizontal,
// unit), looking at the face.
void PlaceFaceCamera(SceneObject& camera, const vec3& face, const vec3& toHead) {
  const vec3 side = glm::cross(vec3(0.f, 1.f, 0.f), toHead);
  camera.GetTransform().SetPosition(face - toHead * kFaceCamBack + vec3(0.f, kFaceCamUp, 0.f) +
                                    side * kFaceCamSide);
  camera.GetTransform().LookAt(face);
}

// A camera over `face` for a body whose head points along `toHead` (horizontal, unit).
engine::VirtualCamera& MakeFaceCamera(engine::Scene& scene, const char* name, const vec3& face,
                                      const vec3& toHead, SceneObject* head) {
  SceneObject& o = scene.CreateObject(name);
  PlaceFaceCamera(o, face, toHead);
  auto& cam = o.AddComponent<engine::VirtualCamera>();
  cam.fieldOfView = 50.f;
  cam.lookAt = head;
  o.SetActive(false);  // the step turns on the one it picks
  return cam;
}

// The level's wake-up: its cameras look at the face where the head lies when the step starts,
// from beyond the head, and the head follows the upper body as it sits up (the breaths may have
// left its turn frozen, and a frozen head on a stiffened neck would hold the chest down).
class FramedWakeUpStep final : public WakeUpStep {
 public:
  void StartStep() override {
    const BodyRef* body = BodyRef::Instance();
    SceneObject* head = body ? body->Head.Get() : nullptr;
    SceneObject* chest = body ? body->Chest.Get() : nullptr;
    if (head && chest) {
      if (auto* rigidBody = head->GetComponent<engine::RigidBody>())
        rigidBody->constraints = engine::RigidBodyConstraints::None;
      const vec3 face = head->GetTransform().Position();
      vec3 toHead = Flat(face - chest->GetTransform().Position());
      toHead = glm::length(toHead) > 1e-4f ? glm::normalize(toHead) : vec3(0.f, 0.f, 1.f);
      for (engine::VirtualCamera* camera : {LEFTCam.Get(), RIGHTCam.Get()})
        if (camera) PlaceFaceCamera(camera->Object(), face, toHead);
    }
    WakeUpStep::StartStep();
  }
};

}  // namespace

WakeUpParts BuildWakeUp(engine::Scene& scene, SceneObject* stepParent, const DollParts& doll,
                        const WakeUpOptions& options) {
  WakeUpParts parts;
  SceneObject* head = doll.parts[kHead].Get();
  SceneObject* chest = doll.parts[kChest].Get();
  if (!head || !chest) {
    engine::Log::Warning("WakeUp: the doll has no head or chest to look at");
    return parts;
  }
  const vec3 face = options.face.value_or(head->GetTransform().Position());
  vec3 toHead = Flat(options.headDirection.value_or(head->GetTransform().Position() -
                                                    chest->GetTransform().Position()));
  toHead = glm::length(toHead) > 1e-4f ? glm::normalize(toHead) : vec3(0.f, 0.f, 1.f);
  const vec3 chestAt = face - toHead * kChestToFace;
  // The lie expected, and its mirror image across the chest (head and chest swap sides in x):
  // one of the two is inverted, and each camera gets the lie it is for.
  const vec3 faceMirrored{2.f * chestAt.x - face.x, face.y, face.z};
  const vec3 toHeadMirrored{-toHead.x, 0.f, toHead.z};
  const bool inverted = toHead.x < 0.f;

  engine::VirtualCamera& right =
      MakeFaceCamera(scene, "WakeUpCamRight", inverted ? faceMirrored : face,
                     inverted ? toHeadMirrored : toHead, head);
  engine::VirtualCamera& left =
      MakeFaceCamera(scene, "WakeUpCamLeft", inverted ? face : faceMirrored,
                     inverted ? toHead : toHeadMirrored, head);

  SceneObject& stepObject = scene.CreateObject("WakeUpStep", stepParent);
  auto& step = stepObject.AddComponent<FramedWakeUpStep>();
  step.RIGHTCam = right;
  step.LEFTCam = left;
  step.SkinnedMesh = doll.body;
  step.CameraOffset = kFaceCamOffset;
  step.ShowText = options.showText;
  // The doll's chest looks along the body towards the head, so lifting the upper body is a
  // pitch up: negative angles about x.
  step.ChestJerkAngles = {-15.f, 0.f, 0.f};
  step.ChestSettleAngles = {-8.f, 0.f, 0.f};

  parts.step = step;
  parts.rightCam = right;
  parts.leftCam = left;
  return parts;
}

}  // namespace content
