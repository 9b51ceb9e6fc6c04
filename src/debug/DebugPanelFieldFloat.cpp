/*
 * Keeps a gauge and a float field in step and hands the field's limits to the gauge, which IsValid
 * consults on each write.
 */
#include "debug/DebugPanelFieldFloat.h"

void DebugPanelFieldFloat::Link() {
  if (m_Linked) return;
  m_Linked = true;
  ValueUpdated.Subscribe([this](float v) {
    if (FloatGauge* g = gauge.Get()) g->SetValue(v);
  });
  if (FloatGauge* g = gauge.Get()) {
    g->ValueUpdated.Subscribe([self = engine::Ref<DebugPanelFieldFloat>(this)](float v) {
      // Stops the echo of a value the field already holds.
      if (self && self->Value() != v) self->SetValue(v);
    });
  }
}

void DebugPanelFieldFloat::InitFromField(const LevelingField& field,
                                         std::shared_ptr<LevelingVariablesBase> vars) {
  // The base call links the row and sends the current value to the gauge before this field's
  // limits are applied.
  TypedDebugPanelField<float>::InitFromField(field, std::move(vars));
  FloatGauge* g = gauge.Get();
  if (!g) return;
  // Either limit alone leaves the other side open.
  g->hasMinValue = field.MinValue.has_value();
  g->hasMaxValue = field.MaxValue.has_value();
  if (field.MinValue) g->minValue = static_cast<float>(*field.MinValue);
  if (field.MaxValue) g->maxValue = static_cast<float>(*field.MaxValue);
}
