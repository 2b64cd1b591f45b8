// The game binary: every mode goes through the command line (`haystack --help`); with no
// arguments it opens the window on the shipped content.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameCommandLine.h"
#ifdef HAYSTACK_WITH_WINDOW
#include "app/window/AssetCheck.h"
#include "app/window/PlayMode.h"
#endif

int main(int argc, char** argv) {
#ifdef HAYSTACK_WITH_WINDOW
  app::CommandLine commandLine = app::GameCommandLine(app::CheckWindowAssets);
  app::AddPlayMode(commandLine, app::RegisterContentTypes);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) args.push_back("play");
#else
  app::CommandLine commandLine = app::GameCommandLine();
  const std::vector<std::string> args(argv + 1, argv + argc);
#endif
  return commandLine.Run(args, std::cout, std::cerr);
}
