/*
 * Fills a name-keyed map of clips from single clips, JSON lists or WAV bytes, and looks them up by
 * name. Both readers check their input first and reach the map through Add, so input they reject
 * leaves it as it was. Errors come back as text prefixed with the source, and an empty optional
 * means success.
 */
#include "engine/present/AudioClipLibrary.h"

#include <cmath>
#include <vector>

#include "engine/anim/JsonCursor.h"
#include "engine/present/WavReader.h"

namespace engine {

bool AudioClipLibrary::Add(AudioClip clip) {
  // Written as a negated comparison with isfinite so that NaN and infinite lengths are refused
  // along with zero and negative ones.
  if (clip.name.empty() || !(std::isfinite(clip.length) && clip.length > 0.0f) ||
      clips_.contains(clip.name)) {
    return false;
  }
  // The key is copied out first because the same emplace call moves the clip, name included.
  std::string name = clip.name;
  clips_.emplace(std::move(name), std::move(clip));
  return true;
}

std::optional<std::string> AudioClipLibrary::AddFromJson(std::string_view text,
                                                         std::string_view source) {
  // Clips gather here until the whole list has parsed; an error in the third entry therefore adds
  // none of the first two.
  std::vector<AudioClip> read;
  try {
    nlohmann::json json = ParseContentJson(text);
    JsonCursor root(json, "");
    root.ExpectObject({"clips"});
    for (const auto& c : root.Field("clips").Items()) {
      c.ExpectObject({"name", "length"});
      AudioClip clip;
      clip.name = c.Field("name").NonEmptyString();
      auto length = c.Field("length");
      double seconds = length.Number();
      if (!(seconds > 0.0) || seconds > 1.0e6) {
        length.Fail("expected a length above 0 seconds");
      }
      clip.length = static_cast<float>(seconds);
      bool duplicate = clips_.contains(clip.name);
      // The library does not hold this list's clips yet, so repeats within the list need their own
      // search.
      for (const auto& r : read) {
        duplicate = duplicate || r.name == clip.name;
      }
      if (duplicate) {
        c.Field("name").Fail("a second clip named \"" + clip.name + "\"");
      }
      read.push_back(std::move(clip));
    }
  } catch (const ContentError& e) {
    return std::string(source) + ": " + e.what();
  }
  for (auto& clip : read) {
    Add(std::move(clip));
  }
  return std::nullopt;
}

std::optional<std::string> AudioClipLibrary::AddFromWav(std::string_view name, std::string_view bytes,
                                                        std::string_view source) {
  const auto fail = [&](const std::string& why) { return std::string(source) + ": " + why; };
  if (name.empty()) return fail("a sound needs a file name");
  if (clips_.contains(name)) return fail("a second clip named \"" + std::string(name) + "\"");
  std::string why;
  auto samples = ReadWav(bytes, why);
  if (!samples) return fail(why);
  AudioClip clip;
  clip.name = std::string(name);
  // Frames divided by rate gives seconds: 22050 frames at 44100 a second last 0.5. This must come
  // before the next line, which moves the samples away.
  clip.length = static_cast<float>(static_cast<double>(samples->frames.size()) / samples->rate);
  clip.samples = std::make_shared<const AudioSamples>(std::move(*samples));
  Add(std::move(clip));
  return std::nullopt;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
