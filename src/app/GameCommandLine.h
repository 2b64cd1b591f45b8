// The game binary's command line with every mode that needs no window (validate, run,
// whole-game), and the one list of component types content may name. A front end adds its
// own mode to the returned command line before running it:
//
//   app::CommandLine cli = app::GameCommandLine();
//   cli.AddMode(window::PlayMode(app::RegisterContentTypes));
//   return cli.Run(args, std::cout, std::cerr);
#pragma once

#include "app/CommandLine.h"
#include "app/ContentModes.h"

namespace engine {
class Engine;
}

namespace app {

// Registers every component type content may use. Game subsystems add their Register calls
// here as their components appear.
void RegisterContentTypes(engine::Engine& engine);

// `assets`: the front end's check of sprites and fonts for validate (none without a window).
[[nodiscard]] CommandLine GameCommandLine(AssetCheck assets = {});

}  // namespace app
