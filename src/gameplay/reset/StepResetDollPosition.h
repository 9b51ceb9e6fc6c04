// A step the player watches: the doll is laid out straight. Hips and chest turn to the doll's
// standard orientation (their rotation frozen), and each object of DollControl (handles pinned by
// the placement step, mostly) glides to its point of ControlPosition, pulling its limb along, over
// Duration seconds; then the step ends and every joint of the body but the hair gets half its
// limit springs, so that the body lies slacker.
//
// The standard orientation lies on the back with the head towards world +x. DollControl[0] is the
// object on the head side and DollControl[1] the one on the feet side: when the first lies at a
// smaller world x the doll lies the other way round, so the standard orientation is turned half a
// turn about the up axis (head towards -x), the target points are mirrored (their parent scaled
// by (-1, 1, -1)) and the camera looks from the other side, (90, -90, 0), where it was authored at
// (90, 90, 0): looking down, the head at the top of the screen. The doll's parts are children of
// its root, not of each other, so the chest is turned to the same orientation as the hips.
#pragma once

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/steps/Step.h"

class StepResetDollPosition : public Step {
 public:
  // At least two, and as many targets as objects; the targets are children of one parent.
  std::vector<engine::Ref<engine::SceneObject>> DollControl;
  std::vector<engine::Ref<engine::SceneObject>> ControlPosition;
  float Duration = 1.f;  // seconds of every move; the step ends after it

  void StartStep() override;
  void EndStep() override;

  // Whether the start found the doll lying the other way round.
  bool Reversed() const { return _reversed; }

 private:
  engine::Ref<engine::RigidBody> _hips;
  engine::Ref<engine::RigidBody> _chest;
  bool _reversed = false;
};
