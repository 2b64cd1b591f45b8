#include "app/window/SdlAudioBackend.h"

#include <SDL.h>

#include <span>

namespace app {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBlockFrames = 512;  // about 12 ms: short enough that a pick-up feels instant
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::ostream& err) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    err << "haystack: no sound (" << SDL_GetError() << "); the game plays silent\n";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlockFrames;
  want.callback = &SdlAudioBackend::Fill;
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, kRate));
  want.userdata = backend.get();
  // No changes allowed: SDL converts to whatever the device takes, so the mixer's rate holds.
  // The device opens paused and starts calling back once unpaused below.
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    err << "haystack: no sound (" << SDL_GetError() << "); the game plays silent\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int rate) : device_(device), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // The device holds its own lock while it calls us, so Start and Stop never run alongside.
  backend->mixer_.Mix({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

void SdlAudioBackend::Start(engine::AudioVoiceId voice, const engine::AudioClip& clip, float pitch, float volume,
                            bool loop) {
  SDL_LockAudioDevice(device_);
  mixer_.Start(voice, clip, pitch, volume, loop);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Stop(engine::AudioVoiceId voice) {
  SDL_LockAudioDevice(device_);
  mixer_.Stop(voice);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVolume(engine::AudioVoiceId voice, float volume) {
  SDL_LockAudioDevice(device_);
  mixer_.SetVolume(voice, volume);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace app
