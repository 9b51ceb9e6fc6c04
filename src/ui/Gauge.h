// One number with optional bounds that announces every accepted change: the model under the
// number editors (IntGauge, FloatGauge) that the level-variables panel builds its rows from.
//
//   SetValue(v)    IsValid(v)   effect
//   accepted       true         stored, then ValueUpdated(v), also when v equals the old value
//   refused        false        nothing: no store, no event
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

template <class TValue>
class Gauge : public engine::Component {
 public:
  bool hasMinValue = false;
  bool hasMaxValue = false;
  TValue minValue{};  // inclusive
  TValue maxValue{};  // inclusive
  engine::Event<TValue> ValueUpdated;

  TValue Value() const { return _value; }
  void SetValue(TValue value) {
    if (!IsValid(value)) return;
    _value = value;
    ValueUpdated.Notify(value);
  }

  // The plain gauge takes every value; the editors check the bounds (WithinBounds).
  virtual bool IsValid(TValue value) const {
    (void)value;
    return true;
  }

 protected:
  // Each bound only counts when it is on.
  bool WithinBounds(TValue value) const {
    return (!hasMinValue || value >= minValue) && (!hasMaxValue || value <= maxValue);
  }

  TValue _value{};
};
