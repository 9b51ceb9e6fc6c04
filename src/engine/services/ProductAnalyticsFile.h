// The product-analytics stand-in: `<data folder>/product_analytics.jsonl` (size-bounded, see
// JsonLinesFile) gets {"initialised":true} once and then {"event":...,"props":{...}} per event.
// The key is held in memory only, as the real service would need it; it is never written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/IProductAnalyticsBackend.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

class ProductAnalyticsFile : public IProductAnalyticsBackend {
 public:
  static constexpr const char* kFileName = "product_analytics.jsonl";

  explicit ProductAnalyticsFile(const std::optional<std::filesystem::path>& dataFolder);

  void Initialise(std::string_view key) override;
  void Send(std::string_view event, const nlohmann::json& properties) override;

 private:
  JsonLinesFile m_File;
  std::string m_Key;
  std::string m_Line;  // kept, so that a line reuses the last one's memory
};

}  // namespace engine
