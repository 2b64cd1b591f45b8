/*
 * Keeps a log of audio calls that can be queried afterwards. Clip names are copied into the log,
 * so entries do not depend on the clip living on.
 */
#include "engine/present/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

void RecordingAudioBackend::Start(AudioVoiceId voice, const AudioClip& clip, float pitch,
                                  float volume, bool loop) {
  plays_.push_back({voice, clip.name, pitch, volume, loop});
}

void RecordingAudioBackend::SetVolume(AudioVoiceId voice, float volume) {
  for (auto& p : plays_) {
    // Overwrites the logged volume, so Plays shows the latest value rather than the starting one.
    if (p.voice == voice) {
      p.volume = volume;
    }
  }
}

int RecordingAudioBackend::Count(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const Started& s) { return s.clip == clip; }));
}

void RecordingAudioBackend::Clear() {
  plays_.clear();
  stopped_.clear();
}

}  // namespace engine
