#include "engine/services/RemoteConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

RemoteConfig::RemoteConfig(const std::optional<std::filesystem::path>& dataFolder,
                           const std::filesystem::path& assetsFolder) {
  // No fetched file yet is the usual case on a first run: only a bad one is worth a warning.
  if (dataFolder && Load(*dataFolder / kFileName, true)) return;
  Load(assetsFolder / kFileName, false);
}

bool RemoteConfig::Load(const std::filesystem::path& file, bool quietWhenMissing) {
  const auto warn = [&file](const std::string& problem) {
    Log::Warning("remote config: " + file.string() + " " + problem);
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (ec) {
      warn("cannot be looked at: " + ec.message());
    } else if (!quietWhenMissing) {
      warn("does not exist");
    }
    return false;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    warn("is not a file");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    warn("cannot be read");
    return false;
  }

  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." without the bracket.
    const std::string what = e.what();
    const std::size_t cut = what.find("] ");
    warn("is not valid JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    return false;
  }
  if (!json.is_object()) {
    warn("is not a JSON object of keys and values");
    return false;
  }

  m_Values.clear();
  for (const auto& [key, value] : json.items()) {
    m_Values[key] = value.is_string()
                        ? value.get<std::string>()
                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  m_Source = file;
  m_Loaded = true;
  return true;
}

std::string RemoteConfig::GetValue(std::string_view key, std::string_view defaultValue) const {
  if (m_Ready) {
    const auto found = m_Values.find(key);
    if (found != m_Values.end()) return found->second;
  }
  return std::string(defaultValue);
}

}  // namespace engine
