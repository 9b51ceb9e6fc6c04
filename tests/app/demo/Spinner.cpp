/*
 * Turns by rate times frame time: 90 degrees per second over 0.1 s gives 9.
 */
#include "app/demo/Spinner.h"

#include "engine/host/Host.h"
#include "engine/scene/Transform.h"

namespace demo {

void Spinner::OnFrame() {
  GetTransform().Rotate(m_DegreesPerSecond * engine::Time().DeltaTime());
}

}  // namespace demo
