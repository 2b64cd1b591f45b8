// The game binary. For now only the window (`haystack` or `haystack play ...`) over the
// built-in demo yard; the other modes join through the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/window/DemoYard.h"
#include "app/window/RunWindow.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "play") args.erase(args.begin());
  return app::RunPlayMode(args, std::cout, std::cerr, app::DemoYard::Hooks());
}
