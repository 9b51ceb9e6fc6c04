// The game's analytics: progression and design events, and the remote configuration the
// analytics service delivers. Events are checked here, raised on OnEvent (the headless runner
// traces them) and handed to the backend: the stand-in file until the real SDK replaces it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"
#include "engine/services/IAnalyticsBackend.h"

namespace engine {

class RemoteConfig;

class Analytics {
 public:
  Analytics(const engine::RemoteConfig& remoteConfig, std::unique_ptr<IAnalyticsBackend> backend);

  // Start-up of the service, once; later calls do nothing. The stand-in sends events and serves
  // remote values whether or not it was initialised.
  void Initialise() { m_Initialised = true; }
  bool IsInitialised() const { return m_Initialised; }

  // p1 and p2 must not be empty (refused with a warning); an empty p3 counts as none.
  void Progression(ProgressionStatus status, std::string_view p1, std::string_view p2,
                   std::optional<std::string_view> p3 = std::nullopt,
                   std::optional<int> score = std::nullopt);
  // An empty path or a value that is not finite is refused with a warning.
  void Design(std::string_view event, float value = 1.f);

  // See RemoteConfig: not ready before the first frame; defaults until then.
  bool IsRemoteConfigReady() const;
  std::string GetRemoteValue(std::string_view key, std::string_view defaultValue) const;

  // Null: events are still raised on OnEvent, and go nowhere else.
  void SetBackend(std::unique_ptr<IAnalyticsBackend> backend) { m_Backend = std::move(backend); }

  // Each event that was sent, as its JSON (see AnalyticsEvent.h).
  engine::Event<const nlohmann::json&> OnEvent;

 private:
  const engine::RemoteConfig* m_RemoteConfig;
  std::unique_ptr<IAnalyticsBackend> m_Backend;
  bool m_Initialised = false;
};

}  // namespace engine
