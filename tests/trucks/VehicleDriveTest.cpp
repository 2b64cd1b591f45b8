/*
 * Runs the DriveTo coroutine on a small host component and checks its path, speed and end. The
 * vehicle and the host are built first, one frame runs, and then the host starts the drive and the
 * test steps it frame by frame. One test lets the drive reach its target; the other removes the
 * vehicle on the way.
 */
#include <gtest/gtest.h>

#include "TruckScene.h"
#include "trucks/VehicleDrive.h"

namespace trucktest {
namespace {

// A stand-in that owns the drive's sequence.
class DriveHost : public engine::Component {
  HAYSTACK_COMPONENT(DriveHost)

 public:
  template <class B>
  static void Reflect(B&) {}
};

TEST(VehicleDrive, a_vehicle_under_a_moved_and_turned_parent_drives_smoothly_to_the_world_target) {
  TruckScene scene;
  scene.engine.types().Register<DriveHost>();
  engine::GameObject* vehicle = nullptr;
  DriveHost* host = nullptr;
  {
    engine::Engine::BuildScope scope(scene.engine);
    engine::GameObject& parent = scene.engine.CreateObject("Road");
    parent.transform().SetPosition({10.0f, 0.0f, 5.0f});
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // With the parent turned a quarter and scaled by two, a local step differs from a world step
    // in direction and length, so a drive that mixed the two would leave the straight line or
    // break the speed limit.
    parent.transform().localScale = engine::Vec3(2.0f);
    vehicle = &scene.engine.CreateObject("Van", &parent.transform());
    vehicle->transform().localPosition = {1.0f, 0.0f, 0.0f};
    host = &vehicle->AddComponent<DriveHost>();
  }
  scene.Run(1);
  const engine::Vec3 start = vehicle->transform().Position();
  const engine::Vec3 target = start + engine::Vec3(-20.0f, 0.0f, 0.0f);
  const engine::RoutineHandle drive =
      host->StartCoroutine(game::DriveTo(scene.engine.time(), engine::Handle<engine::GameObject>(vehicle), target, 5.0f));
  engine::Vec3 last = start;
  // 20 units at 5 per second take 4 s, or 200 frames; the 250 allowed leave some slack, and the
  // check after the loop shows that the drive ended by itself.
  for (int i = 0; i < 250 && host->IsRunning(drive); ++i) {
    scene.Run(1);
    const engine::Vec3 now = vehicle->transform().Position();
    // One frame may cover at most 5 × 0.02 = 0.1 units.
    EXPECT_LE(glm::distance(now, last), 5.0f * 0.02f + 1e-3f) << "step " << i;
    EXPECT_NEAR(now.z, start.z, 1e-3f) << "straight toward the target";
    last = now;
  }
  EXPECT_FALSE(host->IsRunning(drive));
  EXPECT_NEAR(glm::distance(vehicle->transform().Position(), target), 0.0f, 1e-3f);
}

TEST(VehicleDrive, ends_at_once_when_the_vehicle_is_gone) {
  TruckScene scene;
  scene.engine.types().Register<DriveHost>();
  DriveHost* host = nullptr;
  engine::GameObject* vehicle = nullptr;
  {
    engine::Engine::BuildScope scope(scene.engine);
    // The host is a separate object from the van, so destroying the van does not take the
    // coroutine's owner with it.
    host = &scene.engine.CreateObject("Host").AddComponent<DriveHost>();
    vehicle = &scene.engine.CreateObject("Van");
  }
  scene.Run(1);
  const engine::RoutineHandle drive = host->StartCoroutine(
      game::DriveTo(scene.engine.time(), engine::Handle<engine::GameObject>(vehicle), engine::Vec3(50.0f), 5.0f));
  scene.engine.Destroy(*vehicle);
  // The target is over 80 units away, more than 16 s of driving, so ending within two frames can
  // only come from the missing vehicle.
  scene.Run(2);
  EXPECT_FALSE(host->IsRunning(drive));
}

}  // namespace
}  // namespace trucktest
