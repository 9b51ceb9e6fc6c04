#include "app/demo/PlaygroundOpener.h"

#include "engine/host/Host.h"

namespace demo {

void PlaygroundOpener::OnFirstFrame() {
  // Scheduled by name, so the call dies with this component if the scene goes first.
  engine::Schedule(*this, "OpenPlayground", kDelaySeconds,
                   [this] { engine::Host::Current().Scenes().Load(m_PlaygroundPath); });
}

}  // namespace demo
