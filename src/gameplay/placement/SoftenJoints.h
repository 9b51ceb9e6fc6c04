// A trigger volume that makes the body limp where it passes: the limit springs of each joint that
// enters it are divided by Divider, once per joint. The hair (layer "Hairs") is left alone.
#pragma once

#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SoftenJoints : public engine::Component {
 public:
  float Divider = 10.f;

  // The joints softened so far, in the order they entered.
  const std::vector<engine::Ref<engine::ConfigurableJoint>>& Softened() const { return _dones; }

 protected:
  void OnTriggerEnter(engine::Component& other) override;

 private:
  std::vector<engine::Ref<engine::ConfigurableJoint>> _dones;
};
