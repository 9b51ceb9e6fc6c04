#include "ui/FloatGauge.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with at most one decimal point and at least one digit, then an optional exponent with
// digits of its own. `text` is trimmed and unsigned.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i]))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
      ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<float> FloatGauge::ParseNumber(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!IsPlainNumber(text)) return std::nullopt;
  float value = 0.f;
  // from_chars never reads the locale; it refuses a magnitude past the float range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string FloatGauge::Format(float value) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (error != std::errc()) return {};
  return std::string(buffer, end);
}

bool FloatGauge::IsValid(float value) const {
  return std::isfinite(value) && WithinBounds(value);
}

void FloatGauge::SetStep(float step) {
  if (!std::isfinite(step)) return;
  _step = step;
  if (stepField) stepField->text = Format(_step);
}

void FloatGauge::ValueValidated(const std::string& text) {
  if (const std::optional<float> value = ParseNumber(text); value && IsValid(*value)) {
    SetValue(*value);
    return;
  }
  UpdateText(_value);
}

void FloatGauge::StepValidated(const std::string& text) {
  if (const std::optional<float> step = ParseNumber(text)) {
    SetStep(*step);
    return;
  }
  if (stepField) stepField->text = Format(_step);
}

void FloatGauge::OnCreate() {
  // The step field keeps what the scene gave it until a step is set.
  _step = 0.1f;
  const engine::Ref<FloatGauge> self(this);
  if (valueField)
    valueField->OnSubmit.Subscribe([self](const std::string& text) {
      if (self) self->ValueValidated(text);
    });
  if (stepField)
    stepField->OnSubmit.Subscribe([self](const std::string& text) {
      if (self) self->StepValidated(text);
    });
  if (dec)
    dec->OnClick.Subscribe([self] {
      if (self) self->Decrease();
    });
  if (inc)
    inc->OnClick.Subscribe([self] {
      if (self) self->Increase();
    });
  ValueUpdated.Subscribe([this](float value) { UpdateText(value); });
  UpdateText(_value);  // a value set before the gauge was first active shows too
}

void FloatGauge::UpdateText(float value) {
  if (valueField) valueField->text = Format(value);
}
