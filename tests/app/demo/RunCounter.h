// Demo component: counts in the store how many times the playground was opened ("demo_runs"),
// so a headless run shows a store write and a flush in its trace.
#pragma once

#include "engine/scene/Component.h"

namespace demo {

class RunCounter : public engine::Component {
 public:
  static constexpr const char* kRunsKey = "demo_runs";

 protected:
  void OnCreate() override;
};

}  // namespace demo
