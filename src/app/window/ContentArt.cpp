/*
 * Finds the content folder and loads its sprites and font, writing each collected problem to the
 * stream instead of stopping.
 */
#include "app/window/ContentArt.h"

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFolder.h"

namespace app {

std::filesystem::path ShippedContent() {
  // A relative path, so the answer depends on the directory the program is started from.
  if (std::filesystem::exists("content/build.json")) return "content";
  return HAYSTACK_SHIPPED_CONTENT;
}

SpriteSheet LoadSprites(const ContentArt& art, std::ostream& err) {
  engine::ContentErrors problems;
  SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder(art.content), art.sprites, problems);
  for (const engine::ContentProblem& problem : problems.Entries()) {
    err << "haystack: " << problem.ToString() << "; images naming it are drawn as plain rectangles\n";
  }
  return sheet;
}

std::unique_ptr<FontAtlas> LoadInterfaceFont(const ContentArt& art, std::ostream& err) {
  engine::ContentErrors problems;
  auto font = FontAtlas::LoadFolder(engine::ContentFolder(art.content), art.fonts, problems);
  for (const engine::ContentProblem& problem : problems.Entries()) {
    // Problems can be listed even though a font was loaded, so the warning about missing text is
    // added only when the result is null.
    err << "haystack: " << problem.ToString() << (font ? "\n" : "; text will not be drawn\n");
  }
  return font;
}

}  // namespace app
