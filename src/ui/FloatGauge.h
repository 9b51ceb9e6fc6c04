// A real-number editor: minus and plus buttons that step by an adjustable amount, and two text
// fields, one showing the value and one the step, into which a number can be typed.
//
//   field submitted with        value field                 step field
//   a number ("2.5e1", " -3 ")  Value = it (bounds apply)    Step = it
//   anything else ("abc", "1,5") nothing; the field shows the last accepted value or step again
//
// Numbers are read and shown with a decimal point whatever the machine's locale, three decimals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "ui/Gauge.h"

class FloatGauge : public Gauge<float> {
 public:
  engine::Ref<engine::TextField> valueField;
  engine::Ref<engine::TextField> stepField;
  engine::Ref<engine::Button> dec;
  engine::Ref<engine::Button> inc;

  float Step() const { return _step; }
  // Stores the step and shows it in the step field. A step that is not finite is refused.
  void SetStep(float step);

  // Within the bounds that are on, and finite: an infinite or NaN value would be written on into
  // whatever the gauge edits.
  bool IsValid(float value) const override;
  void Decrease() { SetValue(_value - _step); }
  void Increase() { SetValue(_value + _step); }
  void ValueValidated(const std::string& text);
  void StepValidated(const std::string& text);

  // A finite number: white space around it, a leading sign, digits with a decimal point, an
  // exponent ("  +2.5e1 "). Nothing else: no thousands separators, no comma, no "inf" or "nan".
  static std::optional<float> ParseNumber(std::string_view text);
  // Three decimals with a decimal point ("1.000", "-0.250").
  static std::string Format(float value);

 protected:
  void OnCreate() override;

 private:
  void UpdateText(float value);

  float _step = 0.1f;
};
