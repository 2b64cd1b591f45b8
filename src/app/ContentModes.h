// The command-line modes that work on a content folder without a window:
//   haystack validate CONTENT_DIR     check the build list, every template and every scene
//   haystack run ...                  the headless runner (see RunOptions.h for the options)
// `setup` registers the component types content may use, on each engine the modes make.
// `assets` checks the files only a front end can decode (the window's sprites and fonts);
// validate adds what it finds to the folder's problems.
#pragma once

#include <filesystem>
#include <functional>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/content/ContentErrors.h"

namespace app {

using AssetCheck = std::function<void(const std::filesystem::path& content, engine::ContentErrors& problems)>;

void AddContentModes(CommandLine& commandLine, TypeSetup setup, AssetCheck assets = {});

// The two modes' work, callable directly (tests).
int ValidateContent(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err,
                    const AssetCheck& assets = {});
int RunHeadless(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace app
