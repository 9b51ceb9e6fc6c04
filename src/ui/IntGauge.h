// A whole-number editor: minus and plus buttons that step by 1 and a label showing the value.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/Gauge.h"

class IntGauge : public Gauge<int> {
 public:
  engine::Ref<engine::Label> valueText;
  engine::Ref<engine::Button> dec;
  engine::Ref<engine::Button> inc;

  bool IsValid(int value) const override { return WithinBounds(value); }
  // One down or up; at the end of the int range there is no further step (no wrap-around).
  void Decrease();
  void Increase();

 protected:
  void OnCreate() override;

 private:
  void ShowValue(int value);
};
