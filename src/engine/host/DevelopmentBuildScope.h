// Makes the run a development build, or not, for as long as it lives, then puts back what it was:
// the flag is process-wide, and tests (and any tool embedding a runner) do many runs in one
// process.
#pragma once

#include "engine/host/Environment.h"

namespace engine {

class DevelopmentBuildScope {
 public:
  explicit DevelopmentBuildScope(bool dev) : m_Previous(Environment::DevelopmentBuild()) {
    Environment::SetDevelopmentBuild(dev);
  }
  ~DevelopmentBuildScope() { Environment::SetDevelopmentBuild(m_Previous); }
  DevelopmentBuildScope(const DevelopmentBuildScope&) = delete;
  DevelopmentBuildScope& operator=(const DevelopmentBuildScope&) = delete;

 private:
  bool m_Previous;
};

}  // namespace engine
