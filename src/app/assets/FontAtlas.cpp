/*
 * Turns the bytes of one font into a single-channel texture and lays out lines of text from it.
 * FromBytes opens the font, sizes it, has Baker pack the glyphs onto shelves and then fills the
 * white block; a failure on the way drops the half-built atlas. After that the atlas is only read:
 * Layout and Measure decode the text, look up each character and scale its baked metrics to the
 * wanted height.
 */
#include "app/assets/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {
// Side of the square white block in the bottom left corner, and the number of bottom rows kept
// clear of glyphs for it.
constexpr int kWhiteRows = 4;
constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
constexpr int kLatinCount = 96;
constexpr int kPadding = 1;  // empty texels between glyphs so filtering never bleeds
// A glyph drawn larger than this many baked sizes is damage, not design: it is left blank.
constexpr float kLargestGlyph = 4.0f;

struct LibraryDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
}  // namespace

// Rasterises glyphs one by one onto shelves of the atlas, top to bottom.
class FontAtlas::Baker {
 public:
  Baker(FontAtlas& atlas, FT_Face face) : atlas_(atlas), face_(face) {}

  // False when the glyphs together do not fit above the white block.
  bool Bake(char32_t first, int count, std::vector<Glyph>& out) {
    // Entry i stands for codepoint first + i, which is what Find() indexes by. A character the
    // font lacks gets index 0, the font's own missing-glyph shape.
    out.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      if (!BakeOne(FT_Get_Char_Index(face_, first + static_cast<char32_t>(i)), out[static_cast<std::size_t>(i)])) {
        return false;
      }
    }
    return true;
  }

 private:
  // Returns false only when the atlas is full. A glyph that cannot be loaded or drawn returns true
  // and stays blank, so one bad glyph does not cost the whole font.
  bool BakeOne(FT_UInt index, Glyph& glyph) {
    // Unhinted: the hinting programs inside a font are code, and a scaled atlas gains nothing.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return true;  // blank
    const FT_GlyphSlot slot = face_->glyph;
    const float largest = kLargestGlyph * kBakedPixels;
    // The advance is 16.16 fixed point, hence 65536. It is set before the checks below so that a
    // glyph left undrawn, such as a space, still moves the pen.
    glyph.advance = std::clamp(static_cast<float>(slot->linearHoriAdvance) / 65536.0f, 0.0f, largest);
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    FT_BBox box;
    // The control box encloses the outline and is cheap to get, so an oversized glyph (over 4 * 48
    // = 192 pixels) is turned away before a bitmap is made for it. Its values are in 1/64 pixel.
    FT_Outline_Get_CBox(&slot->outline, &box);
    const auto px = [](FT_Pos v) { return static_cast<float>(v) / 64.0f; };
    if (px(box.xMax - box.xMin) > largest || px(box.yMax - box.yMin) > largest || std::abs(px(box.xMin)) > largest ||
        std::abs(px(box.yMax)) > largest) {
      return true;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    // The copy below reads width bytes from each row, top row first, so it needs one byte per
    // pixel and a positive pitch at least that wide.
    if (width == 0 || rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < width) return true;
    if (cursor_.x + width > kAtlasSize) {
      cursor_ = {0, cursor_.y + shelfHeight_ + kPadding};
      shelfHeight_ = 0;
    }
    // Glyphs may reach row 1019 at most (1024 - 4 - 1), which leaves one empty row above the white
    // block that starts at row 1020.
    if (cursor_.y + rows > kAtlasSize - kWhiteRows - kPadding) return false;
    shelfHeight_ = std::max(shelfHeight_, rows);
    for (int y = 0; y < rows; ++y) {
      const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      std::uint8_t* to = atlas_.pixels_.data() + static_cast<std::size_t>(cursor_.y + y) * kAtlasSize +
                         static_cast<std::size_t>(cursor_.x);
      std::copy(from, from + width, to);
    }
    // FreeType measures bitmap_top upwards from the baseline while offsets here grow downwards,
    // hence the minus. With a top of 30 and 40 rows the glyph spans -30 to 10, so 10 pixels hang
    // below the baseline.
    const glm::vec2 topLeft(static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top));
    glyph.offsetMin = topLeft;
    glyph.offsetMax = topLeft + glm::vec2(width, rows);
    glyph.uvMin = glm::vec2(cursor_) / float(kAtlasSize);
    glyph.uvMax = glm::vec2(cursor_ + glm::ivec2(width, rows)) / float(kAtlasSize);
    cursor_.x += width + kPadding;
    return true;
  }

  FontAtlas& atlas_;
  FT_Face face_;
  glm::ivec2 cursor_{0};
  int shelfHeight_ = 0;
};

