// The game binary: every mode goes through the command line (`haystack --help`).
#include <iostream>
#include <string>
#include <vector>

#include "app/GameCommandLine.h"

int main(int argc, char** argv) {
  const app::CommandLine commandLine = app::GameCommandLine();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return commandLine.Run(args, std::cout, std::cerr);
}
