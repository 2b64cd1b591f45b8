#pragma once
// Where sound ends up: the window front end's mixer, nothing when headless, a recorder in
// tests. The AudioMixer keeps time and decides when a voice ends; a back end only makes the
// sound it is told to.

#include <cstdint>

#include "engine/present/AudioClip.h"

namespace engine {

using AudioVoiceId = std::uint32_t;  // 0: no voice
inline constexpr AudioVoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(AudioVoiceId voice, const AudioClip& clip, float pitch, float volume,
                     bool loop) = 0;
  // Sent for voices stopped before their end; a voice that runs out ends by itself.
  virtual void Stop(AudioVoiceId voice) = 0;
  virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
};

}  // namespace engine
