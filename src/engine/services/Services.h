// The outside world's stand-ins, owned by the host: analytics and its remote configuration,
// product analytics, the social SDK and haptics. The analytics hand their calls to backends that
// the real SDKs replace, and haptics to the platform's rumble, without the game noticing.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/ProductAnalytics.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/SocialSdk.h"

namespace engine {

class Services {
 public:
  // With no data folder nothing is written to disk (memory-only hosts and tests). The remote
  // configuration is read here, and is ready from the first frame.
  Services(const std::optional<std::filesystem::path>& dataFolder,
           const std::filesystem::path& assetsFolder);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  engine::Analytics& Analytics() { return m_Analytics; }
  engine::ProductAnalytics& ProductAnalytics() { return m_ProductAnalytics; }
  engine::RemoteConfig& RemoteConfig() { return m_RemoteConfig; }
  SocialSdk& Social() { return m_Social; }
  engine::Haptics& Haptics() { return m_Haptics; }

  // Called by the host at the start of every frame, after the input step.
  void BeginFrame() { m_RemoteConfig.MarkFrameStarted(); }

 private:
  engine::RemoteConfig m_RemoteConfig;  // before the analytics, which reads it
  engine::Analytics m_Analytics;
  engine::ProductAnalytics m_ProductAnalytics;
  SocialSdk m_Social;
  engine::Haptics m_Haptics;
};

}  // namespace engine
