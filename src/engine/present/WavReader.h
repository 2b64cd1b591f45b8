#pragma once
// Reads a WAV file's bytes into mono samples: PCM of 8, 16, 24 or 32 bits or 32-bit float,
// any channel count up to 8 (mixed down to one), at 1 to 384,000 frames a second, at most
// ten minutes long. Anything else, or a file cut short, is refused with a message saying
// what is wrong; no input can make it read past the bytes it was given.
//
//   std::string why;
//   if (auto samples = ReadWav(bytes, why)) ... else report(file + ": " + why);

#include <optional>
#include <string>
#include <string_view>

#include "engine/present/AudioClip.h"

namespace engine {

[[nodiscard]] std::optional<AudioSamples> ReadWav(std::string_view bytes, std::string& why);

}  // namespace engine
