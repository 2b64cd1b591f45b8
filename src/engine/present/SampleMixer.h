#pragma once
// SampleMixer: the sound itself, for a back end that has an output device. It keeps the
// voices the AudioMixer starts and mixes them into blocks of mono output: each voice's
// samples resampled by its pitch (and the clip's rate against the output's) with linear
// steps between samples, times its volume, wrapped round when it loops, the sum held to
// [-1, 1]. A stopped voice fades out over a few milliseconds instead of clicking off; a
// voice that runs out is dropped. A clip without samples plays nothing.
//
// No locking here: the device back end calls Start/Stop/SetVolume and Mix under its own
// lock. Mix never allocates, so it is safe on the device's thread.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/present/AudioBackend.h"

namespace engine {

class SampleMixer {
 public:
  static constexpr double kStopFadeSeconds = 0.005;
  static constexpr std::size_t kMaxVoices = 64;  // the oldest gives way past this

  explicit SampleMixer(int outputRate);

  void Start(AudioVoiceId voice, const AudioClip& clip, float pitch, float volume, bool loop);
  void Stop(AudioVoiceId voice);
  void SetVolume(AudioVoiceId voice, float volume);
  // Overwrites `out` with the next frames of every voice, mixed.
  void Mix(std::span<float> out);

  [[nodiscard]] std::size_t VoiceCount() const { return voices_.size(); }
  [[nodiscard]] int OutputRate() const { return outputRate_; }

 private:
  struct Voice {
    AudioVoiceId id = kNoVoice;
    std::shared_ptr<const AudioSamples> samples;
    double position = 0.0;  // in the clip's frames
    double step = 1.0;      // clip frames per output frame
    float volume = 1.0f;
    bool loop = false;
    int fadeLeft = -1;  // output frames until a stopped voice is silent; -1 while playing
  };
  // Adds one voice into `out`; false once it has ended.
  bool MixVoice(Voice& voice, std::span<float> out) const;

  int outputRate_;
  int fadeFrames_;
  std::vector<Voice> voices_;
};

}  // namespace engine
