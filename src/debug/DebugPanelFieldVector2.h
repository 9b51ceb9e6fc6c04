// A 2D vector row: one FloatGauge per component; a gauge's change replaces only its component.
#pragma once

#include <glm/vec2.hpp>

#include "debug/DebugPanelField.h"
#include "ui/FloatGauge.h"

class DebugPanelFieldVector2 : public TypedDebugPanelField<glm::vec2> {
 public:
  engine::Ref<FloatGauge> xGauge;
  engine::Ref<FloatGauge> yGauge;

  bool IsValid(glm::vec2) const override { return true; }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
};
