// The two-way link of a vector row and its per-component gauges.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/FloatGauge.h"

// The row's ValueUpdated fills every gauge; a gauge's accepted change writes its own component
// back when it differs (so filling the gauges writes nothing). `gauges` are members of the row.
template <class Row>
void LinkVectorGauges(Row& row, std::initializer_list<engine::Ref<FloatGauge>*> gauges) {
  std::vector<engine::Ref<FloatGauge>*> members(gauges);
  row.ValueUpdated.Subscribe([members](auto v) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (FloatGauge* g = members[i]->Get()) g->SetValue(v[static_cast<int>(i)]);
    }
  });
  for (std::size_t i = 0; i < members.size(); ++i) {
    FloatGauge* g = members[i]->Get();
    if (!g) continue;
    g->ValueUpdated.Subscribe([self = engine::Ref<Row>(row), i](float component) {
      if (!self) return;
      auto v = self->Value();
      const int axis = static_cast<int>(i);
      if (v[axis] == component) return;
      v[axis] = component;
      self->SetValue(v);
    });
  }
}
