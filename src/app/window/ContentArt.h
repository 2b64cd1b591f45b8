// What the window draws from a content folder besides its scenes: the sprites and the
// interface font, each read through the folder like every content file. Problems are
// reported on `err` with the file named, and the window carries on without what failed.
//
//   auto font = LoadInterfaceFont(ContentArt{"content", "sprites", "fonts"}, std::cerr);
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/assets/FontAtlas.h"
#include "app/assets/SpriteSheet.h"

namespace app {

struct ContentArt {
  std::filesystem::path content;
  std::string sprites = "sprites";  // the build list's folders
  std::string fonts = "fonts";
};

// The shipped content: beside the working directory when run from the checkout, else the
// folder the binary was built from.
[[nodiscard]] std::filesystem::path ShippedContent();

[[nodiscard]] SpriteSheet LoadSprites(const ContentArt& art, std::ostream& err);
// Null when the content has no usable font: text is then not drawn.
[[nodiscard]] std::unique_ptr<FontAtlas> LoadInterfaceFont(const ContentArt& art, std::ostream& err);

}  // namespace app
