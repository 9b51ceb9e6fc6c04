// `firstaid run`: the game on a fixed step with no window, driven by an input script and the
// autoplayer, until a frame or time limit or an --until condition. Tests and tools use its exit
// code, its trace and its store dump.
#pragma once

#include <ostream>

#include "app/RunOptions.h"

namespace app {

class HeadlessRunner {
 public:
  // The exit codes of `firstaid run`.
  static constexpr int kDone = 0;    // ran its limit, or met --until
  static constexpr int kNotMet = 1;  // --until was not met within the limit
  // Bad arguments or a bad input script; also a trace that could not be written in full.
  static constexpr int kBadInput = 2;

  // Bounds of --dt in seconds: a step under 0.1 ms cannot be counted in whole microseconds
  // without large rounding; a step over 1 s is no longer a frame.
  static constexpr double kMinDtSeconds = 1e-4;
  static constexpr double kMaxDtSeconds = 1.0;
  // Longest --seconds: about 115 days, far beyond any run, still exact in microseconds.
  static constexpr double kMaxSeconds = 1e7;
  // Largest --screen side in pixels.
  static constexpr int kMaxScreenSide = 16384;

  // The --seconds limit both commands take: none, or above 0 and at most kMaxSeconds.
  static bool CheckSeconds(const std::optional<double>& seconds, std::string& error);

  // `out` gets the store dump, `err` the warnings, the errors and the reason of a failure.
  HeadlessRunner(RunOptions options, std::ostream& out, std::ostream& err);

  int Run();

 private:
  struct Outcome;

  bool CheckOptions(std::string& error) const;
  int Fail(const std::string& reason);

  RunOptions m_Options;
  std::ostream* m_Out;
  std::ostream* m_Err;
};

}  // namespace app
