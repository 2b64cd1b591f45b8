/*
 * Packs small pictures into one sprite sheet and checks that each can be found by name and keeps
 * its own pixels. The pictures are made by Pattern, which writes position and a tag into every
 * pixel, and Expected works out the same colour again. SheetPixel goes from a sprite's own pixel
 * through the region's uv to the sheet, so a wrong region and a wrong copy both show. The folder
 * tests use real files and collect problems per file.
 */
#include "app/assets/SpriteSheet.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using app::SpriteRegion;
using app::SpriteSheet;

// A picture whose every pixel tells where it is, so a misplaced copy shows.
std::vector<std::uint8_t> Pattern(glm::ivec2 size, std::uint8_t tag) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Coordinates are cut to a byte, so x = 300 is stored as 44. The tag tells apart sprites
      // that would otherwise look alike, and 255 makes every pixel opaque.
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, 255});
    }
  }
  return rgba;
}

// The image writer's sink: appends to the std::vector<std::uint8_t> `context` points at.
void AppendBytes(void* context, void* data, int bytes) {
  auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  sink->insert(sink->end(), begin, begin + bytes);
}

// Encodes a Pattern in memory. The rows are packed without gaps, so the stride is width × 4 bytes.
std::vector<std::uint8_t> Png(glm::ivec2 size, std::uint8_t tag) {
  const std::vector<std::uint8_t> rgba = Pattern(size, tag);
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(AppendBytes, &out, size.x, size.y, 4, rgba.data(), size.x * 4);
  return out;
}

// The sheet's pixel under a point of a region given in the sprite's own pixels.
glm::vec4 SheetPixel(const SpriteSheet& sheet, const SpriteRegion& region, glm::ivec2 inSprite) {
  // Adding 0.5 aims at the pixel's centre, so cutting the result to whole numbers lands in the
  // same pixel despite rounding. For pixel 19 of a 20 wide sprite, 19.5 / 20 of the way across is
  // 19.5 pixels from the region's left edge, which cuts to 19.
  const glm::vec2 uv = region.uvMin + (region.uvMax - region.uvMin) * (glm::vec2(inSprite) + 0.5f) /
                                          glm::vec2(region.size);
  return sheet.PixelAt(glm::ivec2(uv * glm::vec2(SpriteSheet::kWidth, sheet.Height())));
}

// The colour Pattern wrote at p, scaled from bytes to the 0 to 1 range that PixelAt returns.
glm::vec4 Expected(glm::ivec2 p, std::uint8_t tag) {
  // Pattern() keeps the low byte of each coordinate.
  return glm::vec4(static_cast<float>(p.x % 256), static_cast<float>(p.y % 256), static_cast<float>(tag), 255.0f) /
         255.0f;
}

TEST(SpriteSheet, a_png_is_found_by_its_file_name_with_or_without_the_extension_and_keeps_its_pixels) {
  SpriteSheet sheet;
  std::string error;
  ASSERT_TRUE(sheet.AddPng("egg.png", Png({20, 12}, 7), error)) << error;
  const SpriteRegion* byStem = sheet.Find("egg");
  ASSERT_NE(byStem, nullptr);
  // Both spellings must lead to the same entry, not to two copies. Case matters, as the next line
  // shows.
  EXPECT_EQ(sheet.Find("egg.png"), byStem);
  EXPECT_EQ(sheet.Find("Egg"), nullptr);
  EXPECT_EQ(byStem->size, glm::ivec2(20, 12));
  // The four corners and one inner point; a copy shifted by a single pixel in any direction
  // changes the corners.
  for (const glm::ivec2& p : {glm::ivec2(0, 0), glm::ivec2(19, 0), glm::ivec2(0, 11), glm::ivec2(19, 11), glm::ivec2(9, 5)}) {
    EXPECT_EQ(SheetPixel(sheet, *byStem, p), Expected(p, 7)) << p.x << "," << p.y;
  }
}

