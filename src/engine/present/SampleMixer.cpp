/*
 * Mixes the active voices into mono blocks. Start turns pitch and sample rates into a step per
 * output frame, Mix advances each voice by that step, and Stop only begins a fade, so a voice is
 * removed during a later Mix.
 */
#include "engine/present/SampleMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

SampleMixer::SampleMixer(int outputRate)
    : outputRate_(std::max(outputRate, 1)),
      fadeFrames_(std::max(1, static_cast<int>(std::lround(kStopFadeSeconds * outputRate_)))) {
  // Start evicts the oldest voice at the limit, so the list never outgrows this reservation.
  voices_.reserve(kMaxVoices);
}

void SampleMixer::Start(AudioVoiceId voice, const AudioClip& clip, float pitch, float volume, bool loop) {
  if (!clip.samples || clip.samples->frames.empty() || clip.samples->rate <= 0) return;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  Voice v;
  v.id = voice;
  v.samples = clip.samples;
  const double p = std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0;
  // A 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5, so each clip frame spans two
  // output frames.
  v.step = p * clip.samples->rate / outputRate_;
  v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  v.loop = loop;
  voices_.push_back(std::move(v));
}

void SampleMixer::Stop(AudioVoiceId voice) {
  for (Voice& v : voices_) {
    // A voice already fading is left alone, as a second Stop would otherwise restart its fade at
    // full gain.
    if (v.id == voice && v.fadeLeft < 0) v.fadeLeft = fadeFrames_;
  }
}

void SampleMixer::SetVolume(AudioVoiceId voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  }
}

bool SampleMixer::MixVoice(Voice& v, std::span<float> out) const {
  const std::vector<float>& frames = v.samples->frames;
  const double length = static_cast<double>(frames.size());
  for (float& sample : out) {
    if (v.position >= length) {
      if (!v.loop) return false;
      // A step can be longer than a short clip, so the position is wrapped with fmod rather than
      // by one subtraction.
      v.position = std::fmod(v.position, length);
    }
    float gain = v.volume;
    if (v.fadeLeft >= 0) {
      if (v.fadeLeft == 0) return false;
      gain *= static_cast<float>(v.fadeLeft) / static_cast<float>(fadeFrames_);
      --v.fadeLeft;
    }
    const auto i = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    // Past the last frame a looping voice leans on its first one, a single shot on silence.
    const float next = i + 1 < frames.size() ? frames[i + 1] : (v.loop ? frames[0] : 0.0f);
    sample += gain * (frames[i] + (next - frames[i]) * frac);
    v.position += v.step;
  }
  return true;
}

void SampleMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out); });
  // Clamped only after all voices are summed, so loud voices of opposite sign can still cancel
  // out.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace engine
