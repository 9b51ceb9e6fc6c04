// A real-number row: a FloatGauge bounded by the field's declared limits.
#pragma once

#include "debug/DebugPanelField.h"
#include "ui/FloatGauge.h"

class DebugPanelFieldFloat : public TypedDebugPanelField<float> {
 public:
  engine::Ref<FloatGauge> gauge;

  void InitFromField(const LevelingField& field,
                     std::shared_ptr<LevelingVariablesBase> vars) override;
  bool IsValid(float value) const override { return !gauge || gauge->IsValid(value); }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
};
