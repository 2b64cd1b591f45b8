// `haystack whole-game --content DIR [--work DIR]`: plays the whole game from a fresh save,
// level by level as content/scripts/WholeGame.json lists them, says how each went as it
// goes and prints the table at the end. Without --work the save and the scripts as played
// live in a temporary folder, removed afterwards; --work keeps them (it must hold no save).
// Exit codes: 0 every level played to its end (a check of a level's player failing after its
// last zone opened is a note on stderr), 1 a level or a map trip failed (the table shows the
// levels before it), 2 a bad command line.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace app {

inline constexpr const char* kWholeGameUsage = "--content DIR [--work DIR]";

int PlayWholeGame(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err);

void AddWholeGameMode(CommandLine& commandLine, TypeSetup setup);

}  // namespace app
