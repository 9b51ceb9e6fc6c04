// The `firstaid` command line: parses the arguments and runs `play`, `run` or `store`.
// main() only calls this; tests call it in-process with their own streams.
#pragma once

#include <ostream>

namespace app {

// The process exit code. Help goes to `out`; every failure ends with a one-line reason on `err`.
int RunCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace app
