// Where analytics events go once the game's Analytics has checked them: the stand-in file
// (AnalyticsFile) until the real SDK is wired in behind this.
#pragma once

#include "engine/services/AnalyticsEvent.h"

namespace engine {

class IAnalyticsBackend {
 public:
  virtual ~IAnalyticsBackend() = default;
  virtual void Send(const ProgressionEvent& event) = 0;
  virtual void Send(const DesignEvent& event) = 0;
};

}  // namespace engine
