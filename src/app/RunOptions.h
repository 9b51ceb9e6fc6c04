// Everything `firstaid run` was asked to do, as parsed from its flags. The headless runner checks
// the ranges itself, so code that fills this in directly (tests) gets the same refusals.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/ObjectScreenPosition.h"
#include "app/StopCondition.h"
#include "engine/scene/BuildList.h"
#include "monetisation/AdNetwork.h"

namespace app {

struct ScreenshotRequest {
  double atSeconds = 0.0;  // unscaled seconds since the run began
  std::filesystem::path file;
};

struct RunOptions {
  // Run limits when neither --frames nor --seconds is given, in seconds of simulated time.
  static constexpr double kDefaultSecondsUntil = 600.0;
  static constexpr double kDefaultSeconds = 60.0;

  // The --data-dir flag; without it the XDG data folder.
  std::optional<std::string> dataDir;
  engine::BuildList buildList;
  // A build index ("0") or a scene path or bare name.
  std::string scene = "0";
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<StopCondition> until;
  std::optional<std::filesystem::path> inputScript;
  bool autoplay = false;
  // With autoplay: play roughly first (Autoplayer::Style::Rough), then well.
  bool rough = false;
  // With autoplay: take every offer (rewarded videos watched to their end), or none.
  bool acceptOffers = true;
  // With autoplay: start this level (1-based) from the gallery instead of playing on.
  std::optional<int> galleryLevel;
  // The ad network behind the ads manager (--ads).
  AdNetwork ads = AdNetwork::Fill;
  // The fixed frame step, in unscaled seconds.
  double dtSeconds = 1.0 / 60.0;
  glm::ivec2 screenSize{1080, 1920};
  std::optional<std::filesystem::path> trace;
  // Every 10th frame, a "doll" line with the world position of each of the doll's body parts.
  bool traceDoll = false;
  bool dumpStore = false;
  std::vector<ScreenshotRequest> screenshots;
  bool dev = false;
  // Where an object is on screen, for taps by name.
  ScreenPositionResolver screenPosition = DefaultScreenPosition;
};

}  // namespace app
