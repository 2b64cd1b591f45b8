// Feeds arbitrary bytes to the sprite reader as a content PNG: it packs a sprite or says why
// not, and never crashes, leaks or trips a sanitizer.
//   build/fuzz/fuzz/sprite_fuzz -max_total_time=20 corpus/ content/sprites/
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/assets/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  app::SpriteSheet sheet;
  std::string error;
  if (sheet.AddPng("fuzz.png", {data, size}, error)) (void)sheet.PixelAt({0, 0});
  return 0;
}
