// The command-line modes that work on a content folder without a window:
//   haystack validate CONTENT_DIR     check the build list, every template and every scene
//   haystack run ...                  the headless runner (see RunOptions.h for the options)
// `setup` registers the component types content may use, on each engine the modes make.
#pragma once

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace app {

void AddContentModes(CommandLine& commandLine, TypeSetup setup);

// The two modes' work, callable directly (tests).
int ValidateContent(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err);
int RunHeadless(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace app
