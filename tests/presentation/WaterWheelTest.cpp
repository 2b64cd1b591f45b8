// The water wheel: steady turning, the stick's spring, and fast mode after a knock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/ParticleEffect.h"
#include "presentation/PresentationScene.h"
#include "presentation/WaterWheel.h"

using namespace presentationtest;

namespace {

// Builds a mill with a stick, a wheel and a splash, and checks the water wheel's turning, spring
// and fast mode frame by frame. The constructor wires the parts into the WaterWheel component and
// then runs one frame, so the tests see the values the component has set for itself, not the ones
// assigned here. The physics types are registered here because the base scene does not register
// them, and gravity is off so that the stick does not fall. Tests then disturb the stick's body
// and read the wheel's public state after a counted number of frames.
struct WheelScene : Scene {
  game::WaterWheel* wheel = nullptr;
  engine::GameObject* stick = nullptr;
  engine::GameObject* wheelObj = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::ParticleEffect* splash = nullptr;
  WheelScene() {
    engine::RegisterPhysicsTypes(e.types());
    engine::GameObject& mill = Add("Mill", {50.0f, 0.0f, 0.0f});
    stick = &Add("Stick");
    stick->transform().SetParent(&mill.transform(), false);
    stick->transform().localPosition = {0.0f, 0.0f, 1.0f};
    body = &stick->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    stick->AddComponent<engine::BoxCollider>();
    wheelObj = &Add("Wheel");
    wheelObj->transform().SetParent(&mill.transform(), false);
    splash = &Add("Splash").AddComponent<engine::ParticleEffect>();
    splash->playOnAwake = false;
    wheel = &mill.AddComponent<game::WaterWheel>();
    wheel->StickObj = stick;
    wheel->WheelObj = wheelObj;
    wheel->BigWater = splash;
    wheel->upperMargain = 0.5f;
    wheel->stickMovingSpeed = 2.0f;
    wheel->wheelMovingSpeed = 5.0f;
    Run(1);
  }
};

}  // namespace

TEST(WaterWheel, starts_at_its_normal_speed_with_margins_around_the_stick) {
  WheelScene s;
  // The 5 assigned in the scene has been replaced by the normal speed of 30.
  EXPECT_FLOAT_EQ(s.wheel->wheelMovingSpeed, 30.0f);
  // The margins come out as the stick's local z of 1.0 plus the assigned 0.5, and the negative of
  // that sum.
  EXPECT_FLOAT_EQ(s.wheel->upperMargain, 1.5f);
  EXPECT_FLOAT_EQ(s.wheel->lowerMargain, -1.5f);
  EXPECT_EQ(s.wheel->stickRb.Get(), s.body);
}

TEST(WaterWheel, the_stick_springs_toward_its_upper_margin) {
  WheelScene s;
  const float before = s.body->velocity.z;
  s.Run(5);
  // Five steps of 0.02 s at a stick speed of 2.0 add 0.2 to the velocity.
  EXPECT_NEAR(s.body->velocity.z - before, 5 * 2.0f * 0.02f, 1e-4f) << "pushed forward each step while short of the margin";
  EXPECT_FALSE(s.wheel->isInFastMode) << "the spring alone is gentle";
}

TEST(WaterWheel, the_wheel_turns_steadily_about_its_backward_axis) {
  WheelScene s;
  s.RunSeconds(1.0);
  // Adding 360 before the remainder turns a negative angle into its positive equal: 30 degrees
  // backward reads as 330. One frame turns 0.6 degrees, so the constructor's extra frame stays
  // within the tolerance of 1.
  const float z = std::fmod(s.wheelObj->transform().LocalEulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(z, 330.0f, 1.0f);
}

TEST(WaterWheel, a_knock_runs_fast_mode_with_the_splash_for_one_second) {
  WheelScene s;
  s.body->velocity = {0.0f, 0.0f, -6.0f};
  s.Run(1);
  s.body->velocity = engine::Vec3(0.0f);  // the knock is over
  EXPECT_TRUE(s.wheel->isInFastMode);
  EXPECT_FLOAT_EQ(s.wheel->wheelMovingSpeed, 90.0f);
  EXPECT_TRUE(s.splash->IsPlaying());
  // These 55 frames go five past the second that fast mode lasts.
  s.RunSeconds(1.1);
  EXPECT_FALSE(s.wheel->isInFastMode);
  EXPECT_FLOAT_EQ(s.wheel->wheelMovingSpeed, 30.0f);
  EXPECT_FALSE(s.splash->IsEmitting());
}
