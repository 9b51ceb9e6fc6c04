// The firstaid executable: everything it does is behind the command line, which tests drive too.
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char* argv[]) {
  return app::RunCommandLine(argc, argv, std::cout, std::cerr);
}
