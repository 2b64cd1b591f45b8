/*
 * Assembles the command line from the windowless modes and gives each the same type registration.
 * RegisterContentTypes registers the engine's component types and then the game's on the engine it
 * receives.
 */
#include "app/GameCommandLine.h"

#include "app/ContentModes.h"
#include "app/GameTypes.h"
#include "app/WholeGameMode.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "engine/run/DebugCounter.h"

namespace app {

void RegisterContentTypes(engine::Engine& engine) {
  engine::RegisterPhysicsTypes(engine.types());
  engine::RegisterNavigationTypes(engine.types());
  engine::RegisterAnimationTypes(engine.types());
  engine::RegisterPresentationTypes(engine.types());
  engine::RegisterDebugComponents(engine.types());
  RegisterGameTypes(engine.types());
}

CommandLine GameCommandLine(AssetCheck assets) {
  CommandLine commandLine;
  // The function itself is passed, not called: types belong to one engine, and setup runs for each
  // new one.
  AddContentModes(commandLine, RegisterContentTypes, std::move(assets));
  AddWholeGameMode(commandLine, RegisterContentTypes);
  return commandLine;
}

}  // namespace app
