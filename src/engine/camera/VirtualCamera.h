// A virtual camera: a pose the real camera can take (its object's transform) and the lens it asks
// for. The CameraBrain picks one live camera among the candidates and moves the real camera to it.
//
//   state                                   candidate?
//   enabled, object active in hierarchy     yes; the highest priority wins, then the latest enabled
//   disabled, inactive or destroyed         no; the brain falls back to the next best
//
// With a follow target the object is moved to target + followOffset each camera update; with a
// look-at target it is turned to face it (up kept near world up).
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<SceneObject> follow;
  Ref<SceneObject> lookAt;
  glm::vec3 followOffset{0.f};  // world axes, metres from the follow target
  float fieldOfView = 60.f;     // vertical, degrees

  bool IsCandidate() const { return IsActiveAndEnabled(); }
  // Grows every time any virtual camera is enabled: the later enabled has the larger number.
  std::uint64_t EnabledOrder() const { return m_EnabledOrder; }

  // Moves and turns the object after its follow and look-at targets (when they are set and alive).
  void TrackTargets();
  // Its object's world pose and its lens, plus the shake of an enabled CameraNoise on the object.
  CameraPose Pose() const;

 protected:
  void OnEnabled() override;

 private:
  static inline std::uint64_t s_LastEnabledOrder = 0;
  std::uint64_t m_EnabledOrder = 0;
};

}  // namespace engine
