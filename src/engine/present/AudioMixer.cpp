/*
 * Tracks playing voices in a list and forwards starts, stops and volume changes to a back end.
 * Play turns a clip's length into real seconds left, Update counts that down and drops finished
 * voices, and the queries read the same list. The back end pointer is never null, since a null one
 * is replaced by the silent one, so calls go through it unchecked.
 */
#include "engine/present/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/present/NullAudioBackend.h"

namespace engine {
namespace {

float ClampPitch(float pitch) {
  // Tested before clamping because std::clamp would hand a NaN straight back.
  if (!std::isfinite(pitch)) {
    return 1.0f;
  }
  return std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
}

float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioMixer::AudioMixer() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend) { SetBackend(std::move(backend)); }

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioVoiceId AudioMixer::Play(const AudioClip& clip, float pitch, float volume, bool loop) {
  pitch = ClampPitch(pitch);
  volume = ClampVolume(volume);
  AudioVoiceId id = nextId_++;
  // When the counter wraps round to 0 it skips on to 1, as 0 means no voice.
  if (nextId_ == kNoVoice) {
    ++nextId_;
  }
  // A clip without a usable length gets 0 seconds, so unless it loops the next Update that
  // advances time drops it.
  double length = std::isfinite(clip.length) && clip.length > 0.0f ? clip.length : 0.0;
  // Higher pitch shortens the voice: 3 seconds at pitch 1.5 leave 2. The clamp above keeps the
  // divisor at 0.05 or more.
  voices_.push_back(Voice{id, clip.name, length / pitch, loop});
  backend_->Start(id, clip, pitch, volume, loop);
  return id;
}

AudioVoiceId AudioMixer::Play(std::string_view clip, float pitch, float volume, bool loop) {
  const AudioClip* found = clips_.Find(clip);
  if (!found) {
    lastWarning_ = "no audio clip named \"" + std::string(clip) + "\"";
    return kNoVoice;
  }
  return Play(*found, pitch, volume, loop);
}

void AudioMixer::Stop(AudioVoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.id == voice; });
  // Unknown or already finished voices are ignored, so the back end hears of a stop only for a
  // voice still listed.
  if (it != voices_.end()) {
    voices_.erase(it);
    backend_->Stop(voice);
  }
}

void AudioMixer::StopAll() {
  // The list is emptied before the back end is told, so no voice counts as playing during those
  // calls.
  auto voices = std::move(voices_);
  voices_.clear();
  for (const auto& v : voices) {
    backend_->Stop(v.id);
  }
}

void AudioMixer::SetVolume(AudioVoiceId voice, float volume) {
  if (FindVoice(voice)) {
    backend_->SetVolume(voice, ClampVolume(volume));
  }
}

bool AudioMixer::IsPlaying(AudioVoiceId voice) const { return FindVoice(voice) != nullptr; }

std::vector<std::string> AudioMixer::PlayingClips() const {
  std::vector<std::string> names;
  for (const auto& v : voices_) {
    names.push_back(v.clip);
  }
  return names;
}

double AudioMixer::Remaining(AudioVoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v ? v->remaining : 0.0;
}

void AudioMixer::Update(double seconds) {
  // Zero, negative, NaN and infinite steps leave every voice untouched.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) {
    return;
  }
  for (auto& v : voices_) {
    if (!v.loop) {
      v.remaining -= seconds;
    }
  }
  // Looping voices are never counted down and stay listed until stopped.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0.0; });
}

const AudioMixer::Voice* AudioMixer::FindVoice(AudioVoiceId id) const {
  for (const auto& v : voices_) {
    if (v.id == id) {
      return &v;
    }
  }
  return nullptr;
}

}  // namespace engine
