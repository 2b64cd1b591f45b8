/*
 * Bakes fonts into an atlas and checks measuring, layout, the baked pixels, the refusal of bad
 * fonts and UTF-8 decoding. The measuring and layout tests share one atlas made from the shipped
 * DejaVu font. The refusal tests feed FromBytes with cut, altered or foreign bytes, often made
 * from that same font, while the folder tests go through LoadFolder with a temporary content
 * folder. A refusal is a null atlas together with a reason, either in a string or in
 * ContentErrors.
 */
#include "app/assets/FontAtlas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/content/TempContent.h"

namespace {

namespace fs = std::filesystem;
using app::FontAtlas;

// The repository's content folder, whose fonts folder the build fills.
fs::path ShippedContent() { return fs::path(HAYSTACK_CONTENT); }

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, which is why the damage test checks the size first.
std::vector<std::uint8_t> ShippedFontBytes() {
  std::ifstream in(ShippedContent() / "fonts" / "DejaVuSans.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontAtlasWithDejaVu : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. release() gives up the unique_ptr's ownership,
  // so TearDownTestSuite has to delete the atlas.
  static void SetUpTestSuite() {
    engine::ContentErrors problems;
    font_ = FontAtlas::LoadFolder(engine::ContentFolder(ShippedContent()), "fonts", problems).release();
    ASSERT_NE(font_, nullptr) << problems.ToString();
    EXPECT_TRUE(problems.Empty()) << problems.ToString();
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  static FontAtlas* font_;  // baked once: baking takes a moment
};
FontAtlas* FontAtlasWithDejaVu::font_ = nullptr;

// Twice the size gives twice the width, within 0.01 for rounding. The height is the size itself,
// and a size of 0 measures as nothing in both directions.
TEST_F(FontAtlasWithDejaVu, text_measures_in_proportion_to_its_size_and_length) {
  const glm::vec2 small = font_->Measure("Eggs 12", 20.0f);
  const glm::vec2 large = font_->Measure("Eggs 12", 40.0f);
  EXPECT_GT(small.x, 20.0f);
  EXPECT_NEAR(large.x, 2.0f * small.x, 0.01f);
  EXPECT_FLOAT_EQ(large.y, 40.0f);
  EXPECT_GT(font_->Measure("Eggs 120", 20.0f).x, small.x);
  EXPECT_EQ(font_->Measure("x", 0.0f), glm::vec2(0.0f));
}

TEST_F(FontAtlasWithDejaVu, glyphs_sit_inside_their_line_and_sample_inked_texels) {
  const auto quads = font_->Layout("Hé!", {100.0f, 50.0f}, 30.0f);
  // The é takes two bytes in UTF-8 but must give one quad, so three characters make three quads.
  ASSERT_EQ(quads.size(), 3u);
  const float width = font_->Measure("Hé!", 30.0f).x;
  for (const auto& q : quads) {
    EXPECT_GE(q.min.x, 100.0f - 2.0f);
    EXPECT_LE(q.max.x, 100.0f + width + 2.0f);
    // The given point is the top left of the line: at size 30 the line runs from y = 50 to 80. The
    // 2 pixels of slack let a glyph reach slightly over the edge.
    EXPECT_GE(q.min.y, 50.0f - 2.0f);
    EXPECT_LE(q.max.y, 80.0f + 2.0f);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
  }
  // Some coverage under the H's quad: the atlas really holds the glyph.
  const auto& px = font_->Pixels();
  const auto& h = quads[0];
  int inked = 0;
  // Walks the quad one texel at a time in both directions, as one texel is 1 / kAtlasSize in uv.
  for (float v = h.uvMin.y; v < h.uvMax.y; v += 1.0f / FontAtlas::kAtlasSize) {
    for (float u = h.uvMin.x; u < h.uvMax.x; u += 1.0f / FontAtlas::kAtlasSize) {
      // The atlas holds one byte of coverage per texel, row after row, so the index is row × width
      // + column. A texel counts as inked above half coverage.
      inked += px[static_cast<std::size_t>(v * FontAtlas::kAtlasSize) * FontAtlas::kAtlasSize +
                  static_cast<std::size_t>(u * FontAtlas::kAtlasSize)] > 128;
    }
  }
  EXPECT_GT(inked, 20);
}

TEST_F(FontAtlasWithDejaVu, spaces_advance_without_drawing_and_the_white_block_is_solid) {
  // Three characters but two quads: the space only moves the next glyph along.
  EXPECT_EQ(font_->Layout("a b", {0, 0}, 20.0f).size(), 2u);
  const glm::vec2 w = font_->WhiteUv();
  // Scaling the uv by the atlas size gives back the texel it points at, which must have full
  // coverage.
  const auto x = static_cast<std::size_t>(w.x * FontAtlas::kAtlasSize);
  const auto y = static_cast<std::size_t>(w.y * FontAtlas::kAtlasSize);
  EXPECT_EQ(font_->Pixels()[y * FontAtlas::kAtlasSize + x], 255);
}

// Bytes that are no usable font, with a part of the reason expected.
struct BadFont {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};
// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the bytes of the font.
void PrintTo(const BadFont& c, std::ostream* os) { *os << c.name; }

class RefusedFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(RefusedFont, is_refused_with_a_reason) {
  std::string error;
  EXPECT_EQ(FontAtlas::FromBytes(GetParam().bytes, error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The first `bytes` bytes of the shipped font. The min keeps resize from padding a shorter font
// with zeros.
std::vector<std::uint8_t> CutTo(std::size_t bytes) {
  std::vector<std::uint8_t> font = ShippedFontBytes();
  font.resize(std::min(bytes, font.size()));
  return font;
}

// The too_large case is one byte over the limit and all zeros, so it is no font either. Expecting
// "at most" shows that the size is judged before the format.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFont,
    ::testing::Values(BadFont{"empty", {}, "not a TrueType or OpenType font"},
                      BadFont{"text", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, "not a TrueType"},
                      BadFont{"header_only", CutTo(12), "not a TrueType"},
                      BadFont{"cut_inside_the_table_list", CutTo(200), "not a TrueType"},
                      BadFont{"too_large", std::vector<std::uint8_t>(FontAtlas::kMaxFontBytes + 1, 0), "at most"}),
    [](const auto& row) { return std::string(row.param.name); });

// Whatever is left of a damaged font, baking it ends with an atlas or a reason, never a crash.
TEST(FontAtlas, truncated_and_mutated_fonts_give_an_atlas_or_a_reason) {
  const std::vector<std::uint8_t> font = ShippedFontBytes();
  // Keeps the cuts meaningful and every offset up to 4096 inside the font.
  ASSERT_GT(font.size(), 100000u);
  std::vector<std::vector<std::uint8_t>> damaged;
  for (std::size_t cut : {font.size() / 64, font.size() / 8, font.size() / 2, font.size() - 1}) {
    damaged.emplace_back(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  // The fixed seed gives the same sequence of numbers on each run, so a font that fails can be
  // made again.
  std::mt19937 random(14);
  for (int i = 0; i < 24; ++i) {
    std::vector<std::uint8_t> copy = font;
    // Damage where it hurts most: the table directory and the tables near the front.
    for (int flip = 0; flip < 8; ++flip) {
      // Both ends are included, so offsets 0 to 4096 can be hit. The same offset may come up
      // twice, and the new byte may equal the old one.
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, 4096)(random);
      copy[at] = static_cast<std::uint8_t>(random());
    }
    damaged.push_back(std::move(copy));
  }
  for (const auto& bytes : damaged) {
    std::string error;
    const auto atlas = FontAtlas::FromBytes(bytes, error);
    // Which of the two outcomes a damaged font gets is left open. Only the halves must match: no
    // atlas means a reason, and an atlas means a full-sized picture.
    if (!atlas) {
      EXPECT_FALSE(error.empty());
    } else {
      EXPECT_EQ(atlas->Pixels().size(), static_cast<std::size_t>(FontAtlas::kAtlasSize) * FontAtlas::kAtlasSize);
    }
  }
}

class FontFolder : public ::testing::Test {
 protected:
  void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    // Pointer and length are passed together because font data contains zero bytes, which would
    // end a plain C string early.
    content_.Write(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  std::unique_ptr<FontAtlas> Load(engine::ContentErrors& problems) const {
    return FontAtlas::LoadFolder(engine::ContentFolder(content_.Root()), "fonts", problems);
  }
  contenttest::TempContent content_;
};

TEST_F(FontFolder, the_first_font_by_name_is_the_one_read) {
  // The font that sorts first is damaged and the second is good. LoadFolder must report A.ttf and
  // give up, not fall back to B.ttf.
  Write("fonts/A.ttf", CutTo(200));
  Write("fonts/B.ttf", ShippedFontBytes());
  engine::ContentErrors problems;
  EXPECT_EQ(Load(problems), nullptr);
  ASSERT_EQ(problems.Count(), 1u) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("fonts/A.ttf: not a TrueType or OpenType font")) << problems.ToString();

  fs::remove(content_.Path("fonts/A.ttf"));
  // A new list, since `problems` still holds the complaint about A.ttf.
  engine::ContentErrors none;
  EXPECT_NE(Load(none), nullptr) << none.ToString();
  EXPECT_TRUE(none.Empty()) << none.ToString();
}

TEST_F(FontFolder, a_font_that_links_outside_the_content_folder_is_not_followed) {
  // The process id keeps test processes that run at the same time from sharing the file.
  const fs::path outside = fs::temp_directory_path() / ("haystack-outside-" + std::to_string(::getpid()) + ".ttf");
  {
    // The link's target is a complete, good font, so only its place outside the folder can be the
    // reason for the refusal.
    const std::vector<std::uint8_t> bytes = ShippedFontBytes();
    std::ofstream out(outside, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Nothing was written into the temporary folder yet, so the link's parent has to be made first.
  fs::create_directories(content_.Path("fonts"));
  fs::create_symlink(outside, content_.Path("fonts/Linked.ttf"));
  engine::ContentErrors problems;
  EXPECT_EQ(Load(problems), nullptr);
  fs::remove(outside);
  EXPECT_TRUE(problems.Mentions("fonts/Linked.ttf")) << problems.ToString();
  EXPECT_TRUE(problems.Mentions("outside the content folder")) << problems.ToString();
}

TEST_F(FontFolder, a_folder_without_a_font_says_so_and_never_looks_elsewhere) {
  Write("fonts/readme.txt", {'h', 'i'});
  engine::ContentErrors problems;
  EXPECT_EQ(Load(problems), nullptr);
  EXPECT_TRUE(problems.Mentions("fonts: holds no .ttf or .otf font")) << problems.ToString();
}

struct Utf8Case {
  const char* name;
  std::string text;
  std::u32string expected;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

// Copies the decoded code points into a u32string so that both sides compare as one value.
TEST_P(Utf8Decoding, decodes_well_formed_text_and_marks_broken_bytes) {
  const auto decoded = FontAtlas::DecodeUtf8(GetParam().text);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().expected);
}

// Each broken byte becomes one question mark, and decoding goes on with the very next byte: in
// \xC3(x the lead byte is marked, and the bracket after it is kept. For a good pair, C3 A9 gives 3
// × 64 + 41 = 233, which is U+00E9.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"ascii", "Hi 5", U"Hi 5"},
                                           Utf8Case{"two_bytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"three_bytes", "\xE2\x82\xAC", U"\u20AC"},
                                           Utf8Case{"four_bytes", "\xF0\x9F\x90\x94", U"\U0001F414"},
                                           Utf8Case{"truncated_at_end", "ab\xC3", U"ab?"},
                                           Utf8Case{"bad_continuation", "\xC3(x", U"?(x"},
                                           Utf8Case{"stray_continuation", "\x80z", U"?z"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
