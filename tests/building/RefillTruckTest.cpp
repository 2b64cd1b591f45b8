/*
 * Drives the refill trucks from request to departure in a stepped scene. A request given to the
 * TruckManager parks a truck on a free slot or waits in pendingTruckLists until one frees. A
 * static truck hands its load to the player's stack while the player stays beside it; a dynamic
 * one tips its load into the level. TruckYard builds the manager, the truck templates and the
 * slots, and the tests place orders and let time pass for the drive in. The stacking layouts are
 * checked without a scene, through the static StackPlace.
 */
#include <gtest/gtest.h>

#include <set>

#include "building/BuildScene.h"

using buildtest::BuildScene;
using buildtest::kBrick;
using game::TruckAlign;
using game::TruckManager;
using game::Truck_Refill;

namespace {

struct TruckYard : BuildScene {
  TruckManager* trucks = nullptr;
  engine::GameObject* brick = nullptr;
  std::vector<engine::GameObject*> slots;

  explicit TruckYard(int slotCount = 2) {
    engine::Engine::BuildScope scope(engine);
    brick = &engine.CreateTemplate("Brick");
    brick->AddComponent<game::ResourcesItem>().resourcesType = kBrick;
    auto& o = engine.CreateObject("TruckManager");
    o.tag = "TruckManager";
    trucks = &o.AddComponent<TruckManager>();
    for (const char* name : {"TruckBig", "TruckSmall"}) {
      auto& t = engine.CreateTemplate(name);
      auto& area = t.AddComponent<engine::BoxCollider>();
      area.isTrigger = true;
      auto& refill = t.AddComponent<Truck_Refill>();
      refill.firstPos = &engine.CreateObject("Bed", &t.transform());
      for (int i = 0; i < 4; ++i) {
        auto& place = engine.CreateObject("Base" + std::to_string(i), &t.transform());
        // Lays the bases on a 2 by 2 grid at height 1: i = 3 gives x = 3 % 2 = 1 and z = 3 / 2 =
        // 1. The division has to be done on integers, before the cast.
        place.transform().localPosition = engine::Vec3(static_cast<float>(i % 2), 1.0f, static_cast<float>(i / 2));
        refill.Pos_4_base.emplace_back(&place);
      }
      (std::string(name) == "TruckBig" ? trucks->TruckBig : trucks->TruckSmall) = &t;
    }
    for (int i = 0; i < slotCount; ++i) {
      auto& slot = engine.CreateObject("Slot" + std::to_string(i), &o.transform());
      slot.transform().localPosition = engine::Vec3(6.0f * static_cast<float>(i), 0.0f, 0.0f);
      slots.push_back(&slot);
      trucks->TruckSlotsPos.emplace_back(&slot);
    }
  }

  void Order(int amount, bool isStatic, TruckAlign align = TruckAlign::none) {
    trucks->ReceiveRequest(brick, amount, isStatic, align, false, nullptr, nullptr, 0.5f, false);
  }
  // Empty slots are left out, so an index into the result is not a slot number: with only the
  // second slot taken, its truck is element 0.
  [[nodiscard]] std::vector<Truck_Refill*> Parked() const {
    std::vector<Truck_Refill*> out;
    for (const auto& t : trucks->TruckSlots)
      if (t) out.push_back(t->GetComponent<Truck_Refill>());
    return out;
  }
};

TEST(RefillTrucks, three_requests_on_two_slots_send_the_third_truck_when_one_has_left) {
  TruckYard y;
  y.Run(1);
  for (int i = 0; i < 3; ++i) y.Order(1, true);
  y.Run(1);
  EXPECT_EQ(y.trucks->ParkedCount(), 2);
  EXPECT_EQ(y.trucks->pendingTruckLists.size(), 1u);
  y.RunSeconds(5.0);  // 20 units at 5 a second
  std::vector<Truck_Refill*> parked = y.Parked();
  ASSERT_EQ(parked.size(), 2u);
  for (Truck_Refill* t : parked) EXPECT_FALSE(t->isMoving);
  parked[0]->PlayerStays(*y.playerObject);
  EXPECT_EQ(y.stack->Count(), 1);
  // 5.5 s of the 6 s have passed here, so the slot is still held. The 0.7 s further down bring it
  // to 6.2 s, and the third truck can take over.
  y.RunSeconds(2.0 + 3.5);  // the engine runs 2 s, the drive out takes 4 s
  EXPECT_EQ(y.trucks->pendingTruckLists.size(), 1u) << "still on its way out";
  y.RunSeconds(0.7);
  EXPECT_TRUE(y.trucks->pendingTruckLists.empty());
  EXPECT_EQ(y.trucks->ParkedCount(), 2) << "the waiting truck took the freed slot";
}

TEST(RefillTrucks, a_static_truck_of_eight_hands_over_only_what_a_small_stack_takes) {
  TruckYard y(1);
  y.stack->capacity = 3;
  y.Run(1);
  y.Order(8, true, TruckAlign::staticSmallObj);
  y.RunSeconds(5.2);
  Truck_Refill* truck = y.Parked().at(0);
  // Sixty stays are far more than the three places in the stack, so it is the capacity that ends
  // the hand-over, and 8 - 3 = 5 items remain.
  for (int i = 0; i < 60; ++i) {
    truck->PlayerStays(*y.playerObject);
    y.Run(1);
  }
  EXPECT_EQ(y.stack->Count(), 3);
  EXPECT_EQ(truck->currentLoad, 5);
  EXPECT_TRUE(y.stack->IsMaxShown);
  truck->PlayerLeft(*y.playerObject);
  EXPECT_FALSE(y.stack->IsMaxShown);
  engine::GameObject* top = truck->stockLists.back().Get();
  // The stack is emptied by hand. Clearing the list does not touch isFull, so the flag is reset as
  // well.
  y.stack->collectedResources.clear();
  y.stack->isFull = false;
  truck->PlayerStays(*y.playerObject);
  EXPECT_EQ(y.stack->collectedResources.back().Get(), top) << "coming back continues from the top";
}

TEST(RefillTrucks, a_dynamic_truck_with_a_four_place_base_and_ten_items_tips_them_out_on_three_layers) {
  TruckYard y(1);
  y.Run(1);
  y.Order(10, false, TruckAlign::base_4);
  y.Run(1);
  Truck_Refill* truck = y.Parked().at(0);
  ASSERT_EQ(truck->stockLists.size(), 10u);
  const float floor = truck->Pos_4_base[0]->transform().localPosition.y;
  // Four places make a layer: indices 0 to 3 lie on layer 0, 4 to 7 on layer 1, and 8 and 9 on
  // layer 2. That is two heights of 0.5 above the base at 1, so y = 2.
  EXPECT_FLOAT_EQ(truck->stockLists[8]->transform().localPosition.y, floor + 2 * 0.5f);
  EXPECT_FLOAT_EQ(truck->stockLists[9]->transform().localPosition.y, floor + 2 * 0.5f);
  std::vector<engine::Handle<engine::GameObject>> load = truck->stockLists;
  y.RunSeconds(5.2);
  for (const auto& item : load) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform().Parent(), nullptr) << "the load stays in the level";
    EXPECT_FALSE(item->GetComponent<game::ResourcesItem>()->isCollected);
  }
  y.trucks->gameObject().SetActive(false);
  for (const auto& item : load) EXPECT_TRUE(item->ActiveInHierarchy()) << "hiding the manager keeps it";
}

