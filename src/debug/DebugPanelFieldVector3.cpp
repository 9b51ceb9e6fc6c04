/*
 * Hands all three component gauges to the shared vector linking, once.
 */
#include "debug/DebugPanelFieldVector3.h"

#include "debug/VectorRowLink.h"

void DebugPanelFieldVector3::Link() {
  if (m_Linked) return;
  m_Linked = true;
  LinkVectorGauges(*this, {&xGauge, &yGauge, &zGauge});
}
