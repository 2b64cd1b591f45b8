/*
 * Sets up the demo yard in a fresh engine for each test, drives it with joystick deflection and
 * whole frames, and judges it by the transform of the object tagged Player. A failed assert in
 * SetUp keeps the test body from running with a null player_.
 */
#include "app/window/DemoYard.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/GameObject.h"
#include "engine/present/DeviceService.h"

namespace {

class DemoYardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream err;
    ASSERT_TRUE(hooks_.setUp(engine_, app::WindowOptions{}, err)) << err.str();
    player_ = engine_.FindWithTag("Player");
    ASSERT_NE(player_, nullptr);
  }
  engine::Engine engine_;
  app::WindowHooks hooks_ = app::DemoYard::Hooks();
  engine::GameObject* player_ = nullptr;
};

TEST_F(DemoYardTest, the_joystick_walks_the_player_at_its_speed_and_turns_it_that_way) {
  engine_.GetService<engine::JoystickService>().SetDeflection(1.0f, 0.0f);
  for (int i = 0; i < 50; ++i) engine_.RunFrame(0.02);  // one second of whole steps
  EXPECT_NEAR(player_->transform().Position().x, 4.0f, 0.05f);
  EXPECT_NEAR(player_->transform().Forward().x, 1.0f, 1e-3f);
  engine_.GetService<engine::JoystickService>().Release();
  engine_.RunFrame(0.5);
  // At 4 units per second, another half second of walking would have added 2.
  EXPECT_NEAR(player_->transform().Position().x, 4.0f, 0.05f) << "a released stick stops it";
}

TEST_F(DemoYardTest, a_paused_game_does_not_walk) {
  engine_.time().timeScale = 0.0f;
  engine_.GetService<engine::JoystickService>().SetDeflection(0.0f, 1.0f);
  for (int i = 0; i < 10; ++i) engine_.RunFrame(0.05);
  // Half a second at full speed would reach about z = 2 if the time scale were ignored.
  EXPECT_FLOAT_EQ(player_->transform().Position().z, 0.0f);
}

}  // namespace
