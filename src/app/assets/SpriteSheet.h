// The content's sprites (item icons, bubbles) decoded from PNG files and packed into one RGBA
// picture that the interface draws from. Content names a sprite by its file name, with or
// without ".png". A file that cannot be used is reported with its name and left out, so an
// image naming it is drawn as its plain tinted rectangle instead.
//
//   engine::ContentErrors problems;
//   SpriteSheet sheet = SpriteSheet::LoadFolder(engine::ContentFolder("content"), "sprites", problems);
//   if (const SpriteRegion* egg = sheet.Find("egg")) { ... egg->uvMin, egg->uvMax ... }
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFolder.h"

namespace app {

struct SpriteRegion {
  glm::ivec2 origin{0};  // pixels in the sheet, y down
  glm::ivec2 size{0};
  glm::vec2 uvMin{0.0f};  // texture coordinates of its top-left and bottom-right corners
  glm::vec2 uvMax{0.0f};
};

class SpriteSheet {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;
  static constexpr int kMaxSpriteSide = 1024;

  // Every .png in `folder` of the content; problems go to `problems` under each file's name.
  [[nodiscard]] static SpriteSheet LoadFolder(const engine::ContentFolder& content, std::string_view folder,
                                              engine::ContentErrors& problems);

  // Decodes one PNG and packs it under `fileName`; false with `error` saying why not.
  bool AddPng(std::string_view fileName, std::span<const std::uint8_t> bytes, std::string& error);
  // Packs raw RGBA pixels (rows top first).
  bool AddPixels(std::string_view fileName, glm::ivec2 size, std::span<const std::uint8_t> rgba, std::string& error);

  // The sprite a content name means ("egg" or "egg.png"); null when there is none.
  [[nodiscard]] const SpriteRegion* Find(std::string_view name) const;
  // True for a name whose file was found but refused (already reported when it was loaded).
  [[nodiscard]] bool WasRefused(std::string_view name) const { return refused_.contains(KeyOf(name)); }
  [[nodiscard]] bool Empty() const { return regions_.empty(); }
  [[nodiscard]] std::size_t Count() const { return regions_.size(); }

  // The packed picture, kWidth wide and Height() rows, RGBA, rows top first.
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] glm::vec4 PixelAt(glm::ivec2 p) const;

 private:
  [[nodiscard]] static std::string KeyOf(std::string_view name);
  void GrowTo(int height);
  void RefreshUvs();

  std::map<std::string, SpriteRegion, std::less<>> regions_;
  std::set<std::string, std::less<>> refused_;
  std::vector<std::uint8_t> pixels_;
  int height_ = 0;
  // The shelf being filled: sprites go left to right, a new shelf starts below the tallest.
  glm::ivec2 cursor_{0};
  int shelfHeight_ = 0;
};

}  // namespace app
