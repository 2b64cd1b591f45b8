/*
 * Checks the player's behaviour over whole frames: the pacing delay, status from stick and stack,
 * facing, equipment, winning and the scripted walk into the truck. Input goes in through the
 * joystick service or direct calls on the player, frames are run, and the public fields and
 * transforms are read back. Frames last 0.02 s, so the frame counts are chosen to land just before
 * or just after a timed change. Tests that depend on the player having started run one frame
 * first.
 */
#include <gtest/gtest.h>

#include "player/PlayerScene.h"

using engine::GameObject;
using engine::Vec3;
using game::PlayerOutlook;
using game::PlayerStatus;
using playertest::PlayerScene;

namespace {

TEST(Player, hands_over_at_most_one_item_per_delay_time) {
  PlayerScene s;
  s.Run(1);
  // A station's loop: one item per step unless the player is still in its pacing delay.
  int handed = 0;
  for (int step = 0; step < 50; ++step) {  // 1 s
    if (!s.player->InDropDelay) {
      ++handed;
      s.player->Delay();
    }
    s.Run(1);
  }
  // The bounds allow for a frame of rounding: a hand-over every 5 frames gives 10 in 50 frames,
  // and every 6 frames gives 9 (steps 0, 6, up to 48).
  EXPECT_GE(handed, 9);
  EXPECT_LE(handed, 10);

  s.player->delayTime = 0.5f;
  // These 0.2 s let the last short delay run out, so that only the new 0.5 s delay is measured.
  s.Run(10);
  s.player->Delay();
  // 24 frames are 0.48 s, still inside the delay; two more make 0.52 s, just past it.
  s.Run(24);
  EXPECT_TRUE(s.player->InDropDelay);
  s.Run(2);
  EXPECT_FALSE(s.player->InDropDelay);
}

TEST(Player, stick_deflection_sets_the_status_and_a_dead_zone_stops_it) {
  PlayerScene s;
  s.Run(1);
  EXPECT_TRUE(s.player->isGameStart);
  s.Stick(0.0f, 0.8f);
  s.Run(2);
  EXPECT_EQ(s.player->new_playerStatus, PlayerStatus::Moving);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Moving);

  s.stack->AddResouces(s.MakeItem(false), false);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Moving);

  // A deflection of 0.1 lies inside the dead zone, so it counts as standing still even though it
  // is not zero.
  s.Stick(0.1f, 0.0f);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Holding_Idle);

  // Emptying the list directly bypasses any drop logic, which shows that holding is worked out
  // from the stack's contents as frames run.
  s.stack->collectedResources.clear();
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Idle);
}

