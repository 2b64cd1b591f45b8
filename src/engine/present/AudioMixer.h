#pragma once
// AudioMixer: the game's voices. Playing a clip at a pitch and volume gives a voice id; the
// mixer times each voice (a clip at pitch 2 ends in half its length) so that "is it still
// playing" has an answer headless too, and hands the sound itself to a back end. Audio runs
// on real time: a paused game (time scale 0) still finishes its sounds.
//
// Out-of-range requests are clamped, not refused: pitch to [kMinPitch, kMaxPitch] (no
// reverse play), volume to [0, 1]; a non-finite pitch reads as 1, a non-finite volume as 0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/present/AudioBackend.h"
#include "engine/present/AudioClipLibrary.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

  AudioMixer();
  explicit AudioMixer(std::unique_ptr<AudioBackend> backend);

  // Null installs the silent back end. Voices already playing keep playing on the old one's
  // clock but are not re-sent.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  [[nodiscard]] AudioClipLibrary& Clips() { return clips_; }
  [[nodiscard]] const AudioClipLibrary& Clips() const { return clips_; }

  AudioVoiceId Play(const AudioClip& clip, float pitch = 1.0f, float volume = 1.0f,
                    bool loop = false);
  // By library name; kNoVoice (and a message in LastWarning) for an unknown clip.
  AudioVoiceId Play(std::string_view clip, float pitch = 1.0f, float volume = 1.0f,
                    bool loop = false);
  void Stop(AudioVoiceId voice);
  void StopAll();
  void SetVolume(AudioVoiceId voice, float volume);

  [[nodiscard]] bool IsPlaying(AudioVoiceId voice) const;
  [[nodiscard]] std::size_t PlayingCount() const { return voices_.size(); }
  // Clip names of the voices playing, oldest first (for state dumps).
  [[nodiscard]] std::vector<std::string> PlayingClips() const;
  // Seconds left for a voice that does not loop; 0 for an ended one.
  [[nodiscard]] double Remaining(AudioVoiceId voice) const;
  [[nodiscard]] const std::string& LastWarning() const { return lastWarning_; }

  // Advances every voice by real seconds and drops the ones that ran out.
  void Update(double seconds);

 private:
  struct Voice {
    AudioVoiceId id = kNoVoice;
    std::string clip;
    double remaining = 0.0;  // seconds of real time
    bool loop = false;
  };
  [[nodiscard]] const Voice* FindVoice(AudioVoiceId id) const;

  std::unique_ptr<AudioBackend> backend_;
  AudioClipLibrary clips_;
  std::vector<Voice> voices_;
  AudioVoiceId nextId_ = 1;
  std::string lastWarning_;
};

}  // namespace engine
