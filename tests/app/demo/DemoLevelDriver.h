// Demo component next to the playground's GlobalStateManager: plays a pretend level by switching
// the state to GAME after 2 s and to SUCCESS after 5 s, so `--until state:SUCCESS` has an end.
#pragma once

#include "engine/scene/Component.h"

namespace demo {

class DemoLevelDriver : public engine::Component {
 public:
  // Scaled seconds from the driver's first frame.
  static constexpr double kStartSeconds = 2.0;
  static constexpr double kSuccessSeconds = 5.0;

 protected:
  void OnFirstFrame() override;
};

}  // namespace demo
