/*
 * Bakes a real font into an atlas once and checks what drawing text needs from it: measured sizes,
 * quads that stay inside their line, and inked texels where their texture coordinates point.
 * Loading is also tried on missing, junk and empty input, which must give null and an error naming
 * the file. The UTF-8 decoder is checked without any font, through a table of byte strings.
 */
#include "app/window/FontAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::FontAtlas;

// The fixture's tests need this file installed at this path; without it the suite setup fails.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlasWithDejaVu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // The static raw pointer takes ownership here, so TearDownTestSuite has to delete it.
    font_ = FontAtlas::Load(kFont, error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  static FontAtlas* font_;  // baked once: baking takes a moment
};
FontAtlas* FontAtlasWithDejaVu::font_ = nullptr;

TEST_F(FontAtlasWithDejaVu, text_measures_in_proportion_to_its_size_and_length) {
  const glm::vec2 small = font_->Measure("Eggs 12", 20.0f);
  const glm::vec2 large = font_->Measure("Eggs 12", 40.0f);
  EXPECT_GT(small.x, 20.0f);
  EXPECT_NEAR(large.x, 2.0f * small.x, 0.01f);
  EXPECT_FLOAT_EQ(large.y, 40.0f);
  EXPECT_GT(font_->Measure("Eggs 120", 20.0f).x, small.x);
  // Height otherwise equals the size, so size zero must bring both width and height to zero.
  EXPECT_EQ(font_->Measure("x", 0.0f), glm::vec2(0.0f));
}

TEST_F(FontAtlasWithDejaVu, glyphs_sit_inside_their_line_and_sample_inked_texels) {
  const auto quads = font_->Layout("Hé!", {100.0f, 50.0f}, 30.0f);
  // The é takes two bytes in UTF-8 but is one character, so three quads and not four.
  ASSERT_EQ(quads.size(), 3u);
  const float width = font_->Measure("Hé!", 30.0f).x;
  for (const auto& q : quads) {
    EXPECT_GE(q.min.x, 100.0f - 2.0f);
    EXPECT_LE(q.max.x, 100.0f + width + 2.0f);
    EXPECT_GE(q.min.y, 50.0f - 2.0f);
    // The line starts at y 50 and is 30 high, so it ends at 80; 2 units of overhang are allowed on
    // each side.
    EXPECT_LE(q.max.y, 80.0f + 2.0f);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
  }
  // Some coverage under the H's quad: the atlas really holds the glyph.
  const auto& px = font_->Pixels();
  const auto& h = quads[0];
  int inked = 0;
  for (float v = h.uvMin.y; v < h.uvMax.y; v += 1.0f / FontAtlas::kAtlasSize) {
    for (float u = h.uvMin.x; u < h.uvMax.x; u += 1.0f / FontAtlas::kAtlasSize) {
      // Texels lie row by row, so the index is row * kAtlasSize + column. The row is truncated to
      // a whole number before it is multiplied; a fraction left in it would shift the column.
      inked += px[static_cast<std::size_t>(v * FontAtlas::kAtlasSize) * FontAtlas::kAtlasSize +
                  static_cast<std::size_t>(u * FontAtlas::kAtlasSize)] > 128;
    }
  }
  EXPECT_GT(inked, 20);
}

TEST_F(FontAtlasWithDejaVu, spaces_advance_without_drawing_and_the_white_block_is_solid) {
  EXPECT_EQ(font_->Layout("a b", {0, 0}, 20.0f).size(), 2u);
  const glm::vec2 w = font_->WhiteUv();
  const auto x = static_cast<std::size_t>(w.x * FontAtlas::kAtlasSize);
  const auto y = static_cast<std::size_t>(w.y * FontAtlas::kAtlasSize);
  EXPECT_EQ(font_->Pixels()[y * FontAtlas::kAtlasSize + x], 255);
}

TEST(FontAtlas, unusable_font_files_are_refused_with_the_file_named) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load("/nonexistent/Font.ttf", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;

  // Emptied so that text left by the previous call cannot satisfy the next check.
  error.clear();
  EXPECT_EQ(FontAtlas::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, "junk.ttf", error),
            nullptr);
  EXPECT_NE(error.find("junk.ttf: not a TrueType"), std::string::npos) << error;

  error.clear();
  EXPECT_EQ(FontAtlas::FromBytes({}, "empty.ttf", error), nullptr);
  EXPECT_NE(error.find("empty.ttf"), std::string::npos) << error;
}

struct Utf8Case {
  const char* name;
  std::string text;
  std::u32string expected;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, decodes_well_formed_text_and_marks_broken_bytes) {
  const auto decoded = FontAtlas::DecodeUtf8(GetParam().text);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().expected);
}

// The euro sign shows the joining of bits: E2 82 AC gives 2, 02 and 2C, which make 20AC. A broken
// byte costs one question mark and decoding resumes right after it: in C3 ( x the bracket cannot
// continue C3, so only C3 is replaced and the bracket is kept.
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
