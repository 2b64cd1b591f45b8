// The window mode of the game binary: `haystack play [options]`, and plain `haystack`.
// Loads a content folder (the shipped one by default) and the save file into an engine and
// hands it to the window.
#pragma once

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace app {

void AddPlayMode(CommandLine& commandLine, TypeSetup setup);

}  // namespace app
