// One font baked into an 8-bit coverage texture (printable ASCII and Latin-1) with the
// metrics to lay out a line of UTF-8 text at any pixel size. Baked once on the CPU at a large
// size and scaled down when drawn. The atlas also holds a solid white block so untextured
// interface shapes share its texture and batch with text.
//
// A font is content like any other and may be damaged or hostile: it is read through the
// content folder (size capped, never outside it) and rasterised with FreeType, so a bad file
// gives a message naming it, never a crash.
//
//   engine::ContentErrors problems;
//   auto font = FontAtlas::LoadFolder(engine::ContentFolder("content"), "fonts", problems);
//   if (!font) log(problems.ToString());
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFolder.h"

namespace app {

struct GlyphQuad {
  glm::vec2 min{0.0f};  // pixels, y down
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakedPixels = 48.0f;
  // Far above any interface font (the shipped one is under 1 MB).
  static constexpr std::size_t kMaxFontBytes = 16u * 1024u * 1024u;

  // The font files a folder is read for.
  static constexpr std::array<std::string_view, 2> kFontExtensions = {".ttf", ".otf"};

  // The first font file (.ttf, .otf, by name) in `folder` of the content; null, with the
  // problem under the file's name in `problems`, when there is none or it cannot be used.
  [[nodiscard]] static std::unique_ptr<FontAtlas> LoadFolder(const engine::ContentFolder& content,
                                                             std::string_view folder, engine::ContentErrors& problems);
  // Bakes a font file's bytes; null with `error` saying why not (the caller names the file).
  [[nodiscard]] static std::unique_ptr<FontAtlas> FromBytes(std::span<const std::uint8_t> bytes, std::string& error);

  // Glyph quads for one line whose top-left is `topLeft`, `pixels` tall (ascent + descent).
  [[nodiscard]] std::vector<GlyphQuad> Layout(std::string_view utf8, glm::vec2 topLeft, float pixels) const;
  [[nodiscard]] glm::vec2 Measure(std::string_view utf8, float pixels) const;

  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  [[nodiscard]] glm::vec2 WhiteUv() const { return whiteUv_; }

  // Codepoints of a UTF-8 string; malformed bytes read as '?'.
  [[nodiscard]] static std::vector<char32_t> DecodeUtf8(std::string_view utf8);

 private:
  struct Glyph {
    glm::vec2 offsetMin{0.0f};  // at baked size, from the pen on the baseline
    glm::vec2 offsetMax{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;
  };
  class Baker;
  [[nodiscard]] const Glyph* Find(char32_t codepoint) const;

  std::vector<std::uint8_t> pixels_;
  std::vector<Glyph> ascii_;   // 32..126
  std::vector<Glyph> latin1_;  // 160..255
  float ascent_ = 0.0f;        // baked pixels above the baseline
  float lineHeight_ = 0.0f;    // ascent + descent at baked size
  glm::vec2 whiteUv_{0.0f};
};

}  // namespace app
