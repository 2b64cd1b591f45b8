/*
 * Checks the output stack of a machine from both sides: how products get into it and how carriers
 * take them out. Products come in through ReceiveProduct, which normally lets them jump to their
 * slot, or through SetInitalFinishProduct, which places them at once. They go out to a player, a
 * worker or a helper, last one first, as long as the carrier has a stack with room and no interval
 * is running. Throughout, currentLoad has to agree with the products still held in Outputs. The
 * last tests let a BulkResources pile fill such a stack when the scene starts.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "stations/StationScene.h"

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using game::AlignType;
using game::FinishProduct;
using game::ResourcesType;
using stationtest::StationScene;

namespace {

constexpr ResourcesType kEgg = ResourcesType::Egg;

// A product made by the output stack's machine, as a child of it.
GameObject& MakeProduct(StationScene& s, FinishProduct& f, ResourcesType type = kEgg) {
  return s.MakeItem(type, f.transform().Parent());
}

// Compares each axis on its own with a small tolerance, since slots and jumps are worked out in
// floats.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FinishProduct, sends_each_product_jumping_to_its_slot) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5, AlignType::Tower);
  f.alignSpeed = 10.0f;
  GameObject& first = MakeProduct(s, f);
  GameObject& second = MakeProduct(s, f);
  f.ReceiveProduct(first);
  f.ReceiveProduct(second);
  EXPECT_EQ(f.currentLoad, 2);
  EXPECT_EQ(f.Outputs.size(), 2u);
  s.Run(2);
  EXPECT_GT(second.transform().localPosition.y, 0.5f) << "on its way over the apex";
  s.Run(120);
  ExpectNear(first.transform().localPosition, Vec3(2.0f, 0.0f, 1.0f));
  // A tower grows upwards: the second slot is the first one raised by 0.65, with x and z
  // unchanged.
  ExpectNear(second.transform().localPosition, Vec3(2.0f, 0.65f, 1.0f));
}

TEST(FinishProduct, places_at_once_with_fast_stacking_and_when_restoring) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5, AlignType::SmallBulk);
  f.isFastStacking = true;
  GameObject& made = MakeProduct(s, f);
  f.ReceiveProduct(made);
  // No frame has run since the product was handed over, so it must already be in its slot, turned
  // by 90 degrees.
  ExpectNear(made.transform().localPosition, Vec3(2.0f, 0.0f, 1.0f));
  EXPECT_NEAR(engine::AngleBetween(made.transform().localRotation, engine::QuatFromEuler(Vec3(0.0f, 90.0f, 0.0f))),
              0.0f, 1e-2f);

  f.isFastStacking = false;
  GameObject& restored = MakeProduct(s, f);
  // The 7 is not added to the load, which goes from 1 to 2 for the one product. In a small bulk
  // the second slot lies 0.65 further along z, from 1.0 to 1.65.
  f.SetInitalFinishProduct(7, restored);
  EXPECT_EQ(f.currentLoad, 2);
  ExpectNear(restored.transform().localPosition, Vec3(2.0f, 0.0f, 1.65f));
}

TEST(FinishProduct, is_full_at_its_capacity) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(2);
  EXPECT_FALSE(f.IsFull());
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  EXPECT_FALSE(f.IsFull());
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  EXPECT_TRUE(f.IsFull());
  f.SetFinishProduct(ResourcesType::Cheese);
  EXPECT_EQ(f.finishProductType, ResourcesType::Cheese);
}

// The stack gives from the end of Outputs, one product per call. What is taken becomes a child of
// the carried stack, and a call on an empty stack changes nothing.
TEST(FinishProduct, gives_the_player_its_top_product_each_step) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5);
  GameObject& bottom = MakeProduct(s, f);
  GameObject& top = MakeProduct(s, f);
  f.SetInitalFinishProduct(1, bottom);
  f.SetInitalFinishProduct(1, top);

  f.PlayerStays(*s.playerObject);
  ASSERT_EQ(s.stack->Count(), 1);
  EXPECT_EQ(s.stack->collectedResources[0].Get(), &top);
  EXPECT_EQ(top.transform().Parent(), &s.stack->transform());
  EXPECT_EQ(f.currentLoad, 1);
  ASSERT_EQ(f.Outputs.size(), 1u);
  EXPECT_EQ(f.Outputs[0].Get(), &bottom);

  f.PlayerStays(*s.playerObject);
  EXPECT_EQ(s.stack->Count(), 2);
  EXPECT_EQ(f.currentLoad, 0);
  f.PlayerStays(*s.playerObject);
  EXPECT_EQ(s.stack->Count(), 2) << "nothing left to give";

  // Something that is not the player may also stand at the output; it must leave the load as it
  // is.
  GameObject& stranger = s.engine.CreateObject("Customer");
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  f.PlayerStays(stranger);
  EXPECT_EQ(f.currentLoad, 1);
}

TEST(FinishProduct, serves_a_player_whose_collider_sits_on_a_child_object) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5);
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  // The contact is reported with the child, so the output has to find its way from there to the
  // player's stack.
  GameObject& body = s.engine.CreateObject("Body", &s.playerObject->transform());
  body.tag = "Player";
  f.PlayerStays(body);
  EXPECT_EQ(s.stack->Count(), 1);
}

TEST(FinishProduct, shows_a_full_player_the_indicator_and_gives_nothing) {
  StationScene s;
  s.stack->MaxObj = &s.engine.CreateTemplate("Max");
  FinishProduct& f = s.MakeOutput(5);
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  // Set by hand to spare filling the stack. The output must then show the indicator while the
  // player stays, keep its product, and hide the indicator when the player leaves.
  s.stack->isFull = true;

  f.PlayerStays(*s.playerObject);
  EXPECT_TRUE(s.stack->IsMaxShown);
  EXPECT_EQ(f.currentLoad, 1);
  EXPECT_EQ(s.stack->Count(), 0);

  f.PlayerLeft(*s.playerObject);
  EXPECT_FALSE(s.stack->IsMaxShown);
}

TEST(FinishProduct, with_an_interval_pauses_after_each_product_taken) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5);
  f.withInterval = true;
  f.interval = 0.25f;
  for (int i = 0; i < 3; ++i) f.SetInitalFinishProduct(1, MakeProduct(s, f));
  s.Run(1);

  f.PlayerStays(*s.playerObject);
  EXPECT_TRUE(f.blocking);
  // The 0.25 s pause must still hold after 12 frames and be over after the 13th, so this check
  // depends on the frame length of the scene.
  s.Run(12);
  f.PlayerStays(*s.playerObject);
  EXPECT_EQ(s.stack->Count(), 1);
  s.Run(1);
  f.PlayerStays(*s.playerObject);
  EXPECT_EQ(s.stack->Count(), 2);
}

TEST(FinishProduct, a_product_taken_while_jumping_flies_onto_the_carrier_from_where_it_is) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5, AlignType::Tower);
  f.alignSpeed = 2.0f;
  GameObject& product = MakeProduct(s, f);
  // Starting well away from the slot, at a low speed, keeps the product in the air after five
  // frames. The assertion below makes sure of it, as a landed product would prove nothing here.
  product.transform().localPosition = Vec3(-3.0f, 0.0f, 0.0f);
  f.ReceiveProduct(product);
  s.Run(5);
  const Vec3 midJump = product.transform().Position();
  ASSERT_GT(glm::length(midJump - f.transform().Position()), 0.5f) << "still on its way";

  // Taking the product must end its first jump. If that went on, it would keep pulling the product
  // towards a slot of the output while it already hangs under the carrier.
  f.PlayerStays(*s.playerObject);
  s.Run(120);
  // On the carried stack's first slot, not at the output slot the jump was heading for.
  ExpectNear(product.transform().localPosition, Vec3(0.0f, 1.0f - s.stack->spaceYAdj, 0.0f));
}

TEST(FinishProduct, gives_workers_and_helpers_a_product_per_call_and_says_so) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5);
  f.withInterval = true;
  f.interval = 0.25f;
  f.SetInitalFinishProduct(1, MakeProduct(s, f));
  f.SetInitalFinishProduct(1, MakeProduct(s, f));

  GameObject& worker = s.engine.CreateObject("Worker");
  // A worker's own stack, with no Player of its own (it would read the joystick).
  auto& workerLoad = worker.AddComponent<game::CollectedResources>();
  GameObject& helper = s.engine.CreateObject("Helper");
  // The helper's stack sits on a child object while the worker's is on the worker itself; both
  // places must be found.
  GameObject& hands = s.engine.CreateObject("Hands", &helper.transform());
  auto& helperLoad = hands.AddComponent<game::CollectedResources>();
  GameObject& nobody = s.engine.CreateObject("Nobody");

  // A refused call must not start the interval, or the worker's call right after it would be
  // blocked.
  EXPECT_FALSE(f.CheckResourcesFromWorker(nobody)) << "no carried stack to give to";
  EXPECT_EQ(f.currentLoad, 2);
  EXPECT_TRUE(f.CheckResourcesFromWorker(worker));
  EXPECT_EQ(workerLoad.Count(), 1);
  EXPECT_FALSE(f.CheckResourcesFromHelper(helper)) << "blocked by the interval";
  s.Run(14);
  EXPECT_TRUE(f.CheckResourcesFromHelper(helper));
  EXPECT_EQ(helperLoad.Count(), 1);
  EXPECT_EQ(f.currentLoad, 0);
  // Waits out the interval again, so that the last refusal can only come from the empty stack.
  s.Run(14);
  EXPECT_FALSE(f.CheckResourcesFromHelper(helper)) << "empty";
}

// The destroyed product is on top, so it is met first. One call must pass over it and give the one
// below, and the load drops from 2 to 0 because the lost product no longer counts.
TEST(FinishProduct, skips_products_destroyed_by_others) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(5);
  GameObject& kept = MakeProduct(s, f);
  GameObject& lost = MakeProduct(s, f);
  f.SetInitalFinishProduct(1, kept);
  f.SetInitalFinishProduct(1, lost);
  s.engine.Destroy(lost);
  s.Run(1);
  f.PlayerStays(*s.playerObject);
  ASSERT_EQ(s.stack->Count(), 1);
  EXPECT_EQ(s.stack->collectedResources[0].Get(), &kept);
  EXPECT_EQ(f.currentLoad, 0);
}

TEST(FinishProduct, turns_piglets_about_the_up_axis_only) {
  StationScene s;
  // A fixed seed makes the two random turns the same on each run, so the check that they differ
  // cannot fail by chance.
  s.engine.random().Seed(7);
  FinishProduct& f = s.MakeOutput(5);
  f.finishProductType = ResourcesType::Piggy;
  f.isFastStacking = false;
  GameObject& a = MakeProduct(s, f, ResourcesType::Piggy);
  GameObject& b = MakeProduct(s, f, ResourcesType::Piggy);
  f.ReceiveProduct(a);
  f.ReceiveProduct(b);
  for (GameObject* o : {&a, &b}) {
    // A turn about the up axis leaves that axis where it was; any tilt would move it.
    const Vec3 up = o->transform().localRotation * engine::kUp;
    ExpectNear(up, engine::kUp);
  }
  EXPECT_GT(engine::AngleBetween(a.transform().localRotation, b.transform().localRotation), 1e-3f);
}

TEST(BulkResources, fills_its_output_stack_with_inert_copies_when_the_scene_starts) {
  StationScene s;
  // The capacity starts at 0 and has to be replaced by the pile's amount, 4, which then also makes
  // the stack full.
  FinishProduct& f = s.MakeOutput(0, AlignType::SmallBulk);
  GameObject& source = s.MakeTemplate(ResourcesType::Honey);
  game::BulkResources* pile = nullptr;
  {
    engine::Engine::BuildScope scope(s.engine);
    pile = &s.engine.CreateObject("Pile", f.transform().Parent()).AddComponent<game::BulkResources>();
    pile->outputType = ResourcesType::Honey;
    pile->amount = 4;
    pile->finishProduct = &f;
    pile->OutputObject = &source;
  }
  s.Run(1);
  EXPECT_EQ(f.Capacity, 4);
  EXPECT_EQ(f.finishProductType, ResourcesType::Honey);
  EXPECT_EQ(f.currentLoad, 4);
  EXPECT_TRUE(f.IsFull());
  for (const Handle<GameObject>& product : f.Outputs) {
    ASSERT_TRUE(product);
    // The copies belong to the pile, not to the machine above the output, and their item component
    // is switched off.
    EXPECT_EQ(product->transform().Parent(), &pile->transform());
    EXPECT_FALSE(product->GetComponent<game::ResourcesItem>()->enabled());
  }

  f.PlayerStays(*s.playerObject);
  EXPECT_EQ(s.stack->Count(), 1);
  pile->amount = 9;
  // A changed amount reaches the output's capacity through this call.
  pile->SetFinishProduction();
  EXPECT_EQ(f.Capacity, 9);
}

TEST(BulkResources, takes_the_game_managers_template_for_its_kind_when_it_has_none) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(0);
  GameObject& honey = s.MakeTemplate(ResourcesType::Honey);
  {
    engine::Engine::BuildScope scope(s.engine);
    GameObject& managerObject = s.engine.CreateObject("GameManager");
    managerObject.tag = "GameManager";
    auto& manager = managerObject.AddComponent<game::GameManager>();
    manager.Outputs.resize(40);
    // The manager's list is indexed by kind minus one, so a kind with value 5 is looked up in slot
    // 4. The list must be sized before the slot is set.
    manager.Outputs[static_cast<int>(ResourcesType::Honey) - 1] = &honey;
    auto& pile = s.engine.CreateObject("Pile").AddComponent<game::BulkResources>();
    pile.outputType = ResourcesType::Honey;
    pile.amount = 2;
    pile.finishProduct = &f;
  }
  s.Run(1);
  ASSERT_EQ(f.currentLoad, 2);
  EXPECT_EQ(f.Outputs[0]->GetComponent<game::ResourcesItem>()->resourcesType, ResourcesType::Honey);
}

// The pile asks for 3 products but has no OutputObject; the start must get through this and leave
// the stack empty.
TEST(BulkResources, without_a_template_makes_nothing) {
  StationScene s;
  FinishProduct& f = s.MakeOutput(3);
  {
    engine::Engine::BuildScope scope(s.engine);
    auto& pile = s.engine.CreateObject("Pile").AddComponent<game::BulkResources>();
    pile.amount = 3;
    pile.finishProduct = &f;
  }
  s.Run(1);
  EXPECT_EQ(f.currentLoad, 0);
}

}  // namespace
