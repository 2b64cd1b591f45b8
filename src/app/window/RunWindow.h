// Entry points of the window front end. RunPlayMode has the command line's mode-handler
// shape, so `play` is one AddMode call:
//   cli.AddMode({"play", WindowOptions::kUsage, "open the game window",
//                [&](auto args, auto& out, auto& err) { return RunPlayMode(args, out, err, hooks); }});
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "app/window/WindowHooks.h"
#include "app/window/WindowOptions.h"

namespace app {

// 0 done, 1 failed, 2 bad arguments, 3 no display.
int RunWindow(const WindowOptions& options, const WindowHooks& hooks, std::ostream& out, std::ostream& err);
// The built-in demo yard, on the standard streams.
int RunWindow(const WindowOptions& options);
int RunPlayMode(std::span<const std::string> args, std::ostream& out, std::ostream& err, const WindowHooks& hooks);

}  // namespace app
