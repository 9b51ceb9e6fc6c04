// `firstaid play`: the game in a window at the host's target frame rate, played with the mouse
// and touches, optionally driven by an input script or the autoplayer as in `firstaid run`.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/ObjectScreenPosition.h"
#include "engine/scene/BuildList.h"

namespace app {

struct PlayOptions {
  std::optional<std::string> dataDir;  // the --data-dir flag; without it the XDG data folder
  engine::BuildList buildList;
  std::optional<std::filesystem::path> inputScript;
  bool autoplay = false;
  bool dev = false;
  ScreenPositionResolver screenPosition = DefaultScreenPosition;
};

class WindowPlayer {
 public:
  static constexpr int kDone = 0;    // the window was closed or the game quit
  static constexpr int kFailed = 2;  // no display, no GL, a bad input script, no first scene

  WindowPlayer(PlayOptions options, std::ostream& err);
  int Run();

 private:
  int Fail(const std::string& reason);

  PlayOptions m_Options;
  std::ostream* m_Err;
};

}  // namespace app
