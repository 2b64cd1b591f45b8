#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

template <int N>
struct Counted final : engine::Service {
  using Service::Service;
  int frames = 0;
  void AfterFrame(float) override { ++frames; }
};

// Asks for more services from inside its own hook, enough to move the service list in memory.
struct Asking final : engine::Service {
  using Service::Service;
  void AfterFrame(float) override {
    engine().GetService<Counted<1>>();
    engine().GetService<Counted<2>>();
    engine().GetService<Counted<3>>();
    engine().GetService<Counted<4>>();
    engine().GetService<Counted<5>>();
  }
};

TEST(Services, a_service_asking_for_new_ones_inside_its_hook_leaves_the_frame_sound_and_they_run_too) {
  engine::Engine e;
  e.GetService<Asking>();
  e.RunFrame(0.02);
  // Services made during the loop run in the same pass, after the one that made them.
  EXPECT_EQ(e.GetService<Counted<5>>().frames, 1);
  e.RunFrame(0.02);
  EXPECT_EQ(e.GetService<Counted<1>>().frames, 2);
}

}  // namespace