// n counts from 1, so item 6 on base_4 has index 5: layer 5 / 4 = 1 gives y = 0.5, and place 5 % 4
// = 1 gives x = 1.
struct PlaceCase {
  TruckAlign align;
  int n;
  engine::Vec3 expected;
};

class StackPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StackPlaces, each_layout_puts_item_n_in_its_place) {
  const std::vector<engine::Vec3> four{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  const PlaceCase c = GetParam();
  // The base layouts start from the listed places, whose y is 0, and the other layouts from the
  // first position at y = 1, which is why the expected heights differ.
  const engine::Vec3 got = Truck_Refill::StackPlace(c.align, c.n, engine::Vec3(0.0f, 1.0f, 0.0f), 0.5f, four);
  EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StackPlaces,
    ::testing::Values(PlaceCase{TruckAlign::base_4, 1, {0, 0, 0}}, PlaceCase{TruckAlign::base_4, 6, {1, 0.5f, 0}},
                      PlaceCase{TruckAlign::base_4, 10, {1, 1.0f, 0}},
                      PlaceCase{TruckAlign::base_9, 3, {0, 0, 1}},  // a layer is as wide as its places
                      PlaceCase{TruckAlign::none, 5, {-0.35f, 1, 0}}, PlaceCase{TruckAlign::none, 17, {0, 1.55f, 0}},
                      PlaceCase{TruckAlign::staticSmallObj, 2, {0.5f, 1, 0.35f}},
                      PlaceCase{TruckAlign::deep_4, 3, {0, 1, -4.1f}}));

}  // namespace

namespace {

TEST(RefillTrucks, a_spot_orders_from_the_truck_manager_of_its_own_section) {
  TruckYard y;
  game::TruckManager* other = nullptr;
  game::ItemHolder* made = nullptr;
  game::ItemCaller* caller = nullptr;
  y.Together([&] {
    auto& section = y.engine.CreateObject("OtherSection");
    other = &y.engine.CreateObject("Trucks", &section.transform()).AddComponent<game::TruckManager>();
    // The second manager borrows the first one's big template and gets one slot, so it can answer
    // the order by itself. The first has two free slots, so its count of 0 shows that the order
    // did not go there.
    other->TruckBig = y.trucks->TruckBig;
    auto& slot = y.engine.CreateObject("Slot", &other->transform());
    other->TruckSlotsPos.emplace_back(&slot);
    made = &y.MakeSpot("kiosk", 0, true, &section.transform());
    caller = &y.MakeCaller(*made);
    caller->itemObj = y.brick;
  });
  y.RunSeconds(1.2);
  EXPECT_EQ(other->ParkedCount(), 1);
  EXPECT_EQ(y.trucks->ParkedCount(), 0);
}

}  // namespace
