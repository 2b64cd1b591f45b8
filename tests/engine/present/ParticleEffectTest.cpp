/*
 * Drives particle effects through whole engine frames and checks the state they report. The
 * fixture gives each test its own engine, registers the presentation types before the test body
 * runs and builds effects on objects that are switched on last. Tests then call Play or Stop, run
 * a number of 0.1 s frames and read IsPlaying, IsEmitting and IsAlive. Those three can differ: an
 * effect that was stopped no longer plays, yet stays alive until its particles have faded.
 */
#include "engine/present/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/present/PresentationTypes.h"

namespace engine {
namespace {

constexpr double kParticleFrame = 0.1;

class Particles : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPresentationTypes(engine.types()); }
  // The object stays inactive while the fields are set, because activation starts an effect whose
  // playOnAwake is on, as it is by default. Activating last leaves the effect idle until a test
  // calls Play.
  ParticleEffect& Make(float delay, float duration, bool loop, float lifetime,
                       Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject("Effect", parent);
    o.SetActive(false);
    auto& p = o.AddComponent<ParticleEffect>();
    p.startDelay = delay;
    p.duration = duration;
    p.loop = loop;
    p.startLifetime = lifetime;
    p.playOnAwake = false;
    o.SetActive(true);
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kParticleFrame);
  }
  Engine engine;
};

struct Timeline {
  float delay, duration;
  bool loop;
  float lifetime;
  int frames;  // of 0.1 s after Play
  bool playing, emitting, alive;
};

class ParticleTimeline : public Particles, public ::testing::WithParamInterface<Timeline> {};

// With delay 0.5, duration 1 and lifetime 0.5, emission runs from 0.5 to 1.5 s and the last
// particles are gone at 2.0 s. So 3 frames fall in the delay, 7 in emission, 17 in the fade, which
// still counts as playing, and 21 after the end.
TEST_P(ParticleTimeline, an_effect_waits_its_delay_emits_for_its_duration_then_fades) {
  const auto& c = GetParam();
  ParticleEffect& effect = Make(c.delay, c.duration, c.loop, c.lifetime);
  effect.Play();
  Frames(c.frames);
  EXPECT_EQ(effect.IsPlaying(), c.playing);
  EXPECT_EQ(effect.IsEmitting(), c.emitting);
  EXPECT_EQ(effect.IsAlive(), c.alive);
}

// Every frame after Play advances the effect by 0.1 s; each case checks one moment of a
// timeline: in the delay, emitting, fading after a natural end, done.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleTimeline,
                         ::testing::Values(Timeline{0.5f, 1.0f, false, 0.5f, 3, true, false, true},
                                           Timeline{0.5f, 1.0f, false, 0.5f, 7, true, true, true},
                                           Timeline{0.5f, 1.0f, false, 0.5f, 17, true, false, true},
                                           Timeline{0.5f, 1.0f, false, 0.5f, 21, false, false, false},
                                           Timeline{0.0f, 1.0f, true, 0.5f, 100, true, true, true},
                                           Timeline{0.0f, 0.2f, false, 0.0f, 3, false, false, false}));

TEST_F(Particles, stop_ends_playing_at_once_while_the_particles_out_fade) {
  ParticleEffect& effect = Make(0.0f, 5.0f, true, 0.5f);
  effect.Play();
  Frames(2);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  // Six frames make 0.6 s, longer than the 0.5 s lifetime, so even the last particle emitted has
  // expired.
  Frames(6);
  EXPECT_FALSE(effect.IsAlive());
  effect.Play();
  EXPECT_TRUE(effect.IsEmitting()) << "a stopped effect plays again from the start";
}

TEST_F(Particles, play_and_stop_reach_the_effects_of_child_objects) {
  ParticleEffect& root = Make(0.0f, 1.0f, true, 0.1f);
  ParticleEffect& child = Make(0.0f, 1.0f, true, 0.1f, &root.transform());
  root.Play();
  EXPECT_TRUE(child.IsPlaying());
  root.Stop();
  EXPECT_FALSE(child.IsPlaying());
  child.Play();
  root.Stop(false);
  EXPECT_TRUE(child.IsPlaying()) << "unless asked not to";
}

TEST_F(Particles, play_on_awake_starts_on_every_activation_and_deactivation_clears_it) {
  GameObject& o = engine.CreateObject("Dust");
  o.SetActive(false);
  auto& dust = o.AddComponent<ParticleEffect>();
  EXPECT_FALSE(dust.IsPlaying());
  o.SetActive(true);
  EXPECT_TRUE(dust.IsPlaying());
  o.SetActive(false);
  EXPECT_FALSE(dust.IsAlive());
  o.SetActive(true);
  EXPECT_TRUE(dust.IsPlaying());
}

TEST_F(Particles, playing_an_effect_that_plays_does_not_restart_it_and_a_pause_holds_it) {
  ParticleEffect& effect = Make(0.0f, 1.0f, false, 0.0f);
  effect.Play();
  Frames(5);
  effect.Play();
  // Five frames of 0.1 s give 0.5; a restart by the second Play would have put this back to 0.
  EXPECT_NEAR(effect.EmissionTime(), 0.5, 1e-6);
  engine.time().timeScale = 0.0f;
  // At normal speed 20 frames would be 2 s, well past the 0.5 s of emission left, so an effect
  // still playing shows that time scale 0 holds it.
  Frames(20);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_TRUE(effect.CallOperation("Stop"));
  EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
}  // namespace engine
