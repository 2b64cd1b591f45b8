// The game binary: every mode goes through the command line (`haystack --help`).
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentModes.h"
#include "engine/run/DebugCounter.h"

namespace {

// Every component type content may name. Game subsystems add their Register calls here.
void RegisterContentTypes(engine::Engine& engine) { engine::RegisterDebugComponents(engine.types()); }

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine commandLine;
  app::AddContentModes(commandLine, RegisterContentTypes);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return commandLine.Run(args, std::cout, std::cerr);
}
