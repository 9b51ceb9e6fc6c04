// The `firstaid` command line: parses the arguments and runs `play`, `run` or `store`.
// main() only calls this; tests call it in-process with their own streams.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/scene/BuildList.h"

namespace app {

// Makes the scenes a run plays: the build list, or none with the reason in `error`.
using SceneSource = std::function<std::optional<engine::BuildList>(std::string& error)>;

// The game's own scenes from the shipped assets, with the product-analytics keys taken from the
// environment (FIRSTAID_ANDROID_ANALYTICS_KEY, FIRSTAID_IOS_ANALYTICS_KEY).
std::optional<engine::BuildList> GameSceneSource(std::string& error);

// The process exit code. Help goes to `out`; every failure ends with a one-line reason on `err`.
// `scenes` is what `run` plays (tests give their own).
int RunCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err,
                   const SceneSource& scenes = GameSceneSource);

}  // namespace app
