/*
 * Plays a clip through the shared AudioService and remembers one voice id, which Stop, IsPlaying
 * and a repeated Play act on. Enabling may start it; disabling stops it.
 */
#include "engine/present/AudioSource.h"

#include "engine/Engine.h"
#include "engine/present/AudioService.h"

namespace engine {

void AudioSource::Play() {
  auto& audio = engine().GetService<AudioService>();
  if (voice_ != kNoVoice) {
    audio.Stop(voice_);
  }
  // A muted source still starts a voice, at volume 0, so its timing is unchanged.
  voice_ = audio.Play(clip, pitch, mute ? 0.0f : volume, loop);
}

void AudioSource::Stop() {
  if (voice_ != kNoVoice) {
    engine().GetService<AudioService>().Stop(voice_);
    voice_ = kNoVoice;
  }
}

bool AudioSource::IsPlaying() const {
  return voice_ != kNoVoice && engine().GetService<AudioService>().IsPlaying(voice_);
}

// The id goes only to the caller, so Stop and OnDisable do not end a one-shot.
AudioVoiceId AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  return engine().GetService<AudioService>().Play(clipName, pitch,
                                                  mute ? 0.0f : volume * volumeScale, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake) {
    Play();
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
