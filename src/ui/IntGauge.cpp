/*
 * Steps a whole number from two buttons and mirrors it in a label. A press goes through SetValue
 * and the label follows ValueUpdated, so a step refused by the bounds changes neither number nor
 * text.
 */
#include "ui/IntGauge.h"

#include <limits>
#include <string>

void IntGauge::Decrease() {
  // Tested before the subtraction, because int overflow is undefined behaviour.
  if (_value == std::numeric_limits<int>::min()) return;
  SetValue(_value - 1);
}

void IntGauge::Increase() {
  if (_value == std::numeric_limits<int>::max()) return;
  SetValue(_value + 1);
}

void IntGauge::OnCreate() {
  const engine::Ref<IntGauge> self(this);
  if (dec)
    dec->OnClick.Subscribe([self] {
      if (self) self->Decrease();
    });
  if (inc)
    inc->OnClick.Subscribe([self] {
      if (self) self->Increase();
    });
  ValueUpdated.Subscribe([this](int value) { ShowValue(value); });
  ShowValue(_value);  // a value set before the gauge was first active shows too
}

void IntGauge::ShowValue(int value) {
  if (valueText) valueText->text = std::to_string(value);
}
