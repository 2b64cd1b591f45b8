#pragma once
// An audio back end for tests: lists every voice started (clip, pitch, volume, loop) and
// every early stop, in order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/present/AudioBackend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Started {
    AudioVoiceId voice = kNoVoice;
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
  };

  void Start(AudioVoiceId voice, const AudioClip& clip, float pitch, float volume,
             bool loop) override;
  void Stop(AudioVoiceId voice) override { stopped_.push_back(voice); }
  void SetVolume(AudioVoiceId voice, float volume) override;

  [[nodiscard]] const std::vector<Started>& Plays() const { return plays_; }
  [[nodiscard]] const std::vector<AudioVoiceId>& Stops() const { return stopped_; }
  [[nodiscard]] int Count(std::string_view clip) const;
  void Clear();

 private:
  std::vector<Started> plays_;
  std::vector<AudioVoiceId> stopped_;
};

}  // namespace engine