TEST(SpriteSheet, sprites_packed_on_several_shelves_keep_their_own_pixels_as_the_sheet_grows) {
  SpriteSheet sheet;
  std::string error;
  // 300 to 390 wide: three, three, two and two to a shelf.
  for (int i = 0; i < 10; ++i) {
    // The index is also the tag, so pixels copied from a neighbour would show a wrong third
    // channel.
    ASSERT_TRUE(sheet.AddPixels("s" + std::to_string(i), {300 + i * 10, 30 + i}, Pattern({300 + i * 10, 30 + i},
                                static_cast<std::uint8_t>(i)), error))
        << error;
  }
  // Four shelves, each at least 30 high, need at least 120 rows.
  EXPECT_GE(sheet.Height(), 4 * 30);
  // The regions are looked up only after the last add, so they are compared with the sheet as it
  // finally stands.
  for (int i = 0; i < 10; ++i) {
    const SpriteRegion* r = sheet.Find("s" + std::to_string(i));
    ASSERT_NE(r, nullptr);
    EXPECT_LE(r->origin.x + r->size.x, SpriteSheet::kWidth);
    // The last pixel is at size - 1. For s9, 390 by 39, that is (389, 38), and its x is stored as
    // 389 - 256 = 133.
    const glm::ivec2 corner = r->size - 1;
    EXPECT_EQ(SheetPixel(sheet, *r, {0, 0}), Expected({0, 0}, static_cast<std::uint8_t>(i))) << i;
    EXPECT_EQ(SheetPixel(sheet, *r, corner), Expected(corner, static_cast<std::uint8_t>(i))) << i;
  }
}

TEST(SpriteSheet, a_sheet_that_would_outgrow_its_largest_size_refuses_the_sprite_and_keeps_the_rest) {
  SpriteSheet sheet;
  std::string error;
  const std::vector<std::uint8_t> big = Pattern({SpriteSheet::kWidth, 1000}, 1);
  // Each sprite is as wide as the sheet, so it needs a shelf of its own. The loop ends at the
  // first refusal, and `added` is then the number that went in.
  int added = 0;
  while (sheet.AddPixels("big" + std::to_string(added), {SpriteSheet::kWidth, 1000}, big, error)) ++added;
  // A shelf takes 1001 rows, the 1000 of the picture and one more, so the whole-number quotient is
  // how many fit.
  EXPECT_EQ(added, SpriteSheet::kMaxHeight / 1001);
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
  // The refused sprite must not be counted.
  EXPECT_EQ(sheet.Count(), static_cast<std::size_t>(added));
  EXPECT_LE(sheet.Height(), SpriteSheet::kMaxHeight);
}

struct BadPng {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};
// Makes a failing case print its name in place of its bytes.
void PrintTo(const BadPng& c, std::ostream* os) { *os << c.name; }

class RefusedPng : public ::testing::TestWithParam<BadPng> {};

