// A whole-number row: an IntGauge bounded by the field's declared limits (truncated to whole
// numbers).
#pragma once

#include "debug/DebugPanelField.h"
#include "ui/IntGauge.h"

class DebugPanelFieldInt : public TypedDebugPanelField<int> {
 public:
  engine::Ref<IntGauge> gauge;

  void InitFromField(const LevelingField& field,
                     std::shared_ptr<LevelingVariablesBase> vars) override;
  bool IsValid(int value) const override { return !gauge || gauge->IsValid(value); }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
};