TEST(Player, faces_where_it_walks_relative_to_the_camera) {
  PlayerScene s;
  // The camera looks along +x and downwards. Its heading is 90 degrees, so pushing the stick up
  // must turn the player to +x.
  s.camera->transform().SetRotation(engine::LookRotation(Vec3(1.0f, -1.0f, 0.0f)));
  s.Run(1);
  EXPECT_NEAR(s.player->cameraAngle, 90.0f, 1e-3f);
  s.Stick(0.0f, 1.0f);
  s.Run(1);
  EXPECT_NEAR(glm::length(s.playerObject->transform().Forward() - Vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST(Player, zooming_or_a_finished_game_holds_it_still) {
  PlayerScene s;
  s.Run(1);
  s.player->isZooming = true;
  s.Stick(1.0f, 0.0f);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Idle);
  EXPECT_NEAR(glm::length(s.playerObject->transform().Forward() - engine::kForward), 0.0f, 1e-5f);

  // The stick is still fully deflected, so with zooming off only isGameFinish can hold the player
  // still.
  s.player->isZooming = false;
  s.player->isGameFinish = true;
  s.Run(2);
  EXPECT_EQ(s.player->new_playerStatus, PlayerStatus::Idle);
}

TEST(Player, win_hides_the_carried_items_and_dances_a_second_later) {
  PlayerScene s;
  auto& skateboard = s.engine.CreateObject("Skateboard", &s.playerObject->transform());
  s.player->Skateboard = &skateboard;
  s.Run(1);
  // Starting on the skateboard makes the later return to Normal visible.
  s.player->ChangeOutlook(PlayerOutlook::Skateboard);
  GameObject& item = s.MakeItem(false);
  s.stack->AddResouces(item, false);
  s.player->Win();
  EXPECT_TRUE(s.player->isGameFinish);
  EXPECT_FALSE(item.ActiveSelf());
  EXPECT_EQ(s.stack->Count(), 1) << "hidden items stay in the stack";
  // 45 frames are 0.9 s, before the dance; ten more reach 1.1 s, after it. The outlook must not
  // change early.
  s.Run(45);
  EXPECT_EQ(s.player->playerOutlook, PlayerOutlook::Skateboard);
  s.Run(10);
  EXPECT_EQ(s.player->playerOutlook, PlayerOutlook::Normal);
  EXPECT_FALSE(skateboard.ActiveSelf());
  EXPECT_NEAR(s.playerObject->transform().EulerAngles().y, 180.0f, 1e-3f);
}

TEST(Player, equipment_shows_its_model_and_moves_the_body_dust_and_stack) {
  struct Case {
    PlayerOutlook outlook;
    game::CharacterType character;
    Vec3 body;
    Vec3 dust;
    const char* model;
    const char* mount;
  };
  using game::CharacterType;
  // The two car rows differ only in the character, which changes the body's height: 0.287 for QQ
  // and 0.07 for Farmer.
  const Case cases[] = {
      {PlayerOutlook::Skateboard, CharacterType::Farmer, Vec3(0.1f, 0.2f, 0), Vec3(0, 0.1f, -0.62f), "Skateboard", "Collected_Skateboard"},
      {PlayerOutlook::Cart, CharacterType::Farmer, Vec3(0, 0, -0.375f), Vec3(0, 0.1f, -0.62f), "Cart", "Collected_Cart"},
      {PlayerOutlook::Car, CharacterType::QQ, Vec3(0, 0.287f, 0.362f), Vec3(0, 0.19f, -0.75f), "Car", "Collected_Liftfork"},
      {PlayerOutlook::Car, CharacterType::Farmer, Vec3(0, 0.07f, 0.362f), Vec3(0, 0.19f, -0.75f), "Car", "Collected_Liftfork"},
  };
  for (const Case& c : cases) {
    // Each row gets its own scene, so offsets and parents left by one outlook cannot satisfy the
    // next.
    PlayerScene s;
    auto& root = s.playerObject->transform();
    game::Player& p = *s.player;
    p.characterType = c.character;
    p.Skateboard = &s.engine.CreateObject("Skateboard", &root);
    p.Cart = &s.engine.CreateObject("Cart", &root);
    p.Car = &s.engine.CreateObject("Car", &root);
    p.playerBody = &s.engine.CreateObject("Body", &root);
    p.dustObj = &s.engine.CreateObject("Dust", &root);
    p.Collected_Skateboard = &s.engine.CreateObject("Collected_Skateboard", &root);
    p.Collected_Cart = &s.engine.CreateObject("Collected_Cart", &root);
    p.Collected_Liftfork = &s.engine.CreateObject("Collected_Liftfork", &root);
    // A non-zero start proves that moving the stack to another mount also resets its local
    // position.
    s.stackObject->transform().localPosition = Vec3(1.0f);
    s.Run(1);

    p.ChangeOutlook(c.outlook);
    const auto label = std::string(engine::EnumName(c.outlook)) + "/" + std::string(engine::EnumName(c.character));
    EXPECT_EQ(p.playerOutlook, c.outlook) << label;
    for (GameObject* model : {p.Skateboard.Get(), p.Cart.Get(), p.Car.Get()})
      EXPECT_EQ(model->ActiveSelf(), model->name == c.model) << label << " " << model->name;
    EXPECT_NEAR(glm::length(p.playerBody->transform().localPosition - c.body), 0.0f, 1e-6f) << label;
    EXPECT_NEAR(glm::length(p.dustObj->transform().localPosition - c.dust), 0.0f, 1e-6f) << label;
    // The next line dereferences the parent, so a missing one has to end the test here.
    ASSERT_NE(s.stackObject->transform().Parent(), nullptr);
    EXPECT_EQ(s.stackObject->transform().Parent()->gameObject().name, c.mount) << label;
    EXPECT_EQ(s.stackObject->transform().localPosition, Vec3(0.0f)) << label;

    p.ChangeOutlook(PlayerOutlook::Normal);
    for (GameObject* model : {p.Skateboard.Get(), p.Cart.Get(), p.Car.Get()}) EXPECT_FALSE(model->ActiveSelf()) << label;
    EXPECT_EQ(p.playerBody->transform().localPosition, Vec3(0.0f)) << label;
    EXPECT_EQ(s.stackObject->transform().Parent()->gameObject().name, "Collected_Normal") << label;
  }
}

TEST(Player, drop_gesture_and_status_triggers_are_skipped_on_wheels) {
  PlayerScene s;
  s.Run(1);
  s.player->ChangeOutlook(PlayerOutlook::Cart);
  // On the cart the call has no effect, while on foot it sets inDropAction at once, without a
  // frame being run.
  s.player->DropAction();
  EXPECT_FALSE(s.player->inDropAction);
  s.Stick(1.0f, 0.0f);
  s.Run(2);
  EXPECT_EQ(s.player->playerStatus, PlayerStatus::Moving) << "the status is still tracked";

  s.player->ChangeOutlook(PlayerOutlook::Normal);
  s.player->DropAction();
  EXPECT_TRUE(s.player->inDropAction);
}

TEST(Player, queue_of_students_is_full_at_the_light_capacity) {
  PlayerScene s;
  // The limit for followers is taken from the stack's capacity: one of two is not full, two of two
  // is.
  s.stack->capacity = 2;
  s.player->followedStudents.emplace_back(&s.engine.CreateObject("Student1"));
  EXPECT_FALSE(s.player->IsQueueMax());
  s.player->followedStudents.emplace_back(&s.engine.CreateObject("Student2"));
  EXPECT_TRUE(s.player->IsQueueMax());
}

TEST(Player, push_gesture_turns_on_and_off_once) {
  PlayerScene s;
  s.player->StartPush();
  // The second call must not stack up, since a single StartUnPush has to clear the flag.
  s.player->StartPush();
  EXPECT_TRUE(s.player->isPushing);
  s.player->StartUnPush();
  EXPECT_FALSE(s.player->isPushing);
}

}  // namespace

namespace {

// The truck the player boards, as far as the player sees it: something told to move out.
class TruckStandIn : public engine::Component {
  HAYSTACK_COMPONENT(TruckStandIn)
 public:
  // A counter rather than a flag, so that a repeated call would be noticed.
  int movedOut = 0;
  template <class B>
  static void Reflect(B& b) {
    // Publishes the method under the name MoveOut through the engine's reflection.
    b.Operation("MoveOut", &TruckStandIn::MoveOut);
  }
  void MoveOut() { ++movedOut; }
};

TEST(Player, walks_into_the_truck_through_three_points_on_their_clock_then_the_truck_moves_out) {
  PlayerScene s;
  // The type is registered before the first component of it is created.
  s.engine.types().Register<TruckStandIn>();
  auto& truck = s.engine.CreateObject("Truck").AddComponent<TruckStandIn>();
  s.Run(1);
  auto& a = s.engine.CreateObject("A");
  auto& b = s.engine.CreateObject("B");
  auto& c = s.engine.CreateObject("C");
  a.transform().SetPosition(Vec3(0, 0, 2));
  b.transform().SetPosition(Vec3(4, 0, 2));
  c.transform().SetPosition(Vec3(4, 0, 6));
  // The carried item is why the walk ends in Holding_Idle rather than Idle.
  s.stack->AddResouces(s.MakeItem(false), false);
  s.player->MoveToTruckTransition(a, b, c, truck);
  EXPECT_TRUE(s.player->isGameFinish);
  EXPECT_FALSE(s.joystick->gameObject().ActiveSelf());

  s.Run(13);  // 0.26 s: A reached, on the way to B
  // A lies 2 units ahead on z and B 4 units to the side of it. A z of 2 with an x between 0 and 1
  // therefore means the second leg has just begun.
  const Vec3 p = s.playerObject->transform().Position();
  EXPECT_NEAR(p.z, 2.0f, 1e-4f);
  EXPECT_GT(p.x, 0.0f);
  EXPECT_LT(p.x, 1.0f);
  s.Run(50);  // 1.26 s: at B, heading for C
  EXPECT_NEAR(s.playerObject->transform().Position().x, 4.0f, 1e-4f);
  EXPECT_LT(s.playerObject->transform().Position().z, 3.0f);
  EXPECT_EQ(truck.movedOut, 0);
  // This brings the total to 93 frames or 1.86 s, past the end of the last leg.
  s.Run(30);
  EXPECT_EQ(truck.movedOut, 1) << "told once, at the end of the walk";
  EXPECT_NEAR(glm::length(s.playerObject->transform().Position() - Vec3(4, 0, 6)), 0.0f, 1e-4f);
  EXPECT_EQ(s.player->new_playerStatus, PlayerStatus::Holding_Idle);
  // The last leg from B to C also runs along +z, so the player ends facing the way it walked.
  EXPECT_NEAR(glm::length(s.playerObject->transform().Forward() - engine::kForward), 0.0f, 1e-5f);
}

}  // namespace
