// Demo component of the entry scene: one second after its first frame it loads the playground,
// the way a splash screen hands over to the menu.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace demo {

class PlaygroundOpener : public engine::Component {
 public:
  // Scaled seconds from the first frame to the load.
  static constexpr double kDelaySeconds = 1.0;

  explicit PlaygroundOpener(std::string playgroundPath)
      : m_PlaygroundPath(std::move(playgroundPath)) {}

 protected:
  void OnFirstFrame() override;

 private:
  std::string m_PlaygroundPath;
};

}  // namespace demo
