// The window's sound: the default output device opened through SDL, fed by a SampleMixer
// in the device's callback. Opening fails cleanly (one line, no back end) where there is no
// audio device, as under a virtual display in CI; the game then plays silent.
//
//   engine.GetService<engine::AudioService>().SetBackend(SdlAudioBackend::Open(err));
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/present/AudioBackend.h"
#include "engine/present/SampleMixer.h"

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // Null after one line on `err` when no device could be opened.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open(std::ostream& err);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Start(engine::AudioVoiceId voice, const engine::AudioClip& clip, float pitch, float volume,
             bool loop) override;
  void Stop(engine::AudioVoiceId voice) override;
  void SetVolume(engine::AudioVoiceId voice, float volume) override;

 private:
  SdlAudioBackend(std::uint32_t device, int rate);
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_;  // SDL_AudioDeviceID, closed in the destructor
  engine::SampleMixer mixer_;
};

}  // namespace app
