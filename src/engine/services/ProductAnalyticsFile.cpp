#include "engine/services/ProductAnalyticsFile.h"

namespace engine {

ProductAnalyticsFile::ProductAnalyticsFile(const std::optional<std::filesystem::path>& dataFolder)
    : m_File(dataFolder ? *dataFolder / kFileName : std::filesystem::path{}) {}

void ProductAnalyticsFile::Initialise(std::string_view key) {
  m_Key = key;
  m_File.Append({{"initialised", true}});
}

void ProductAnalyticsFile::Send(std::string_view event, const nlohmann::json& properties) {
  m_File.Append({{"event", event}, {"props", properties}});
}

}  // namespace engine
