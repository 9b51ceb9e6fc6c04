/*
 * Keeps an int gauge and its field in step, and converts the declared limits, held as doubles, to
 * int for the gauge.
 */
#include "debug/DebugPanelFieldInt.h"

#include <algorithm>
#include <climits>

namespace {

// Clamps before the cast, since casting an out-of-range double to int is undefined. 2.7 becomes 2,
// -2.7 becomes -2 and 1e12 becomes INT_MAX.
int Truncated(double limit) {
  return static_cast<int>(
      std::clamp(limit, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

void DebugPanelFieldInt::Link() {
  if (m_Linked) return;
  m_Linked = true;
  ValueUpdated.Subscribe([this](int v) {
    if (IntGauge* g = gauge.Get()) g->SetValue(v);
  });
  if (IntGauge* g = gauge.Get()) {
    g->ValueUpdated.Subscribe([self = engine::Ref<DebugPanelFieldInt>(this)](int v) {
      // Stops the echo of a value the field already holds.
      if (self && self->Value() != v) self->SetValue(v);
    });
  }
}

void DebugPanelFieldInt::InitFromField(const LevelingField& field,
                                       std::shared_ptr<LevelingVariablesBase> vars) {
  TypedDebugPanelField<int>::InitFromField(field, std::move(vars));
  IntGauge* g = gauge.Get();
  if (!g) return;
  g->hasMinValue = field.MinValue.has_value();
  g->hasMaxValue = field.MaxValue.has_value();
  if (field.MinValue) g->minValue = Truncated(*field.MinValue);
  if (field.MaxValue) g->maxValue = Truncated(*field.MaxValue);
}
