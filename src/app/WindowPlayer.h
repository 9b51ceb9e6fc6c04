// `firstaid play`: the game in a window at the host's target frame rate, played with the mouse
// and touches, optionally driven by an input script or the autoplayer as in `firstaid run`. Both
// play through the window's own mouse path: what they do is pushed into SDL's event queue as mouse
// events and arrives through Window::PollEvents like a physical mouse's. For scripted checks it
// takes `run`'s first scene, --until, --seconds and --trace; its time is real time, 60 frames a
// second.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/ObjectScreenPosition.h"
#include "app/StopCondition.h"
#include "engine/scene/BuildList.h"
#include "monetisation/AdNetwork.h"

namespace app {

struct PlayOptions {
  std::optional<std::string> dataDir;  // the --data-dir flag; without it the XDG data folder
  engine::BuildList buildList;
  // A build index ("0") or a scene path or bare name.
  std::string scene = "0";
  // Seconds of the game's unscaled time (real time, but for stalls past 0.1 s) after which the
  // window closes; none: it plays until closed.
  std::optional<double> seconds;
  // Closes the window once met (exit 0); closed before (or at --seconds), the exit is 1.
  std::optional<StopCondition> until;
  // The trace of `firstaid run`; input lines are the script's and the autoplayer's, as they
  // pushed them, and the window's ("window"), as they reached the game (the mouse's too).
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> inputScript;
  bool autoplay = false;
  bool rough = false;               // with autoplay: play roughly first, then well
  bool acceptOffers = true;         // with autoplay: take every offer, or none (--offers)
  std::optional<int> galleryLevel;  // with autoplay: start this level (1-based) from the gallery
  AdNetwork ads = AdNetwork::Fill;  // --ads
  bool dev = false;
  ScreenPositionResolver screenPosition = DefaultScreenPosition;
};

class WindowPlayer {
 public:
  static constexpr int kDone = 0;    // the window was closed or the game quit; --until was met
  static constexpr int kNotMet = 1;  // --until was not met before the window closed
  // Bad options, no display, no GL, a bad input script, no first scene, a trace not written.
  static constexpr int kFailed = 2;

  WindowPlayer(PlayOptions options, std::ostream& err);
  int Run();

 private:
  int Fail(const std::string& reason);
  bool CheckOptions(std::string& error) const;

  PlayOptions m_Options;
  std::ostream* m_Err;
};

}  // namespace app
