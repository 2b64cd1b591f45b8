/*
 * Checks which objects hear which trigger and contact events, in what order and in which frame. A
 * typical test builds objects with the fixture's shorthands, runs frames of one physics step each,
 * and compares the shared log as one string, which pins both the events and their order. Small
 * extra components read the other object, or change it, from inside a handler, where the log alone
 * can't show the outcome.
 */
#include "engine/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

using PhysicsEvents = PhysicsScene;

class TagReader final : public Component {
  HAYSTACK_COMPONENT(TagReader)

 public:
  std::vector<std::string> tags;
  void OnTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag); }
};

class ExitReader final : public Component {
  HAYSTACK_COMPONENT(ExitReader)

 public:
  std::vector<std::string> seen;
  void OnTriggerExit(Collider& other) override {
    // The dying mark has to be taken inside the handler, while the object can still be asked; it
    // is removed at the end of that frame.
    seen.push_back(other.gameObject().tag + (other.gameObject().IsBeingDestroyed() ? " dying" : ""));
  }
};

class SwitchOff final : public Component {
  HAYSTACK_COMPONENT(SwitchOff)

 public:
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsEvents, both_objects_hear_enter_stay_and_exit_naming_each_other) {
  Zone("Pen", {0, 0, 0});
  GameObject& player = Player({5, 0, 0});
  Frames(1);
  EXPECT_TRUE(log.lines.empty());

  player.transform().SetPosition({0.5f, 0, 0});
  Frames(3);
  player.transform().SetPosition({5, 0, 0});
  // Three frames inside gave one enter and three stays, because the step that sends enter sends
  // stay too. Two frames outside must give a single exit.
  Frames(2);
  EXPECT_EQ(log.Joined(),
            "Pen:enter:Player Player:enter:Pen Pen:stay:Player Player:stay:Pen "
            "Pen:stay:Player Player:stay:Pen Pen:stay:Player Player:stay:Pen "
            "Pen:exit:Player Player:exit:Pen");
}

TEST_F(PhysicsEvents, events_arrive_in_the_physics_step_after_on_step_and_before_on_frame) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  pen.GetComponent<Listener>()->logHooks = true;
  Player({0, 0, 0});
  engine.RunFrame(kStepFrame);
  EXPECT_EQ(log.Joined(), "Pen:step Pen:enter:Player Player:enter:Pen Pen:stay:Player Player:stay:Pen Pen:frame");
}

TEST_F(PhysicsEvents, the_other_colliders_tag_can_be_read_in_the_handler) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  auto& reader = pen.AddComponent<TagReader>();
  Player({0, 0, 0});
  GameObject& crate = Object("Crate", {0.5f, 0, 0});
  Body(crate, true);
  Sphere(crate, 0.5f);
  Frames(1);
  EXPECT_EQ(reader.tags, (std::vector<std::string>{"Player", "Untagged"}));
}

TEST_F(PhysicsEvents, deactivating_an_object_inside_a_trigger_sends_exit_to_the_other_side_only) {
  Zone("Pen", {0, 0, 0});
  GameObject& player = Player({0, 0, 0});
  Frames(1);
  log.lines.clear();
  // Deactivating the whole object silences its Listener as well, so only the pen is told. The
  // second frame would show a repeated exit.
  player.SetActive(false);
  Frames(2);
  EXPECT_EQ(log.Joined(), "Pen:exit:Player");

  log.lines.clear();
  player.SetActive(true);
  Frames(1);
  EXPECT_EQ(log.Joined(), "Pen:enter:Player Player:enter:Pen Pen:stay:Player Player:stay:Pen");
}

TEST_F(PhysicsEvents, disabling_the_collider_component_sends_exit_and_enabling_it_enter) {
  Zone("Pen", {0, 0, 0});
  GameObject& player = Player({0, 0, 0});
  Frames(1);
  log.lines.clear();
  player.GetComponent<SphereCollider>()->SetEnabled(false);
  Frames(1);
  // The player's own components are still active and still hear the end.
  EXPECT_EQ(log.Joined(), "Pen:exit:Player Player:exit:Pen");
  log.lines.clear();
  player.GetComponent<SphereCollider>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log.Count("Pen:enter:Player"), 1);
}

TEST_F(PhysicsEvents, destroying_an_object_inside_a_trigger_sends_exit_while_it_still_exists) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  auto& reader = pen.AddComponent<ExitReader>();
  GameObject& player = Player({0, 0, 0});
  Frames(1);
  log.lines.clear();
  engine.Destroy(player);
  Frames(1);  // it takes part in this frame's step and is removed at the end of the frame
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"Player dying"}));
  // Once Destroy has been called on the player, its own Listener hears neither the stay nor the
  // exit, though the pen hears both.
  EXPECT_EQ(log.Joined(), "Pen:stay:Player Pen:exit:Player");
  Frames(2);
  EXPECT_EQ(log.Count("Pen:exit:Player"), 1);
  EXPECT_EQ(log.Count("Pen:stay:Player"), 1);
}

