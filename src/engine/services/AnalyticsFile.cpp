/*
 * Writes a progression event through the reused line buffer, or through a JSON object when one of
 * its texts needs escaping.
 */
#include "engine/services/AnalyticsFile.h"

namespace engine {

AnalyticsFile::AnalyticsFile(const std::optional<std::filesystem::path>& dataFolder)
    : m_File(dataFolder ? *dataFolder / kFileName : std::filesystem::path{}) {
  m_Line.reserve(256);
}

void AnalyticsFile::Send(const ProgressionEvent& event) {
  if (m_File.Path().empty()) return;
  if (WriteJson(event, m_Line))
    m_File.AppendText(m_Line);
  else
    m_File.Append(ToJson(event));
}

}  // namespace engine
