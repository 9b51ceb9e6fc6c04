// Where product-analytics calls go once ProductAnalytics has checked them: the stand-in file
// (ProductAnalyticsFile) until the real SDK is wired in behind this.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class IProductAnalyticsBackend {
 public:
  virtual ~IProductAnalyticsBackend() = default;
  // `key` is the project's secret key: keep it in memory and hand it to nothing but the service.
  virtual void Initialise(std::string_view key) = 0;
  // `properties` is a flat JSON object of string and number values.
  virtual void Send(std::string_view event, const nlohmann::json& properties) = 0;
};

}  // namespace engine
