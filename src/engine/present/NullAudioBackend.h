#pragma once
// The headless audio back end: voices are kept and timed by the mixer, nothing is heard.

#include "engine/present/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  void Start(AudioVoiceId, const AudioClip&, float, float, bool) override {}
  void Stop(AudioVoiceId) override {}
  void SetVolume(AudioVoiceId, float) override {}
};

}  // namespace engine
