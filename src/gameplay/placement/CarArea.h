// The trigger volume of a car the doll sits in. It counts the body parts (objects with a
// configurable joint) inside it, and on the first frame, more than a second into the scene, that
// none is left it switches the placement step to its second phase, once:
//
//   state     per frame (after all per-frame updates)                     leaves by
//   watching  nothing while a part is inside or within 1 s of the load    the switch
//   done      nothing                                                     -
#pragma once

#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DragRagdollRaycasterStep;

class CarArea : public engine::Component {
 public:
  engine::Ref<DragRagdollRaycasterStep> Step;

  bool Done() const { return _done; }
  // The joints inside; a part is listed once per collider of it that entered.
  const std::vector<engine::Ref<engine::ConfigurableJoint>>& Joints() const { return _joints; }

 protected:
  void OnTriggerEnter(engine::Component& other) override;
  void OnTriggerExit(engine::Component& other) override;
  void OnAfterFrame() override;

 private:
  std::vector<engine::Ref<engine::ConfigurableJoint>> _joints;
  bool _done = false;
};
