// The wake-up step of a level: the WakeUpStep with its two face cameras (RIGHTCam for a body whose
// head lies at a larger world x than its chest, LEFTCam for the mirrored lie), both aimed at the
// head, and the body mesh whose blend shapes the step drives.
//
// Use, with the doll built and a BodyRef on its root (the step asks BodyRef::Instance() which
// way the body lies and which part is the chest):
//   WakeUpParts wake = BuildWakeUp(scene, &stepsObject, doll);
//   stepManager.Steps.push_back(wake.step.Get());   // the last step of the level
//
// When the step starts, both cameras are put over the face where it lies then, a little towards
// the chest (the options only say where they wait until then: by default where the doll's head is
// when this is called). Both follow the head with their aim, and CameraOffset brings them closer
// to the face from above. A head the breaths left frozen is freed, to rise with the upper body.
#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "content/doll/Doll.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/wakeup/WakeUpStep.h"

namespace content {

struct WakeUpOptions {
  // World point of the face when the step starts; none: the head's position now.
  std::optional<glm::vec3> face;
  // Horizontal direction from chest to head then; none: the doll's now.
  std::optional<glm::vec3> headDirection;
  std::string showText = "Waking up...";
};

struct WakeUpParts {
  engine::Ref<WakeUpStep> step;
  engine::Ref<engine::VirtualCamera> rightCam;
  engine::Ref<engine::VirtualCamera> leftCam;
};

// How the cameras sit: metres from the face, towards the feet, up (high enough that the rising
// upper body stays below them), and off to the side.
inline constexpr float kFaceCamBack = 0.3f;
inline constexpr float kFaceCamUp = 1.7f;
inline constexpr float kFaceCamSide = 0.f;
// The move in, from above: a third of the way down to the face.
inline constexpr glm::vec3 kFaceCamOffset{0.f, -0.6f, 0.f};

WakeUpParts BuildWakeUp(engine::Scene& scene, engine::SceneObject* stepParent,
                        const DollParts& doll, const WakeUpOptions& options = {});

}  // namespace content
