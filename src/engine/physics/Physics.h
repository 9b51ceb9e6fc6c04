// The physics facility: one simulation world for everything loaded (remade whenever a scene load
// takes effect, so that a scene plays the same every time), stepped by the host on the clock's
// fixed step; ray casts, the layer collision matrix, and taps on colliders.
//
// Game code reaches it with Physics::Current() (the current host's, the same as
// Host::Current().Physics()).
//
// One step (host frame step 3, after the per-physics-step callbacks):
//   1 bodies, colliders and joints added or edited since the last step join the simulation;
//     transforms edited by game code teleport their bodies; kinematic moves are set up
//   2 the watchdog looks at every body (see below); forces, joint limit springs and spring
//     joints are applied
//   3 one simulation step of the fixed step
//   4 angular velocities are clamped; the watchdog looks again; dynamic bodies' poses are
//     written to their objects
//   5 trigger volumes are tested, and enters then exits are sent to both objects
//
// The watchdog. A body whose pose or velocity is not finite spreads NaN through its joints and
// contacts within a step, and the simulation then drops it from collision for good; a body far
// outside the level never comes back either. Either way the cameras that follow it show nothing
// but sky. So, before and after each simulation step:
//   what is found                                  what happens
//   an object transform or move that is not        ignored: the body never takes it
//   finite (game code; any body)
//   a dynamic body's position, rotation, linear    the body is put back to its pose after the
//   or angular velocity not finite, a force or     last step that left it sane, at rest, in the
//   torque not finite, or its position farther     simulation and on its object; its contacts are
//   than LevelBound() from the origin on any axis  dropped; joints on it keep working
// and one error is logged per world (per scene load), naming the first body put back.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Ray.h"
#include "engine/scene/Identity.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class InputState;
class RigidBody;
class SceneObject;
class SpringJoint;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;  // m from the ray's origin
};

constexpr LayerMask kAllLayers = 0xffffffffu;

class Physics {
 public:
  using ScreenRayFunction = std::function<std::optional<Ray>(glm::vec2 screenPoint)>;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The current host's facility.
  static Physics& Current();

  // The closest collider the ray meets within maxDistance (m) on the layers of `mask`. Trigger
  // volumes are passed through unless `hitTriggers`. A ray that starts inside a collider does not
  // hit that collider.
  std::optional<RaycastHit> Raycast(const Ray& ray,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = kAllLayers, bool hitTriggers = false);

  // Which layers collide with which (symmetric); every pair collides until told otherwise.
  // Kept across scene loads.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  glm::vec3 Gravity() const { return m_Gravity; }
  void SetGravity(const glm::vec3& gravity);
  // Solver passes per step for contacts and joints (default 10, the library's usual), and for
  // joints with an axis locked hard (limits equal, no spring; default 100: a limb held out on a
  // locked joint sags 0.05 rad with 20 passes and under 0.001 with 100).
  void SetSolverIterations(int iterations);
  void SetJointSolverIterations(int iterations) { m_JointSolverIterations = iterations; }

  // m along any axis from the origin: a dynamic body past it is lost and is put back (see the
  // watchdog above). 500 m unless the scene sets it; back to that with every fresh world.
  static constexpr float kDefaultLevelBound = 500.f;
  float LevelBound() const { return m_LevelBound; }
  // Not above 0 (or NaN): ignored with a warning. Infinity turns the bound off.
  void SetLevelBound(float metres);

  // How a screen point (pixels, origin bottom left) becomes a world ray: the host sets this from
  // the main camera. With none, or when it returns none, taps find nothing.
  void SetScreenRay(ScreenRayFunction screenRay) { m_ScreenRay = std::move(screenRay); }
  // Whether a tap may land on a trigger volume (off: taps pass through them).
  bool tapsHitTriggers = false;

  // --- driven by the host ---
  // A fresh, empty world; whatever is still registered (the survivors' scene) joins it again.
  void ResetWorld();
  // One fixed step of `seconds`.
  void Step(float seconds);
  // Once a frame, right after the input step: a press and a release over the same collider is a
  // tap on it. Presses that began over the UI are ignored.
  void CheckTaps(const InputState& input, bool pointerOverUi);
  std::int64_t StepCount() const { return m_StepCount; }

 private:
  friend class Collider;
  friend class ConfigurableJoint;
  friend class RigidBody;
  friend class SpringJoint;
  struct World;

  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(ConfigurableJoint& joint);
  void Remove(ConfigurableJoint& joint);
  void Add(SpringJoint& joint);
  void Remove(SpringJoint& joint);
  Collider* ColliderUnder(glm::vec2 screenPoint);
  void SyncStructure();
  void CreateBody(RigidBody& body);
  void RegisterBody(RigidBody& body);
  void ApplyJoint(ConfigurableJoint& joint, float seconds);
  void ApplySpring(SpringJoint& joint, float seconds);
  void UpdateTriggers();
  void Restore(RigidBody& body, const char* fault);
  void ReportRestores();

  std::unique_ptr<World> m_World;
  std::uint32_t m_LayerRows[32];
  glm::vec3 m_Gravity{0.f, -9.81f, 0.f};
  int m_SolverIterations = 10;
  int m_JointSolverIterations = 100;
  float m_LevelBound = kDefaultLevelBound;
  ScreenRayFunction m_ScreenRay;
  Handle m_PressedCollider;  // the collider the held press began on, if any
  std::int64_t m_StepCount = 0;
};

}  // namespace engine
