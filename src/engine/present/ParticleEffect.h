#pragma once
// ParticleEffect: a burst or stream of particles (dust, money bursts, celebration), held as
// its timing only; the window front end draws the particles. Play starts emission after the
// start delay; emission lasts `duration` (repeating with loop) and the last particles live
// on for `startLifetime`. Play and Stop also act on the effects of child objects, as an
// effect is often built from several.
//
// IsPlaying is true from Play until the effect has finished by itself, or until Stop; after
// Stop the particles already out fade (IsAlive) but no new ones come. An effect plays on
// scaled time, pauses with the game, and with playOnAwake starts whenever it is enabled.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleEffect final : public Component {
  HAYSTACK_COMPONENT(ParticleEffect)

 public:
  float duration = 5.0f;
  bool loop = true;
  float startDelay = 0.0f;
  float startLifetime = 1.0f;
  float simulationSpeed = 1.0f;
  bool playOnAwake = true;
  Vec4 color{1.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("duration", &ParticleEffect::duration);
    b.Field("loop", &ParticleEffect::loop);
    b.Field("startDelay", &ParticleEffect::startDelay);
    b.Field("startLifetime", &ParticleEffect::startLifetime);
    b.Field("simulationSpeed", &ParticleEffect::simulationSpeed);
    b.Field("playOnAwake", &ParticleEffect::playOnAwake);
    b.Field("color", &ParticleEffect::color);
    b.Operation("Play", [](ParticleEffect& p) { p.Play(); });
    b.Operation("Stop", [](ParticleEffect& p) { p.Stop(); });
  }

  // Playing an effect that plays changes nothing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes every particle at once.
  void Clear(bool withChildren = true);

  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool IsEmitting() const { return phase_ == Phase::Emitting; }
  [[nodiscard]] bool IsAlive() const { return phase_ != Phase::Stopped; }
  // Seconds of emission so far (0 while waiting out the start delay).
  [[nodiscard]] double EmissionTime() const { return emitted_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  enum class Phase { Stopped, Delaying, Emitting, Fading };

  void Advance(double seconds);

  Phase phase_ = Phase::Stopped;
  double clock_ = 0.0;    // time in the current phase
  double emitted_ = 0.0;  // emission time since Play
  bool stopped_ = false;  // Fading because of Stop, not a natural end
};

}  // namespace engine
