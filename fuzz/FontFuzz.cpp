// Feeds arbitrary bytes to the font reader as a content font file: it bakes an atlas or says
// why not, and never crashes, leaks or trips a sanitizer.
//   build/fuzz/fuzz/font_fuzz -max_total_time=20 corpus/ content/fonts/
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/assets/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto atlas = app::FontAtlas::FromBytes({data, size}, error);
  if (atlas) (void)atlas->Layout("Eggs 12 \xC3\xA9", {0.0f, 0.0f}, 24.0f);
  return 0;
}