std::unique_ptr<FontAtlas> FontAtlas::LoadFolder(const engine::ContentFolder& content, std::string_view folder,
                                                 engine::ContentErrors& problems) {
  std::vector<std::string> files;
  for (std::string_view extension : kFontExtensions) {
    for (std::string& file : content.ListFiles(folder, extension, problems)) files.push_back(std::move(file));
  }
  if (files.empty()) {
    if (problems.Empty()) problems.Add(std::string(folder), "", "holds no .ttf or .otf font");
    return nullptr;
  }
  // Sorted across both extensions, so "a.otf" wins over "b.ttf". Only the first file is tried; if
  // it is bad, the next one is not used in its place.
  std::sort(files.begin(), files.end());
  const std::string& file = files.front();
  const auto bytes = content.ReadText(file, problems);
  if (!bytes) return nullptr;
  std::string error;
  auto atlas = FromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, error);
  if (!atlas) problems.Add(file, "", error);
  return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::FromBytes(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "not a TrueType or OpenType font (empty file)";
    return nullptr;
  }
  if (bytes.size() > kMaxFontBytes) {
    error = "is " + std::to_string(bytes.size()) + " bytes; fonts may be at most " + std::to_string(kMaxFontBytes);
    return nullptr;
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    error = "cannot be read: the font rasteriser did not start";
    return nullptr;
  }
  const std::unique_ptr<FT_LibraryRec_, LibraryDone> library(rawLibrary);
  FT_Face rawFace = nullptr;
  // FreeType reads from these bytes without copying them, so they must outlive the face. The face
  // is gone by the time this function returns; the atlas keeps only pixels and metrics.
  if (FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &rawFace) != 0) {
    error = "not a TrueType or OpenType font";
    return nullptr;
  }
  // Declared after the library so that it is destroyed first; closing the library frees its faces,
  // and a later FT_Done_Face would touch freed memory.
  const std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);
  if (!FT_IS_SCALABLE(face.get())) {
    error = "is a bitmap font; only outline (TrueType or OpenType) fonts scale";
    return nullptr;
  }
  // Sized so ascent + descent is the baked height, as Layout() expects.
  FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, static_cast<FT_Long>(kBakedPixels * 64.0f), 0, 0};
  if (FT_Request_Size(face.get(), &request) != 0) {
    error = "its size tables could not be read";
    return nullptr;
  }
  const FT_Fixed yScale = face->size->metrics.y_scale;
  const float ascent = static_cast<float>(FT_MulFix(face->ascender, yScale)) / 64.0f;
  // The descender is normally negative, so subtracting it adds its depth: 38 - (-10) gives a line
  // height of 48.
  const float descent = static_cast<float>(FT_MulFix(face->descender, yScale)) / 64.0f;
  if (!(ascent - descent > 0.0f) || ascent - descent > kLargestGlyph * kBakedPixels) {
    error = "its line height could not be read";
    return nullptr;
  }

  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  atlas->ascent_ = ascent;
  atlas->lineHeight_ = ascent - descent;
  Baker baker(*atlas, face.get());
  if (!baker.Bake(kAsciiFirst, kAsciiCount, atlas->ascii_) || !baker.Bake(kLatinFirst, kLatinCount, atlas->latin1_)) {
    error = "its glyphs did not fit the atlas";
    return nullptr;
  }
  const int packHeight = kAtlasSize - kWhiteRows;
  for (int y = packHeight; y < kAtlasSize; ++y) {
    for (int x = 0; x < kWhiteRows; ++x) atlas->pixels_[static_cast<std::size_t>(y) * kAtlasSize + x] = 255;
  }
  // The middle of the block, (2, 1022) in texels, so a filtered sample there blends white texels
  // only.
  atlas->whiteUv_ = glm::vec2(kWhiteRows * 0.5f, packHeight + kWhiteRows * 0.5f) / float(kAtlasSize);
  return atlas;
}

// Never returns null: a codepoint outside both ranges, such as 127 to 159 or anything above 255,
// is shown as '?'. Needs a baked atlas, since the tables are empty before that.
const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return &ascii_[c - kAsciiFirst];
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return &latin1_[c - kLatinFirst];
  return &ascii_['?' - kAsciiFirst];
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, glm::vec2 topLeft, float pixels) const {
  std::vector<GlyphQuad> quads;
  if (lineHeight_ <= 0.0f || !(pixels > 0.0f)) return quads;
  const float s = pixels / lineHeight_;
  // The pen runs along the baseline, one scaled ascent below the top of the line. With a line
  // height of 48, text 24 pixels tall has a scale of 0.5.
  glm::vec2 pen(topLeft.x, topLeft.y + ascent_ * s);
  for (char32_t c : DecodeUtf8(utf8)) {
    const Glyph* g = Find(c);
    // A space adds no quad but still advances the pen, so the result can hold fewer quads than the
    // text has characters.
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
  // Adds up the same scaled advances as Layout(), so the width is how far its pen travels, not the
  // extent of the inked pixels.
  for (char32_t c : DecodeUtf8(utf8)) width += Find(c)->advance * s;
  return {width, pixels};
}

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
      // The lead byte's low bits start the value and each continuation byte adds six more: C3 A9
      // gives 3, then (3 << 6) | 0x29 = E9.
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
    // The sequence's last byte sits at i + extra, so a string cut off in mid-character fails here
    // before anything past its end is read.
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
      // Skips the lead byte alone, so the bytes after it are read afresh: C3 followed by 'A' gives
      // '?' and then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace app
