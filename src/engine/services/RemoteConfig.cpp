#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/log/Log.h"

namespace engine {

RemoteConfig::RemoteConfig(const std::optional<std::filesystem::path>& dataFolder,
                           const std::filesystem::path& assetsFolder) {
  if (dataFolder && Load(*dataFolder / kFileName, true)) return;
  Load(assetsFolder / kFileName, false);
}

bool RemoteConfig::Load(const std::filesystem::path& file, bool fetched) {
  // A bad fetched file would be read again, and fail again, at every start: it is moved aside so
  // the next fetch starts clean. The shipped file is never touched.
  const auto refuse = [&file, fetched](const std::string& problem) {
    std::string line = "remote config: " + file.string() + " " + problem;
    if (fetched) {
      std::filesystem::path aside = file;
      aside += ".bad";
      std::error_code ec;
      std::filesystem::rename(file, aside, ec);
      line += ec ? "; it could not be moved aside: " + ec.message()
                 : "; moved aside to " + aside.filename().string();
    }
    Log::Warning(line);
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // No fetched file yet is the usual case on a first run: only a bad one is worth a warning.
    if (ec) {
      Log::Warning("remote config: " + file.string() + " cannot be looked at: " + ec.message());
    } else if (!fetched) {
      Log::Warning("remote config: " + file.string() + " does not exist");
    }
    return false;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("remote config: " + file.string() + " is not a file");
    return false;
  }
  std::string problem;
  const std::optional<std::string> text = ReadTextFile(file, kMaxBytes, problem);
  if (!text) {
    if (problem == "cannot be read") {
      Log::Warning("remote config: " + file.string() + " " + problem);
      return false;
    }
    return refuse(problem);
  }
  JsonProblem bad;
  const std::optional<nlohmann::json> json = ParseJson(*text, bad, kMaxDepth);
  if (!json) return refuse(bad.field.empty() ? bad.problem : bad.field + ": " + bad.problem);
  if (!json->is_object()) return refuse("is not a JSON object of keys and values");

  m_Values.clear();
  for (const auto& [key, value] : json->items()) {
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
