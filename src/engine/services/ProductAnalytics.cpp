#include "engine/services/ProductAnalytics.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

ProductAnalytics::ProductAnalytics(std::unique_ptr<IProductAnalyticsBackend> backend)
    : m_Backend(std::move(backend)) {}

void ProductAnalytics::Initialise(std::string_view key) {
  // Never put the key, or any part of it, into these lines.
  if (m_Initialised) {
    Log::Warning("product analytics: already initialised; the second key is ignored");
    return;
  }
  // Without a key a real service would reject us; the stand-in records locally all the same, so
  // a build without the setting still plays and traces like any other.
  if (key.empty()) Log::Info("product analytics: no key is set; events are only recorded here");
  if (m_Backend) m_Backend->Initialise(key);
  m_Initialised = true;
  OnEvent.Notify({{"initialised", true}});
}

void ProductAnalytics::Event(std::string_view name, const nlohmann::json& properties) {
  if (name.empty()) {
    Log::Warning("product analytics: an event needs a name; not sent");
    return;
  }
  if (!m_Initialised) {
    Log::Warning("product analytics: " + std::string(name) + " before Initialise; not sent");
    return;
  }
  // Flat properties, the usual case, go as they are; anything else is filtered into a copy.
  const bool flat =
      properties.is_object() &&
      std::all_of(properties.begin(), properties.end(), [](const nlohmann::json& value) {
        return value.is_string() || value.is_number();
      });
  if (flat) {
    if (m_Backend) m_Backend->Send(name, properties);
    if (OnEvent.HasSubscribers()) OnEvent.Notify({{"event", name}, {"props", properties}});
    return;
  }
  nlohmann::json props = nlohmann::json::object();
  if (properties.is_object()) {
    for (const auto& [key, value] : properties.items()) {
      if (value.is_string() || value.is_number()) {
        props[key] = value;
      } else {
        Log::Warning("product analytics: " + std::string(name) + ": property " + key +
                     " is not a string or a number; dropped");
      }
    }
  } else if (!properties.is_null()) {
    Log::Warning("product analytics: " + std::string(name) +
                 ": the properties are not a JSON object; sent without them");
  }
  if (m_Backend) m_Backend->Send(name, props);
  // Made only for a listener (the trace): a line of JSON is a dozen allocations.
  if (OnEvent.HasSubscribers()) OnEvent.Notify({{"event", name}, {"props", props}});
}

}  // namespace engine
