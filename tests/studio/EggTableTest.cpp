// Egg tables: nothing goes to a table nobody sits at, a seated student's order is paid 4 s
// after its third egg, and the player must step on once more to clear the table.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "studio/StudioScene.h"

namespace {

using game::ResourcesType;
using studiotest::StudioScene;

struct TableScene : StudioScene {
  game::EggTable* table = nullptr;
  engine::GameObject* cash = nullptr;

  TableScene() {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("EggTable");
    o.transform().SetPosition(engine::Vec3(4.0f, 0.0f, 4.0f));
    table = &o.AddComponent<game::EggTable>();
    cash = &engine.CreateObject("TableMoney");
    table->MoneyZone = &cash->AddComponent<game::MoneyZone>();
  }

  void Stay() { table->OnTriggerStay(*playerCollider()); }
  void Enter() { table->OnTriggerEnter(*playerCollider()); }

  engine::Collider* playerCollider() {
    if (collider_ == nullptr) {
      engine::Engine::BuildScope scope(engine);
      collider_ = &playerObject->AddComponent<engine::SphereCollider>();
    }
    return collider_;
  }

 private:
  engine::Collider* collider_ = nullptr;
};

TEST(EggTable, ANobodysTableTakesNoEggs) {
  TableScene s;
  s.Run(1);
  s.Carry({ResourcesType::FriedEgg, ResourcesType::FriedEgg});
  s.Enter();
  for (int i = 0; i < 20; ++i) {
    s.Stay();
    s.Run(1);
  }
  EXPECT_EQ(s.stack->collectedResources.size(), 2u);
  EXPECT_TRUE(s.table->firstMats.empty());
}

TEST(EggTable, AnOrderOfThreeIsPaidFourSecondsAfterTheLastEgg) {
  TableScene s;
  s.Run(1);
  game::Student& diner = s.MakeFollower(game::DanceType::Blue, engine::Vec3(4.0f, 0.0f, 3.0f));
  s.table->isTableAssigned = true;
  s.table->maxProductNum = 3;
  // Seeded so the order is three; the loop below checks it.
  for (int tries = 0; tries < 20 && s.table->firstInputCap != 3; ++tries) s.table->ReceiveStudent(diner);
  ASSERT_EQ(s.table->firstInputCap, 3);
  ASSERT_EQ(s.table->totalProductPrice, 18);
  s.Carry({ResourcesType::FriedEgg, ResourcesType::FriedEgg, ResourcesType::FriedEgg, ResourcesType::FriedEgg});
  s.Enter();
  double lastEggAt = -1.0;
  double paidAt = -1.0;
  for (double t = 0.0; t < 10.0 && paidAt < 0.0; t += scenetest::kFrame) {
    s.Stay();
    s.Run(1);
    if (lastEggAt < 0.0 && s.table->isEating) lastEggAt = t;
    if (s.table->MoneyZone->targetAmount > 0) paidAt = t;
  }
  ASSERT_GE(lastEggAt, 0.0);
  ASSERT_GE(paidAt, 0.0);
  EXPECT_NEAR(paidAt - lastEggAt, 4.0, 0.05);
  EXPECT_EQ(s.table->MoneyZone->targetAmount, 18);
  EXPECT_EQ(s.stack->collectedResources.size(), 1u) << "the fourth egg stays with the player";
  EXPECT_EQ(diner.studentStatus, game::StudentStatus::Leaving);
  EXPECT_TRUE(s.table->isWaitingToClean);
  EXPECT_TRUE(s.table->isTableAssigned) << "standing on through the meal does not clear it";

  // Clearing needs a fresh step onto the table, and hands nothing over.
  s.Enter();
  s.Stay();
  EXPECT_FALSE(s.table->isWaitingToClean);
  EXPECT_FALSE(s.table->isTableAssigned);
  EXPECT_EQ(s.stack->collectedResources.size(), 1u);
}

}  // namespace
