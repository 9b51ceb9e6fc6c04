// Remote configuration: string values by key that tune the game from outside, read when the host
// is made from `<data folder>/remote_config.json` (what a fetch left there), else from the shipped
// `<assets>/remote_config.json`.
//
// Each file is a flat JSON object. A value that is not a string is kept as its JSON text (5 reads
// "5", true reads "true", [1] reads "[1]"), so nothing sent is lost to a type the game did not
// expect; the game parses what it needs.
//
//   state          IsReady()   GetValue(key, default)
//   before frame 1 false       default
//   from frame 1   true        the file's value, or default for a missing key
//   no file read   false       default, always (both files missing or bad: logged as warnings)
//
// A file larger than kMaxBytes, nested deeper than kMaxDepth or not a JSON object is refused with
// one warning; a refused fetched file is renamed to remote_config.json.bad and the shipped one is
// read instead.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  // A handful of short strings is what the game expects; far more is a damaged or hostile file.
  static constexpr std::size_t kMaxBytes = 256u << 10;
  // The values are flat; a value may be a small JSON array or object, kept as its text.
  static constexpr int kMaxDepth = 16;

  RemoteConfig(const std::optional<std::filesystem::path>& dataFolder,
               const std::filesystem::path& assetsFolder);

  bool IsReady() const { return m_Ready; }
  std::string GetValue(std::string_view key, std::string_view defaultValue) const;
  // The file the values came from; empty when none could be read.
  const std::filesystem::path& Source() const { return m_Source; }

  // Called by the host at the start of every frame, after the input step.
  void MarkFrameStarted() { m_Ready = m_Loaded; }

 private:
  // `fetched`: the data folder's copy, quiet when missing and moved aside when bad.
  bool Load(const std::filesystem::path& file, bool fetched);

  std::map<std::string, std::string, std::less<>> m_Values;
  std::filesystem::path m_Source;
  bool m_Loaded = false;
  bool m_Ready = false;
};

}  // namespace engine
