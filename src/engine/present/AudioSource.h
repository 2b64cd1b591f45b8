#pragma once
// AudioSource: a component that plays clips from the AudioService's library at its own
// pitch and volume. One voice at a time for Play (playing again restarts); PlayOneShot
// layers extra voices that the source does not track. Disabling the source or its object
// stops its voice.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/present/AudioBackend.h"

namespace engine {

class AudioSource final : public Component {
  HAYSTACK_COMPONENT(AudioSource)

 public:
  std::string clip;  // library name
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("pitch", &AudioSource::pitch);
    b.Field("volume", &AudioSource::volume);
    b.Field("loop", &AudioSource::loop);
    b.Field("mute", &AudioSource::mute);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Operation("Play", &AudioSource::Play);
    b.Operation("Stop", &AudioSource::Stop);
  }

  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const;
  // Plays a clip once over whatever plays, at this source's pitch and volume x scale.
  AudioVoiceId PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioVoiceId voice_ = kNoVoice;
};

}  // namespace engine
