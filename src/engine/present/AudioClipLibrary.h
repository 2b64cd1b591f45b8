#pragma once
// AudioClipLibrary: every sound of the game by name. Content ships its sounds as WAV files
// (sounds/cash.wav is the clip "cash") or lists clips known by their length only
// ({"clips": [{"name": "audio_get", "length": 0.3}, ...]}); audio sources and sound hooks
// then refer to them by name.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/present/AudioClip.h"

namespace engine {

class AudioClipLibrary {
 public:
  // False when the name is empty or taken, or the length is not above 0.
  bool Add(AudioClip clip);
  // Adds every clip of a content file, or none: the error names the file and JSON path.
  [[nodiscard]] std::optional<std::string> AddFromJson(std::string_view text,
                                                       std::string_view source);

  // Adds the clip `name` read from a WAV file's bytes; the error names `source` and says
  // what is wrong with the file.
  [[nodiscard]] std::optional<std::string> AddFromWav(std::string_view name, std::string_view bytes,
                                                      std::string_view source);

  [[nodiscard]] const AudioClip* Find(std::string_view name) const;
  [[nodiscard]] std::size_t Size() const { return clips_.size(); }

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace engine
