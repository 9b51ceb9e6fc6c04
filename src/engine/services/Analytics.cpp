/*
 * Checks each event, then gives it to the backend as a struct and to OnEvent's listeners as JSON,
 * in that order; a refused event reaches neither. Remote values are read through a pointer to the
 * RemoteConfig passed in, which must therefore outlive this object.
 */
#include "engine/services/Analytics.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/services/RemoteConfig.h"

namespace engine {

Analytics::Analytics(const engine::RemoteConfig& remoteConfig,
                     std::unique_ptr<IAnalyticsBackend> backend)
    : m_RemoteConfig(&remoteConfig), m_Backend(std::move(backend)) {}

void Analytics::Progression(ProgressionStatus status, std::string_view p1, std::string_view p2,
                            std::optional<std::string_view> p3, std::optional<int> score) {
  if (p1.empty() || p2.empty()) {
    Log::Warning("analytics: a progression event needs p1 and p2 (got \"" + std::string(p1) +
                 "\", \"" + std::string(p2) + "\"); not sent");
    return;
  }
  ProgressionEvent event{status, std::string(p1), std::string(p2), std::nullopt, score};
  // An empty p3 stays unset, so the event's JSON has no "p3" key instead of an empty text.
  if (p3 && !p3->empty()) event.p3 = std::string(*p3);
  if (m_Backend) m_Backend->Send(event);
  // Made only for a listener (the trace): a line of JSON is a dozen allocations.
  if (OnEvent.HasSubscribers()) OnEvent.Notify(ToJson(event));
}

void Analytics::Design(std::string_view event, float value) {
  if (event.empty()) {
    Log::Warning("analytics: a design event needs an event path; not sent");
    return;
  }
  // JSON has no number for NaN or infinity: the library would write null in place of the value.
  if (!std::isfinite(value)) {
    Log::Warning("analytics: design event " + std::string(event) +
                 " has a value that is not a finite number; not sent");
    return;
  }
  const DesignEvent design{std::string(event), value};
  if (m_Backend) m_Backend->Send(design);
  if (OnEvent.HasSubscribers()) OnEvent.Notify(ToJson(design));
}

bool Analytics::IsRemoteConfigReady() const {
  return m_RemoteConfig->IsReady();
}

std::string Analytics::GetRemoteValue(std::string_view key, std::string_view defaultValue) const {
  return m_RemoteConfig->GetValue(key, defaultValue);
}

}  // namespace engine