TEST_F(PhysicsEvents, destroying_only_the_collider_component_sends_exit_to_both_objects) {
  Zone("Pen", {0, 0, 0});
  GameObject& player = Player({0, 0, 0});
  Frames(1);
  log.lines.clear();
  // Here the object lives on, so its Listener still gets the last stay and the exit.
  engine.Destroy(*player.GetComponent<SphereCollider>());
  Frames(2);
  EXPECT_EQ(log.Joined(), "Pen:stay:Player Player:stay:Pen Pen:exit:Player Player:exit:Pen");
}

TEST_F(PhysicsEvents, disabled_components_still_hear_events) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  pen.GetComponent<Listener>()->SetEnabled(false);
  Player({0, 0, 0});
  Frames(1);
  EXPECT_EQ(log.Count("Pen:enter:Player"), 1);
}

TEST_F(PhysicsEvents, a_collider_on_a_child_reports_to_its_own_object_and_to_its_bodys_object) {
  Zone("Pen", {0, 0, 0});
  GameObject& cart = Object("Cart", {6, 0, 0});
  Body(cart, true);
  Listen(cart);
  // Starts at (6, 0, 2) in the world, and moving the cart to (0, 0, -2) brings it to the origin.
  // The wheel has no Rigidbody of its own, so the cart's body carries it and the cart hears the
  // pair too, after the wheel.
  GameObject& wheel = Object("Wheel", {0, 0, 2}, &cart.transform());
  Sphere(wheel, 0.25f);
  Listen(wheel);
  Frames(1);
  cart.transform().SetPosition({0, 0, -2});  // the wheel now sits in the pen
  Frames(1);
  EXPECT_EQ(log.Joined(), "Pen:enter:Wheel Wheel:enter:Pen Cart:enter:Pen Pen:stay:Wheel Wheel:stay:Pen Cart:stay:Pen");
}

TEST_F(PhysicsEvents, a_falling_crate_reports_contact_with_the_floor_once) {
  // The floor's top is at -0.5 + 1/2 = 0, so the crate, 0.25 in half size, drops from 1 to rest
  // near 0.25. Contact lasts for the rest of the 2 seconds but is reported once to each side.
  GameObject& floor = Object("Floor", {0, -0.5f, 0});
  Box(floor, {10, 1, 10}, false);
  Listen(floor);
  GameObject& crate = Object("Crate", {0, 1, 0});
  Body(crate, false);
  Box(crate, Vec3(0.5f), false);
  Listen(crate);
  Frames(100);
  EXPECT_EQ(log.Joined(), "Floor:contact:Crate Crate:contact:Floor");
}

TEST_F(PhysicsEvents, a_handler_that_switches_a_collider_off_stops_its_later_events_in_that_step) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  // Added after the Listener that Zone attached, and the pen's own enter line is still logged. The
  // player gets no enter and neither side gets a stay, yet the exit goes to both.
  pen.AddComponent<SwitchOff>();
  Player({0, 0, 0});
  Frames(2);
  // The pen's enter handler switched the player's collider off before anyone else heard.
  EXPECT_EQ(log.Joined(), "Pen:enter:Player Pen:exit:Player Player:exit:Pen");
}

TEST_F(PhysicsEvents, making_a_trigger_bigger_in_game_code_takes_effect_in_the_next_step) {
  GameObject& pen = Zone("Pen", {0, 0, 0}, Vec3(1.0f));
  Player({2, 0, 0});
  Frames(1);
  EXPECT_TRUE(log.lines.empty());
  // The player's sphere reaches in to x = 1.5, and the pen's edge goes from 0.5 to 2. A plain
  // field write has to be noticed without any further call.
  pen.GetComponent<BoxCollider>()->size = Vec3(4.0f);
  Frames(1);
  EXPECT_EQ(log.Count("Pen:enter:Player"), 1);
}

TEST_F(PhysicsEvents, a_trigger_turned_solid_ends_its_overlaps) {
  GameObject& pen = Zone("Pen", {0, 0, 0});
  Player({0, 0, 0});
  Frames(1);
  log.lines.clear();
  pen.GetComponent<BoxCollider>()->isTrigger = false;
  Frames(2);
  // Kinematic against static solid: no contact either.
  EXPECT_EQ(log.Joined(), "Pen:exit:Player Player:exit:Pen");
}

}  // namespace
}  // namespace engine::testing
