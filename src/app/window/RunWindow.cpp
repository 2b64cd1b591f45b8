/*
 * Each entry point ends in one WindowApp whose Run result becomes the exit code; play mode parses
 * its arguments first.
 */
#include "app/window/RunWindow.h"

#include <iostream>

#include "app/window/DemoYard.h"
#include "app/window/WindowApp.h"

namespace app {

int RunWindow(const WindowOptions& options, const WindowHooks& hooks, std::ostream& out, std::ostream& err) {
  WindowApp window(options, hooks);
  return window.Run(out, err);
}

int RunWindow(const WindowOptions& options) { return RunWindow(options, DemoYard::Hooks(), std::cout, std::cerr); }

int RunPlayMode(std::span<const std::string> args, std::ostream& out, std::ostream& err, const WindowHooks& hooks) {
  const auto options = WindowOptions::Parse(args, err);
  // Bad arguments end here with code 2, before a WindowApp is constructed.
  if (!options) return 2;
  return RunWindow(*options, hooks, out, err);
}

}  // namespace app
