/*
 * Hands both component gauges to the shared vector linking, once per row.
 */
#include "debug/DebugPanelFieldVector2.h"

#include "debug/VectorRowLink.h"

void DebugPanelFieldVector2::Link() {
  if (m_Linked) return;
  m_Linked = true;
  LinkVectorGauges(*this, {&xGauge, &yGauge});
}
