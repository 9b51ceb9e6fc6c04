// A host with an in-memory store and a build list of scenes made in the test, stepped frame by
// frame on a fixed step.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/host/Host.h"

namespace testing_support {

class HostFixture : public ::testing::Test {
 protected:
  // Frames last 1/60 s unless a test says otherwise.
  double frameSeconds = 1.0 / 60.0;

  engine::Host& MakeHost(engine::BuildList list, engine::HostOptions options = {}) {
    options.buildList = std::move(list);
    m_Host = std::make_unique<engine::Host>(std::move(options));
    return *m_Host;
  }
  engine::Host& Host() { return *m_Host; }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i)
      m_Host->StepFrame(engine::ToMicroseconds(frameSeconds));
  }
  // As many frames as cover `seconds` of unscaled time.
  void StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)));
  }

  void TearDown() override { m_Host.reset(); }

 private:
  std::unique_ptr<engine::Host> m_Host;
};

}  // namespace testing_support
