// A 3D vector row: one FloatGauge per component; a gauge's change replaces only its component.
#pragma once

#include <glm/vec3.hpp>

#include "debug/DebugPanelField.h"
#include "ui/FloatGauge.h"

class DebugPanelFieldVector3 : public TypedDebugPanelField<glm::vec3> {
 public:
  engine::Ref<FloatGauge> xGauge;
  engine::Ref<FloatGauge> yGauge;
  engine::Ref<FloatGauge> zGauge;

  bool IsValid(glm::vec3) const override { return true; }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
};
