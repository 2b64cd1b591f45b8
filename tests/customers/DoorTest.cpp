/*
 * Drives two kinds of door through their enter and exit calls and checks the visitor count, the
 * open flag and the playing clip. A small engine scene supplies the animation and tagged
 * colliders, and frames of fixed length move the time on. The plain door is tested for whom it
 * opens and when it closes. The controlled door is tested with its long closing delay and with
 * requests that arrive while a clip is still running.
 */
#include <gtest/gtest.h>

#include "customers/Door.h"
#include "customers/DoorControl.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr double kFrame = 0.02;

// A door with a 1 s open and a 1 s close clip, and walkers with colliders handed to its
// trigger calls directly (the physics side of triggers is tested with the engine).
struct Doorway {
  // Declared first, as the door and its animation live inside it.
  engine::Engine engine;
  engine::GameObject* door = nullptr;
  engine::LegacyAnimation* animation = nullptr;

  Doorway() {
    game::RegisterCustomerTypes(engine.types());  // delayed closes are scheduled by name
    // A false result means the clips were loaded. One set holds the names used by Door and the
    // pair assigned to DoorControl, so both doors can share it.
    EXPECT_FALSE(engine.GetService<engine::AnimationService>().LoadLegacyClipsJson("Door", R"({"clips": [
        {"name": "OpenDoorAni", "length": 1}, {"name": "CloseDoorAni", "length": 1},
        {"name": "Open", "length": 1}, {"name": "Shut", "length": 1}]})",
                                                                                   "door.json"));
    door = &engine.CreateObject("Door");
    animation = &door->AddComponent<engine::LegacyAnimation>();
    animation->clips = "Door";
  }
  // The tag decides how a door treats the walker; the collider is there because the trigger calls
  // take one.
  engine::Collider& Walker(const std::string& tag) {
    engine::GameObject& o = engine.CreateObject(tag);
    o.tag = tag;
    return o.AddComponent<engine::BoxCollider>();
  }
  void Run(double seconds) {
    // Adding a half rounds to the nearest frame. Without it a quotient such as 5.8 / 0.02 could
    // fall just below 290 and lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.RunFrame(kFrame);
  }
  [[nodiscard]] bool Playing(const char* clip) const { return animation->IsPlaying(clip); }
};

TEST(Door, opens_for_customers_and_workers_and_closes_only_when_the_last_has_left) {
  Doorway w;
  auto& door = w.door->AddComponent<game::Door>();
  w.Run(0.1);
  engine::Collider& player = w.Walker("Player");
  engine::Collider& first = w.Walker("Customer");
  engine::Collider& second = w.Walker("Worker");
  door.OnTriggerEnter(player);
  EXPECT_FALSE(door.isOpened) << "the player does not open a customers' door";
  door.OnTriggerEnter(first);
  EXPECT_TRUE(door.isOpened);
  EXPECT_TRUE(w.Playing("OpenDoorAni"));
  door.OnTriggerEnter(second);
  // Two visitors are counted before this exit and one after it, so the door must stay open until
  // the second has gone too.
  door.OnTriggerExit(first);
  EXPECT_TRUE(door.isOpened);
  EXPECT_EQ(door.stayCount, 1);
  door.OnTriggerExit(second);
  EXPECT_FALSE(door.isOpened);
  EXPECT_TRUE(w.Playing("CloseDoorAni"));
}

struct ControlledDoor : Doorway {
  game::DoorControl* control = nullptr;
  explicit ControlledDoor(bool delay) {
    // The animation, the clip names and the delay choice are all set before the first frame runs.
    control = &door->AddComponent<game::DoorControl>();
    control->doorAni = animation;
    control->OpenAniName = "Open";
    control->CloseAniName = "Shut";
    control->withDelayCheck = delay;
    Run(0.1);
  }
};

TEST(DoorControl, with_the_delay_check_stays_open_six_seconds_after_the_last_one_leaves) {
  ControlledDoor d(true);
  engine::Collider& student = d.Walker("Student");
  d.control->OnTriggerEnter(student);
  EXPECT_TRUE(d.control->isOpen);
  d.Run(2.0);
  d.control->OnTriggerExit(student);
  // The checks at 5.8 s and 6.2 s enclose the six-second delay without depending on the exact
  // frame.
  d.Run(5.8);
  EXPECT_TRUE(d.control->isOpen);
  d.Run(0.4);
  EXPECT_FALSE(d.control->isOpen);
  EXPECT_TRUE(d.Playing("Shut"));

  // Someone coming back within the 6 s keeps it open.
  d.Run(2.0);
  d.control->OnTriggerEnter(student);
  d.Run(2.0);
  d.control->OnTriggerExit(student);
  d.Run(3.0);
  d.control->OnTriggerEnter(student);
  // By now 8 s have passed since the walker left, so the close from that exit would have run if
  // the return after 3 s had not stopped it.
  d.Run(5.0);
  EXPECT_TRUE(d.control->isOpen);
  EXPECT_EQ(d.control->contantCount, 1);
}

TEST(DoorControl, a_request_during_a_running_animation_is_carried_out_when_it_ends) {
  ControlledDoor d(false);
  engine::Collider& player = d.Walker("Player");
  d.control->OnTriggerEnter(player);
  d.Run(0.3);
  d.control->OnTriggerExit(player);  // the opening clip still runs
  // Leaving lowers the count at once, but the open flag changes only when the closing really
  // starts.
  EXPECT_TRUE(d.control->isOpen);
  EXPECT_TRUE(d.Playing("Open"));
  d.Run(0.5);  // checks at 0.6 and 0.9 s find the clip still running (it ends at 1 s)
  EXPECT_TRUE(d.control->isOpen);
  EXPECT_FALSE(d.Playing("Shut"));
  d.Run(0.5);  // the 1.2 s check closes
  EXPECT_FALSE(d.control->isOpen);
  EXPECT_TRUE(d.Playing("Shut"));
}

TEST(DoorControl, stepping_back_in_before_a_waiting_close_runs_keeps_the_door_open) {
  ControlledDoor d(false);
  engine::Collider& player = d.Walker("Player");
  d.control->OnTriggerEnter(player);
  d.Run(0.3);
  d.control->OnTriggerExit(player);
  // The walker is back 0.5 s after the opening began, before the first check at 0.6 s, so the
  // waiting close must look at the count again and give up.
  d.Run(0.2);
  d.control->OnTriggerEnter(player);
  // Long enough for the opening clip to end and for later checks to pass, so a close that was
  // merely postponed would show.
  d.Run(2.0);
  EXPECT_TRUE(d.control->isOpen);
  EXPECT_FALSE(d.Playing("Shut"));
}

}  // namespace
