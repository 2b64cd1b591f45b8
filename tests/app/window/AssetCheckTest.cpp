/*
 * Writes small content folders and runs the window's asset check over them, reading the outcome
 * from the ContentErrors it fills: unusable sprites and fonts are reported under their paths, and
 * a folder with neither reports nothing.
 */
#include "app/window/AssetCheck.h"

#include <gtest/gtest.h>

#include "engine/content/TempContent.h"

namespace {

TEST(AssetCheck, names_every_sprite_and_font_the_window_could_not_use) {
  contenttest::TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/Start.json"]})");
  content.Write("sprites/broken.png", "this is not a picture");
  // The explicit length keeps the zero bytes; built from the bare literal, the string would end at
  // the first one and be empty.
  content.Write("fonts/Truncated.ttf", std::string("\0\1\0\0", 4));
  content.Write("fonts/Notes.txt", "not a font, and not named like one");
  engine::ContentErrors problems;
  app::CheckWindowAssets(content.Root(), problems);
  // Two, not three: Notes.txt adds no problem.
  EXPECT_EQ(problems.Count(), 2u) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("sprites/broken.png: not a readable PNG")) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("fonts/Truncated.ttf: ")) << problems.ToString();
}

TEST(AssetCheck, a_folder_without_sprites_or_fonts_has_nothing_to_report) {
  contenttest::TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/Start.json"]})");
  engine::ContentErrors problems;
  app::CheckWindowAssets(content.Root(), problems);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
}

}  // namespace
