#include "engine/services/AnalyticsFile.h"

namespace engine {

AnalyticsFile::AnalyticsFile(const std::optional<std::filesystem::path>& dataFolder)
    : m_File(dataFolder ? *dataFolder / kFileName : std::filesystem::path{}) {}

}  // namespace engine