// A height of 0 shows that no room was set aside for the refused picture.
TEST_P(RefusedPng, is_refused_with_a_reason_and_leaves_no_sprite) {
  SpriteSheet sheet;
  std::string error;
  EXPECT_FALSE(sheet.AddPng("icon.png", GetParam().bytes, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(sheet.Find("icon"), nullptr);
  EXPECT_EQ(sheet.Height(), 0);
}

// Half of a real PNG: the signature at the front is intact, but the picture data ends too soon.
std::vector<std::uint8_t> Truncated() {
  std::vector<std::uint8_t> png = Png({16, 16}, 1);
  png.resize(png.size() / 2);
  return png;
}

// One pixel over the side limit and only one row high, so the picture stays small in memory and
// the width alone is what refuses it.
std::vector<std::uint8_t> TooWide() { return Png({SpriteSheet::kMaxSpriteSide + 1, 1}, 1); }

// A picture the decoder could read, but in a format sprites do not come in.
std::vector<std::uint8_t> Bitmap() {
  const std::vector<std::uint8_t> rgba = Pattern({4, 4}, 1);
  std::vector<std::uint8_t> out;
  stbi_write_bmp_to_func(AppendBytes, &out, 4, 4, 4, rgba.data());
  return out;
}

// The BMP case expects the missing signature to be named, so a format is turned down by its first
// bytes even where its pixels could be decoded.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPng,
                         ::testing::Values(BadPng{"empty", {}, "not a readable PNG"},
                                           BadPng{"text", {'h', 'e', 'l', 'l', 'o'}, "not a readable PNG"},
                                           BadPng{"cut_short", Truncated(), "not a readable PNG"},
                                           BadPng{"too_wide", TooWide(), "at most"},
                                           BadPng{"another_image_format", Bitmap(), "no PNG signature"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SpriteSheet, a_second_sprite_under_the_same_name_is_refused) {
  SpriteSheet sheet;
  std::string error;
  ASSERT_TRUE(sheet.AddPng("egg.png", Png({4, 4}, 1), error));
  // AddPng files the picture under "egg", without the extension, so adding "egg" by pixels meets
  // the same name. The tag read back below is still 1, which shows the first picture was not
  // overwritten.
  EXPECT_FALSE(sheet.AddPixels("egg", {4, 4}, Pattern({4, 4}, 2), error));
  EXPECT_NE(error.find("already"), std::string::npos) << error;
  EXPECT_EQ(SheetPixel(sheet, *sheet.Find("egg"), {1, 1}), Expected({1, 1}, 1));
}

// Gives each test a content folder in the system's temporary folder, with an empty sprites folder
// inside.
class SpriteFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test processes running side by side. Tests within one process reuse
    // the path, which works because TearDown removes it each time.
    root_ = fs::temp_directory_path() / ("haystack-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sprites");
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure there and does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(root_ / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path root_;
};

// Two good pictures, two bad ones and a text file: one bad file does not stop the others from
// loading, and the text file is neither loaded nor reported.
TEST_F(SpriteFolder, good_files_load_and_each_damaged_one_is_reported_by_its_file_name) {
  Write("sprites/egg.png", Png({8, 8}, 1));
  Write("sprites/corn.png", Png({6, 10}, 2));
  Write("sprites/broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  Write("sprites/empty.png", {});
  Write("sprites/notes.txt", {'h', 'i'});
  engine::ContentErrors problems;
  const SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder(root_), "sprites", problems);
  EXPECT_EQ(sheet.Count(), 2u);
  EXPECT_NE(sheet.Find("egg"), nullptr);
  EXPECT_NE(sheet.Find("corn"), nullptr);
  ASSERT_EQ(problems.Count(), 2u) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("sprites/broken.png: not a readable PNG")) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("sprites/empty.png")) << problems.ToString();
  // A refused name is remembered and can be asked for with or without its extension, so a damaged
  // sprite can be told from one that was not there. The text file does not count as refused.
  EXPECT_TRUE(sheet.WasRefused("broken"));
  EXPECT_TRUE(sheet.WasRefused("empty.png"));
  EXPECT_FALSE(sheet.WasRefused("egg"));
  EXPECT_FALSE(sheet.WasRefused("notes"));
}

TEST_F(SpriteFolder, a_content_folder_without_sprites_gives_an_empty_sheet_and_no_complaint) {
  // SetUp made the folder, so it has to go again to get a content folder without one.
  fs::remove_all(root_ / "sprites");
  engine::ContentErrors problems;
  const SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder(root_), "sprites", problems);
  EXPECT_TRUE(sheet.Empty());
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
}

TEST(SpriteSheet, the_shipped_item_icons_all_load) {
  const fs::path content = fs::path(HAYSTACK_CONTENT);
  engine::ContentErrors problems;
  const SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder(content), "sprites", problems);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  // Loading without problems would also be true of an empty folder, so these names are asked for
  // one by one.
  for (const char* icon : {"egg", "corn", "fried_egg", "money", "chicken", "bubble"}) {
    const SpriteRegion* r = sheet.Find(icon);
    ASSERT_NE(r, nullptr) << icon;
    // Drawn on a transparent ground: the corners let what is behind show through.
    EXPECT_EQ(SheetPixel(sheet, *r, {0, 0}).a, 0.0f) << icon;
    // The middle must be fully opaque; together with the clear corner this shows that the alpha
    // channel came through the loading.
    EXPECT_EQ(SheetPixel(sheet, *r, r->size / 2).a, 1.0f) << icon;
  }
}

}  // namespace
