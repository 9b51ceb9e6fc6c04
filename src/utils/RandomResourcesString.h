// A random line of a text resource, one lazily made instance per resource kind T (RandomName,
// RandomCity). The file is read and split at each '\n' on the first Get (a '\r' before it stays
// in the line, and a final '\n' gives an empty last line); every Get draws one cached line
// uniformly with the shared generator.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "utils/TextResources.h"

template <class T>
class RandomResourcesString {
 public:
  // Made on first access by T's constructor (which sets FileName); safe against concurrent
  // first accesses.
  static T& Instance() {
    static T lazy;
    return lazy;
  }

  const std::string& FileName() const { return m_FileName; }

  // A line of the resource, or "" when it cannot be read (with an error in the log).
  std::string Get() {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Loaded) Load();
    if (_strings.empty()) return {};
    return _strings[static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(_strings.size())))];
  }

  // The cached lines (loaded if they were not yet).
  const std::vector<std::string>& Strings() {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Loaded) Load();
    return _strings;
  }

  // Forgets the cache: the next Get reads the resource again (tests, tools).
  void ClearCache() {
    std::lock_guard<std::mutex> lock(m_Lock);
    _strings.clear();
    m_Loaded = false;
  }

  static std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n') continue;
      lines.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
  }

 protected:
  explicit RandomResourcesString(std::string fileName) : m_FileName(std::move(fileName)) {}

 private:
  // A missing resource is not cached, so a later Get tries again.
  void Load() {
    if (auto text = TextResources::Load(m_FileName)) {
      _strings = SplitLines(*text);
      m_Loaded = true;
    }
  }

  std::string m_FileName;
  std::vector<std::string> _strings;
  bool m_Loaded = false;
  std::mutex m_Lock;
};
