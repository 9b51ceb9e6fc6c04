// The analytics stand-in: every event as one JSON line of `<data folder>/analytics.jsonl`
// (size-bounded, see JsonLinesFile). With no data folder nothing is written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/IAnalyticsBackend.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

class AnalyticsFile : public IAnalyticsBackend {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsFile(const std::optional<std::filesystem::path>& dataFolder);

  void Send(const ProgressionEvent& event) override;
  void Send(const DesignEvent& event) override { m_File.Append(ToJson(event)); }

 private:
  JsonLinesFile m_File;
  // The last progression line, kept so that writing the next reuses its memory.
  std::string m_Line;
};

}  // namespace engine
