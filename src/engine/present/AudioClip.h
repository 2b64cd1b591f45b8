#pragma once
// AudioClip: a sound as the game knows it, a name, a length and (for a clip read from a WAV
// file) its samples. The engine only needs the length to time a voice; a back end that makes
// sound plays the samples, and a clip without them plays silent.

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono samples in [-1, 1] at a rate in frames a second; shared, never changed once read.
struct AudioSamples {
  int rate = 0;
  std::vector<float> frames;
};

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1
  std::shared_ptr<const AudioSamples> samples;  // null: a clip known by its length only
};

}  // namespace engine
