/*
 * Builds the services in the order their members are declared: the remote configuration is read
 * first, and the analytics then keeps a pointer to it.
 */
#include "engine/services/Services.h"

#include <memory>

#include "engine/services/AnalyticsFile.h"
#include "engine/services/ProductAnalyticsFile.h"

namespace engine {

Services::Services(const std::optional<std::filesystem::path>& dataFolder,
                   const std::filesystem::path& assetsFolder)
    : m_RemoteConfig(dataFolder, assetsFolder),
      m_Analytics(m_RemoteConfig, std::make_unique<AnalyticsFile>(dataFolder)),
      m_ProductAnalytics(std::make_unique<ProductAnalyticsFile>(dataFolder)) {}

}  // namespace engine
