#include "engine/services/ProductAnalyticsFile.h"

namespace engine {

ProductAnalyticsFile::ProductAnalyticsFile(const std::optional<std::filesystem::path>& dataFolder)
    : m_File(dataFolder ? *dataFolder / kFileName : std::filesystem::path{}) {}

void ProductAnalyticsFile::Initialise(std::string_view key) {
  m_Key = key;
  m_File.Append({{"initialised", true}});
}

void ProductAnalyticsFile::Send(std::string_view event, const nlohmann::json& properties) {
  if (m_File.Path().empty()) return;
  // Written as the JSON library writes {"event":...,"props":...}, without copying the properties
  // into a new object; a name that needs escaping goes through the library.
  m_Line.clear();
  m_Line += "{\"event\":";
  if (!AppendPlainJsonString(m_Line, event)) {
    m_File.Append({{"event", event}, {"props", properties}});
    return;
  }
  m_Line += ",\"props\":";
  m_Line += properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  m_Line += '}';
  m_File.AppendText(m_Line);
}

}  // namespace engine
