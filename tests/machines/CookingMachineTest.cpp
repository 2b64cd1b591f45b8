/*
 * Checks what the cooking machines share: the setup of their stacks, the starting products,
 * upgrades, effects, and the handing over of finished products. A table runs the same test over
 * five machine types; the tests after it use one type each. Products wait in the machine until
 * ProductionFinishPositioning is called, which moves one on if the output stack has room.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "machines/MachineScene.h"

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using game::CookingMachine;
using game::FriedEggCooker;
using game::ResourcesType;
using machinetest::MachineParts;
using machinetest::MakeMachine;
using machinetest::MachineStations;

namespace {

// One table row. The name picks the machine, must equal TypeName() and ends the test's name, so it
// may hold only letters, digits and underscores. The flag tells whether OnValidate finds a
// receiver that is not set.
struct MemberCase {
  const char* name;
  ResourcesType output;
  bool validationFindsReceiver;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MemberCase; without it a failure would print the row as raw bytes.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

CookingMachine& MakeMember(MachineStations& s, MachineParts& p, std::string_view name) {
  if (name == "FriedEggCooker") return MakeMachine<game::FriedEggCooker>(s, p);
  if (name == "KFCBaker") return MakeMachine<game::KFCBaker>(s, p);
  if (name == "CheeseMachine") return MakeMachine<game::CheeseMachine>(s, p);
  if (name == "SausageMachine") return MakeMachine<game::SausageMachine>(s, p);
  // A name with no match ends up here as a SteakCooker; the TypeName check in the test then fails.
  return MakeMachine<game::SteakCooker>(s, p);
}

class Members : public ::testing::TestWithParam<MemberCase> {};

TEST_P(Members, write_their_output_kind_and_configure_their_receiver) {
  const MemberCase& c = GetParam();
  MachineStations s;
  MachineParts p;
  CookingMachine& m = MakeMember(s, p, c.name);
  EXPECT_EQ(m.TypeName(), c.name);
  m.secondInputType = ResourcesType::Milk;

  m.SetFinishProduction();
  EXPECT_EQ(p.output->finishProductType, c.output);

  // Cleared first, so that the right kind afterwards must have come from OnValidate.
  p.output->finishProductType = ResourcesType::None;
  m.receiver = nullptr;
  m.OnValidate();
  EXPECT_EQ(p.output->finishProductType, c.output);
  EXPECT_EQ(m.receiver.Get() == p.receiver, c.validationFindsReceiver);
  if (c.validationFindsReceiver) {
    EXPECT_EQ(p.receiver->numOfInput, 2);
    EXPECT_EQ(p.receiver->secondType, ResourcesType::Milk);
  }

  // Put back for the rows where validation did not find it, so that SetReceiver has a receiver it
  // could change.
  m.receiver = p.receiver;
  m.isRequiredInput = false;
  m.secondInputType = ResourcesType::Corn;
  m.SetReceiver();
  EXPECT_NE(p.receiver->secondType, ResourcesType::Corn) << "a machine without input leaves its receiver";
}

INSTANTIATE_TEST_SUITE_P(Family, Members,
                         ::testing::Values(MemberCase{"FriedEggCooker", ResourcesType::FriedEgg, false},
                                           MemberCase{"KFCBaker", ResourcesType::KFC_Chicken, false},
                                           MemberCase{"CheeseMachine", ResourcesType::Cheese, true},
                                           MemberCase{"SausageMachine", ResourcesType::Sausage, true},
                                           MemberCase{"SteakCooker", ResourcesType::Steak, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CookingMachine, starting_products_number_one_to_four) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    MachineStations s;
    // Seeded before the machine is made, since the number of products is drawn during setup. The
    // seeds are fixed, and 40 of them are enough to meet 1, 2, 3 and 4.
    s.engine.random().Seed(seed);
    MachineParts p;
    MakeMachine<game::SteakCooker>(s, p, [](game::SteakCooker& c) { c.hasInitalFinishProduct = true; });
    const int load = p.output->currentLoad;
    ASSERT_GE(load, 1);
    ASSERT_LE(load, 4);
    EXPECT_EQ(static_cast<int>(p.output->Outputs.size()), load);
    seen.insert(load);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(CookingMachine, keeps_an_interval_set_before_it_first_runs) {
  MachineStations s;
  MachineParts p;
  auto& fresh = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.productionInterval = 3.0f; });
  EXPECT_FLOAT_EQ(fresh.productionInterval_Adj, 3.0f);
  MachineParts q;
  auto& upgraded = MakeMachine<FriedEggCooker>(s, q, [](FriedEggCooker& c) {
    c.productionInterval = 3.0f;
    c.productionInterval_Adj = 1.5f;
  });
  EXPECT_FLOAT_EQ(upgraded.productionInterval_Adj, 1.5f);
}

// Each level adds 2 to the original: from 6, level 1 gives 8 and level 3 gives 12. If upgrades
// built on the current value, level 3 after level 1 would give 14.
TEST(CookingMachine, capacity_upgrades_build_on_the_receivers_original_capacity) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p);
  p.receiver->firstInputCap = 6;
  m.UpdateCapacity(1);
  EXPECT_EQ(m.capacity_Orignal, 6);
  EXPECT_EQ(p.receiver->firstInputCap, 8);
  m.UpdateCapacity(3);
  EXPECT_EQ(p.receiver->firstInputCap, 12);
  m.UpdateCapacity(0);
  EXPECT_EQ(p.receiver->firstInputCap, 6);
  m.UpdateSpeed(2);
  EXPECT_FLOAT_EQ(m.productionInterval_Adj, 0.6f);
}

TEST(CookingMachine, hands_its_oldest_product_to_the_output_stack_when_told) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p, [](FriedEggCooker& c) { c.isRequiredInput = false; });
  p.output->Capacity = 1;
  s.RunSeconds(2.0);
  ASSERT_EQ(m.currentLoad, 2);
  // Handles, not pointers: the oldest product is destroyed later, and its handle then tests false.
  Handle<GameObject> oldest = m.CurrentProductions[0];
  Handle<GameObject> younger = m.CurrentProductions[1];
  oldest->transform().localPosition = Vec3(0.5f, 1.0f, 1.0f);

  EXPECT_TRUE(m.CallOperation("ProductionFinishPositioning")) << "bound by the content";
  EXPECT_EQ(m.currentLoad, 1);
  ASSERT_EQ(p.output->Outputs.size(), 1u);
  GameObject& handed = *p.output->Outputs[0];
  EXPECT_NE(&handed, oldest.Get()) << "a copy without the running slide";
  EXPECT_EQ(handed.transform().Parent(), &m.transform());
  // It starts its jump from where the original sat: one pass along so far.
  EXPECT_LT(glm::length(handed.transform().localPosition - Vec3(0.5f, 1.0f, 1.0f)), 0.5f);
  EXPECT_EQ(m.CurrentProductions[0], younger);
  // Time for the copy to land. The output is full by now, so the cooker makes nothing more and its
  // load is still 1 at the end.
  s.Run(120);
  EXPECT_FALSE(oldest);
  EXPECT_EQ(handed.transform().localPosition, p.output->GetProductPos(1));

  m.ProductionFinishPositioning();
  EXPECT_EQ(m.currentLoad, 1) << "the output stack is full: the product stays";
  EXPECT_TRUE(younger);
}

TEST(CookingMachine, with_nothing_made_hands_nothing_on) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<FriedEggCooker>(s, p);
  m.ProductionFinishPositioning();
  EXPECT_EQ(p.output->currentLoad, 0);
  // Input is no longer required, so the missing stack is all that holds production back; with one,
  // 2 s would give two products.
  m.finishProduct = nullptr;
  m.isRequiredInput = false;
  s.RunSeconds(2.0);
  EXPECT_EQ(m.currentLoad, 0) << "no output stack, no room";
}

TEST(CookingMachine, production_effects_switch_once_each_way) {
  MachineStations s;
  MachineParts p;
  auto& m = MakeMachine<game::KFCBaker>(s, p);
  // The repeated start must change nothing, and a single stop has to undo both.
  m.StartProductionEffect();
  m.StartProductionEffect();
  EXPECT_TRUE(m.isProductionEffectOn);
  EXPECT_TRUE(p.chef->isWorking);
  EXPECT_TRUE(p.effects[1]->IsPlaying());
  m.StopProductionEffect();
  EXPECT_FALSE(m.isProductionEffectOn);
  EXPECT_FALSE(p.chef->isWorking);
  EXPECT_FALSE(p.effects[1]->IsPlaying());
}

}  // namespace
