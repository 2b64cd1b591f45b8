/*
 * Runs an effect's timing as a state machine that goes from delay to emission to fade to stopped.
 * OnFrame feeds scaled frame time to Advance, which makes the timed transitions, while Play, Stop
 * and OnDisable set the phase directly. The clock restarts at each timed phase, whereas the
 * emission total runs on until the next Play.
 */
#include "engine/present/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

double NonNegativeSeconds(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0; }

template <class F>
void ForChildren(ParticleEffect& self, F&& call) {
  // The search may return the effect itself, which is skipped. Callers pass false on to the
  // others, so no effect is reached again through a nested parent.
  for (ParticleEffect* p : self.gameObject().GetComponentsInChildren<ParticleEffect>(true)) {
    if (p != &self) call(*p);
  }
}

}  // namespace

void ParticleEffect::Play(bool withChildren) {
  // An effect that is fading counts as finished here, so Play restarts it from its delay.
  if (phase_ != Phase::Delaying && phase_ != Phase::Emitting) {
    phase_ = Phase::Delaying;
    clock_ = 0.0;
    emitted_ = 0.0;
    stopped_ = false;
    Advance(0.0);  // no delay: emitting at once
  }
  if (withChildren) {
    ForChildren(*this, [](ParticleEffect& p) { p.Play(false); });
  }
}

void ParticleEffect::Stop(bool withChildren) {
  if (phase_ == Phase::Delaying) {
    phase_ = Phase::Stopped;
  } else if (phase_ == Phase::Emitting || phase_ == Phase::Fading) {
    // The fade is timed from the moment emission ends. Stopping an effect that already fades keeps
    // its clock, so repeated calls do not prolong it, but IsPlaying turns false.
    if (phase_ == Phase::Emitting) {
      clock_ = 0.0;
    }
    phase_ = Phase::Fading;
    stopped_ = true;
  }
  if (withChildren) {
    ForChildren(*this, [](ParticleEffect& p) { p.Stop(false); });
  }
}

void ParticleEffect::Clear(bool withChildren) {
  if (phase_ == Phase::Fading) {
    phase_ = Phase::Stopped;
  }
  if (withChildren) {
    ForChildren(*this, [](ParticleEffect& p) { p.Clear(false); });
  }
}

bool ParticleEffect::IsPlaying() const {
  return phase_ == Phase::Delaying || phase_ == Phase::Emitting ||
         (phase_ == Phase::Fading && !stopped_);
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) {
    Play(false);  // children have their own playOnAwake
  }
}

void ParticleEffect::OnDisable() {
  // An inactive effect shows nothing; it starts over when played again.
  phase_ = Phase::Stopped;
}

void ParticleEffect::OnFrame() { Advance(time().deltaTime * NonNegativeSeconds(simulationSpeed)); }

void ParticleEffect::Advance(double seconds) {
  double left = seconds;
  // Phases hand their leftover time on, so a long frame can run delay, emission and fade.
  for (int guard = 0; guard < 4; ++guard) {
    switch (phase_) {
      case Phase::Stopped: return;
      case Phase::Delaying: {
        double delay = NonNegativeSeconds(startDelay);
        if (clock_ + left < delay) {
          clock_ += left;
          return;
        }
        left -= delay - clock_;
        phase_ = Phase::Emitting;
        clock_ = 0.0;
        break;
      }
      case Phase::Emitting: {
        clock_ += left;
        emitted_ += left;
        double length = NonNegativeSeconds(duration);
        if (loop || clock_ < length) {
          // Only the clock wraps; emitted_ keeps growing. A zero length is skipped because fmod by
          // zero gives NaN.
          if (loop && length > 0.0) clock_ = std::fmod(clock_, length);
          return;
        }
        left = clock_ - length;
        // Takes back the time past the end, which belongs to the fade.
        emitted_ -= left;
        phase_ = Phase::Fading;
        clock_ = 0.0;
        break;
      }
      case Phase::Fading: {
        clock_ += left;
        if (clock_ < NonNegativeSeconds(startLifetime)) {
          return;
        }
        phase_ = Phase::Stopped;
        return;
      }
    }
  }
}

}  // namespace engine
