// Feeds arbitrary bytes to the WAV reader as a content sound: it reads samples in [-1, 1]
// or says why not, and never crashes, leaks or trips a sanitizer.
//   build/fuzz/fuzz/wav_fuzz -max_total_time=20 corpus/ content/sounds/
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/present/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto samples = engine::ReadWav({reinterpret_cast<const char*>(data), size}, why);
  if (samples) {
    for (float f : samples->frames) {
      if (!(std::abs(f) <= 1.0f)) std::abort();
    }
  } else if (why.empty()) {
    std::abort();
  }
  return 0;
}
