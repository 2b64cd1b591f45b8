// The window's share of `haystack validate`: every sprite and font of a content folder is
// decoded as the window would, and each one it could not use is a problem naming the file.
#pragma once

#include <filesystem>

#include "engine/content/ContentErrors.h"

namespace app {

void CheckWindowAssets(const std::filesystem::path& content, engine::ContentErrors& problems);

}  // namespace app
