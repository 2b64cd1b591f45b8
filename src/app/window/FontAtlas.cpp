/*
 * Bakes a font into a square one-channel atlas and lays text out as textured quads over it. Load
 * reads a font file into memory and passes the bytes to FromBytes, which packs two character
 * ranges, adds a white block and stores the metrics in baked pixels. Layout and Measure then
 * decode UTF-8, look up each character and scale those metrics to the asked height, so both agree
 * on a text's width. The font bytes are needed only while baking.
 */
#include "app/window/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace app {

namespace {
// Rows at the bottom of the atlas withheld from the glyph packer; the white block in them is as
// wide as it is high, 4 by 4 texels.
constexpr int kWhiteRows = 4;
// The baked ranges are 32 to 126 and 160 to 255, so the control codes between them have no glyph.
constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
constexpr int kLatinCount = 96;
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "font " + file.string() + ": cannot be opened";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), file.string(), error);
}

std::unique_ptr<FontAtlas> FontAtlas::FromBytes(std::vector<std::uint8_t> bytes, std::string_view name,
                                                std::string& error) {
  // stb_truetype trusts the tables it is given, so reject anything without a font header.
  if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0) {
    error = "font " + std::string(name) + ": not a TrueType or OpenType font";
    return nullptr;
  }
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
    error = "font " + std::string(name) + ": its tables could not be read";
    return nullptr;
  }
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  const int packHeight = kAtlasSize - kWhiteRows;
  std::vector<stbtt_packedchar> ascii(kAsciiCount);
  std::vector<stbtt_packedchar> latin(kLatinCount);
  stbtt_pack_context pack;
  // The packer is told of a shortened atlas, so no glyph can land in the white rows. One texel of
  // padding keeps linear filtering from picking up a neighbouring glyph.
  if (stbtt_PackBegin(&pack, atlas->pixels_.data(), kAtlasSize, packHeight, kAtlasSize, 1, nullptr) == 0) {
    error = "font " + std::string(name) + ": could not start baking";
    return nullptr;
  }
  // Glyphs are rasterised at twice the size in both directions; stbtt_GetPackedQuad divides that
  // out again, so the stored offsets stay in baked pixels.
  stbtt_PackSetOversampling(&pack, 2, 2);
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = kBakedPixels;
  ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1].font_size = kBakedPixels;
  ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = latin.data();
  const int packed = stbtt_PackFontRanges(&pack, bytes.data(), 0, ranges, 2);
  stbtt_PackEnd(&pack);
  if (packed == 0) {
    error = "font " + std::string(name) + ": its glyphs did not fit the atlas";
    return nullptr;
  }
  for (int y = packHeight; y < kAtlasSize; ++y) {
    for (int x = 0; x < kWhiteRows; ++x) atlas->pixels_[static_cast<std::size_t>(y) * kAtlasSize + x] = 255;
  }
  // The middle of the block, 2 texels in from its left and top, so a linearly filtered sample
  // blends only white texels.
  atlas->whiteUv_ = glm::vec2(kWhiteRows * 0.5f, packHeight + kWhiteRows * 0.5f) / float(kAtlasSize);

  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // descent is negative below the baseline, so subtracting it adds the part under the line.
  atlas->lineHeight_ = static_cast<float>(ascent - descent) * scale;

  auto convert = [&](const std::vector<stbtt_packedchar>& chars, std::vector<Glyph>& out) {
    out.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
      // The pen restarts at zero for each glyph, so the quad is relative to a point on the
      // baseline, with negative y above it.
      float x = 0.0f;
      float y = 0.0f;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(chars.data(), kAtlasSize, kAtlasSize, static_cast<int>(i), &x, &y, &q, 0);
      out[i] = Glyph{{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, chars[i].xadvance, true};
    }
  };
  convert(ascii, atlas->ascii_);
  convert(latin, atlas->latin1_);
  return atlas;
}

// Returns a glyph for any character: those outside both ranges get the question mark's, so callers
// need no null check.
const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return &ascii_[c - kAsciiFirst];
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return &latin1_[c - kLatinFirst];
  return &ascii_['?' - kAsciiFirst];
}

// Places one line of text whose height from ascent to descent is `pixels`. With a baked line
// height of 40 and an ascent of 30, asking for 20 gives a scale of 0.5 and a baseline 15 below
// topLeft. A line feed does not break the line; it has no glyph and shows as a question mark.
std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, glm::vec2 topLeft, float pixels) const {
  std::vector<GlyphQuad> quads;
  if (lineHeight_ <= 0.0f || !(pixels > 0.0f)) return quads;
  const float s = pixels / lineHeight_;
  glm::vec2 pen(topLeft.x, topLeft.y + ascent_ * s);
  for (char32_t c : DecodeUtf8(utf8)) {
    const Glyph* g = Find(c);
    // A space has nothing to draw but still moves the pen.
    if (c != U' ') {
      quads.push_back({pen + g->offsetMin * s, pen + g->offsetMax * s, g->uvMin, g->uvMax});
    }
    pen.x += g->advance * s;
  }
  return quads;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float pixels) const {
  if (lineHeight_ <= 0.0f || !(pixels > 0.0f)) return glm::vec2(0.0f);
  const float s = pixels / lineHeight_;
  float width = 0.0f;
  for (char32_t c : DecodeUtf8(utf8)) width += Find(c)->advance * s;
  return {width, pixels};
}

// Turns bytes into code points, reading the sequence length from the lead byte's high bits. C3 A9
// has one extra byte: 3 shifted left by 6, plus 0x29, gives 233.
std::vector<char32_t> FontAtlas::DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The last byte of the sequence must lie inside the text, or the loop would read past its end.
    bool ok = i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(U'?');
      // Skip just the lead byte, so a valid character right after a broken sequence is still
      // found. E2 82 at the end of a text gives two question marks.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace app
