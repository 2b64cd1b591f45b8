/*
 * Runs the window's own loaders over a content folder and keeps only the problems they report,
 * dropping what was decoded. Sprites are checked first, and a missing sprite folder does not stop
 * the font check.
 */
#include "app/window/AssetCheck.h"

#include <cstdint>
#include <vector>

#include "app/assets/FontAtlas.h"
#include "app/assets/SpriteSheet.h"
#include "engine/content/BuildManifest.h"

namespace app {

void CheckWindowAssets(const std::filesystem::path& content, engine::ContentErrors& problems) {
  const engine::ContentFolder folder(content);
  // The manifest's own problems are already reported by the content check.
  engine::ContentErrors manifestProblems;
  const engine::BuildManifest manifest = engine::BuildManifest::Read(folder, manifestProblems);

  std::string why;
  std::error_code ec;
  // A folder that does not resolve or exist is passed over silently: why is not reported, and
  // passing ec keeps is_directory from throwing.
  if (const auto sprites = folder.Resolve(manifest.sprites, why); sprites && std::filesystem::is_directory(*sprites, ec))
    static_cast<void>(SpriteSheet::LoadFolder(folder, manifest.sprites, problems));

  const auto fonts = folder.Resolve(manifest.fonts, why);
  if (!fonts || !std::filesystem::is_directory(*fonts, ec)) return;
  for (std::string_view extension : FontAtlas::kFontExtensions) {
    for (const std::string& file : folder.ListFiles(manifest.fonts, extension, problems)) {
      const auto text = folder.ReadText(file, problems);
      // ReadText was handed the problem list itself, so nothing is added here before moving on to
      // the next file.
      if (!text) continue;
      std::string error;
      if (!FontAtlas::FromBytes({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()}, error))
        problems.Add(file, "", error);
    }
  }
}

}  // namespace app
