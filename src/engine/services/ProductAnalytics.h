// Product analytics: named events with a flat map of properties, for the product team's funnels.
// Checked here, raised on OnEvent (the headless runner traces them) and handed to the backend:
// the stand-in file until the real SDK replaces it.
//
// The project key is a secret setting. It goes to the backend and nowhere else: no log line,
// trace line or file ever holds it, and this class does not keep it.
#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"
#include "engine/services/IProductAnalyticsBackend.h"

namespace engine {

class ProductAnalytics {
 public:
  explicit ProductAnalytics(std::unique_ptr<IProductAnalyticsBackend> backend);

  // Once (a second call is refused with a warning). An empty key is warned about and accepted.
  void Initialise(std::string_view key);
  bool IsInitialised() const { return m_Initialised; }

  // `properties` is a JSON object of string and number values; anything else in it is dropped
  // with a warning, and a non-object counts as no properties. Events before Initialise, or with
  // an empty name, are refused with a warning.
  void Event(std::string_view name, const nlohmann::json& properties = nlohmann::json::object());

  // Set it before Initialise: the key is not kept to initialise a later one. Null: events are
  // still raised on OnEvent, and go nowhere else.
  void SetBackend(std::unique_ptr<IProductAnalyticsBackend> backend) {
    m_Backend = std::move(backend);
  }

  // {"initialised":true} once, then {"event":name,"props":{...}} for each event sent.
  engine::Event<const nlohmann::json&> OnEvent;

 private:
  std::unique_ptr<IProductAnalyticsBackend> m_Backend;
  bool m_Initialised = false;
};

}  // namespace engine
