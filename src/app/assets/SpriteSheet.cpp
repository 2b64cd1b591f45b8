/*
 * Decodes PNG files and packs them into one RGBA picture, keeping a region for each sprite name.
 * LoadFolder passes each file to AddPng, which checks and decodes it and hands the pixels to
 * AddPixels for placing. Sprites fill a shelf from left to right and a new shelf opens below, the
 * picture gaining rows as needed. Names pass through KeyOf both when stored and when looked up, so
 * the two sides agree on the extension.
 */
#include "app/assets/SpriteSheet.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>

namespace app {

namespace {
constexpr int kGap = 1;  // transparent pixels between sprites so filtering never bleeds
constexpr std::string_view kExtension = ".png";
// The image decoder reads many formats; sprites are PNG only, so nothing else reaches it.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Pixels from stb_image have to go back through its own free function, not delete.
struct StbFree {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};
}  // namespace

SpriteSheet SpriteSheet::LoadFolder(const engine::ContentFolder& content, std::string_view folder,
                                    engine::ContentErrors& problems) {
  SpriteSheet sheet;
  std::string why;
  const auto dir = content.Resolve(folder, why);
  std::error_code ec;
  // No sprites folder is a game without icons, not a fault: images draw as plain rectangles.
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return sheet;
  for (const std::string& file : content.ListFiles(folder, kExtension, problems)) {
    // Strips the folder and the separator after it, so "sprites/egg.png" is packed as "egg.png".
    const std::string_view name = std::string_view(file).substr(folder.size() + 1);
    const auto bytes = content.ReadText(file, problems);
    if (!bytes) {
      // Both ways of failing record the key, so WasRefused() can tell a bad file from a name that
      // has no file. The loop goes on, and one bad picture does not cost the others.
      sheet.refused_.insert(KeyOf(name));
      continue;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    std::string error;
    if (!sheet.AddPng(name, {data, bytes->size()}, error)) {
      problems.Add(file, "", error);
      sheet.refused_.insert(KeyOf(name));
    }
  }
  return sheet;
}

bool SpriteSheet::AddPng(std::string_view fileName, std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "not a readable PNG image (empty file)";
    return false;
  }
  if (bytes.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    error = "not a readable PNG image (no PNG signature)";
    return false;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // Read the header first so a huge picture is refused before it is decoded.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0) {
    error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (width > kMaxSpriteSide || height > kMaxSpriteSide) {
    error = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; sprites may be at most " +
            std::to_string(kMaxSpriteSide) + " on a side";
    return false;
  }
  const std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
  if (!pixels) {
    error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
    return false;
  }
  // The decoder was asked for four channels, so the buffer has four bytes a pixel whatever the
  // file held; channels reports the file's own count and must not be used here.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  return AddPixels(fileName, {width, height}, {pixels.get(), count}, error);
}

// Every check comes before the first change to the sheet, so a refused sprite leaves it as it was
// and a smaller one may still fit later.
bool SpriteSheet::AddPixels(std::string_view fileName, glm::ivec2 size, std::span<const std::uint8_t> rgba,
                            std::string& error) {
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxSpriteSide || size.y > kMaxSpriteSide ||
      rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u) {
    error = "has no usable pixels";
    return false;
  }
  const std::string key = KeyOf(fileName);
  if (regions_.contains(key)) {
    error = "a sprite named " + key + " is already loaded";
    return false;
  }
  glm::ivec2 at = cursor_;
  // After a 100 x 50 sprite the cursor is at x = 101. One 1000 wide would end at 1101, past 1024,
  // so it goes to x = 0, y = 0 + 50 + 1 = 51.
  if (at.x + size.x > kWidth) at = {0, cursor_.y + shelfHeight_ + kGap};
  if (at.y + size.y > kMaxHeight) {
    error = "does not fit: the sprites together take more than " + std::to_string(kWidth) + " x " +
            std::to_string(kMaxHeight) + " pixels";
    return false;
  }
  // A changed y means a new shelf was opened, whose height must not start from that of the old
  // one.
  if (at.y != cursor_.y) shelfHeight_ = 0;
  // Has to come before the copy, which writes into rows that may not exist yet.
  GrowTo(at.y + size.y);
  for (int row = 0; row < size.y; ++row) {
    const auto* from = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(size.x) * 4u;
    auto* to = pixels_.data() + (static_cast<std::size_t>(at.y + row) * kWidth + static_cast<std::size_t>(at.x)) * 4u;
    std::copy(from, from + static_cast<std::size_t>(size.x) * 4u, to);
  }
  regions_[key] = SpriteRegion{at, size, {}, {}};
  cursor_ = {at.x + size.x + kGap, at.y};
  shelfHeight_ = std::max(shelfHeight_, size.y);
  RefreshUvs();
  return true;
}

// The pointer stays good while more sprites are added, since map entries do not move; their
// texture coordinates are updated in place.
const SpriteRegion* SpriteSheet::Find(std::string_view name) const {
  const auto it = regions_.find(KeyOf(name));
  return it == regions_.end() ? nullptr : &it->second;
}

glm::vec4 SpriteSheet::PixelAt(glm::ivec2 p) const {
  // Points outside the packed rows read as transparent black.
  if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= height_) return glm::vec4(0.0f);
  const std::size_t i = (static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x)) * 4u;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

std::string SpriteSheet::KeyOf(std::string_view name) {
  // The strict comparison keeps a name that is just ".png" from becoming an empty key. Case
  // matters: "egg.PNG" is left whole.
  if (name.size() > kExtension.size() && name.substr(name.size() - kExtension.size()) == kExtension) {
    name.remove_suffix(kExtension.size());
  }
  return std::string(name);
}

void SpriteSheet::GrowTo(int height) {
  if (height <= height_) return;
  height_ = height;
  // The width is fixed, so resizing only appends transparent rows and the pixels already packed
  // keep their places.
  pixels_.resize(static_cast<std::size_t>(height_) * kWidth * 4u, 0);
}

void SpriteSheet::RefreshUvs() {
  // The sheet grows downwards, so every region's v changes when it does.
  const glm::vec2 sheet(static_cast<float>(kWidth), static_cast<float>(height_));
  // A 64-pixel-high sprite at the top ends at v = 1 while the sheet is 64 high, and at 0.5 once it
  // reaches 128.
  for (auto& [name, region] : regions_) {
    region.uvMin = glm::vec2(region.origin) / sheet;
    region.uvMax = glm::vec2(region.origin + region.size) / sheet;
  }
}

}  // namespace app
