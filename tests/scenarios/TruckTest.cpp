// Delivery trucks played through content: the trucks sample over two runs of one save (an
// order left half loaded, then filled, the gift collected and the next truck parked), and the
// first farm's egg truck filled by its scripted player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

// Both money checks are built from these two: with an order of 5 and 2 eggs loaded, the first run
// must save 2 * 3 = 6 and the second must end on 5 * 3 + 20 = 35.
constexpr int kSampleEggPrice = 3;
constexpr int kSampleGift = 20;

fs::path TruckSample() { return scenario::ShippedContent() / "samples" / "trucks"; }

// Gives -1 for any value that is not a number; the last check of the farm test reads a negative
// order as a truck that is not there.
int DumpedInt(const Json& dump, const std::string& id, const std::string& component, const std::string& field) {
  const Json value = scenario::Field(dump, id, component, field);
  return value.is_number() ? value.get<int>() : -1;
}

// Every dumped truck: its id (empty for a truck the game manager brought), position, order,
// load and whether it is full.
struct DumpedTruck {
  std::string id;
  std::vector<float> position;
  int maxGoods = 0;
  std::size_t loaded = 0;
  bool full = false;
};

// Walks the objects in dump order and adds one entry per TruckControl component. An object without
// an id gets an empty one. The position in the result does not tell which truck is which, so
// callers go by id.
std::vector<DumpedTruck> Trucks(const Json& dump) {
  std::vector<DumpedTruck> out;
  for (const Json& o : dump["objects"]) {
    for (const Json& c : o["components"]) {
      if (c["type"] != "TruckControl") continue;
      const Json& f = c["fields"];
      out.push_back({o.value("id", ""), o["position"].get<std::vector<float>>(), f["maxGoods"].get<int>(),
                     f["firstMats"].size(), f["isFull"].get<bool>()});
    }
  }
  return out;
}

// Calls given the same files share trucks.db, so the second script goes on from the save the first
// one left.
scenario::Result PlaySample(const scenario::Files& files, const std::string& script) {
  return scenario::Run({.content = TruckSample(),
                        .save = files.Path("trucks.db"),
                        .scene = "start",
                        .seconds = 60,
                        .script = TruckSample() / "scripts" / script});
}

TEST(TruckSample, an_order_left_half_loaded_comes_back_empty_and_once_filled_its_gift_brings_the_next_truck) {
  scenario::Files files;
  const scenario::Result leave = PlaySample(files, "trucks-leave.jsonl");
  ASSERT_EQ(leave.exitCode, 0) << leave.err;
  const int order = DumpedInt(leave.dump, "#truck", "TruckControl", "maxGoods");
  const auto loaded = static_cast<int>(scenario::Field(leave.dump, "#truck", "TruckControl", "firstMats").size());
  // Both bounds are needed: with nothing loaded, or with a full load, there would be no partial
  // order to carry over. An order of 5 with 2 loaded must save 3 as missing.
  ASSERT_GT(loaded, 0);
  ASSERT_LT(loaded, order);
  const int missing = scenario::SavedInt(leave.dump, "truckorderSampleEggTruck");
  EXPECT_EQ(missing, order - loaded);
  EXPECT_EQ(scenario::SavedInt(leave.dump, "currentMoney"), loaded * kSampleEggPrice) << "each egg paid as it landed";

  const scenario::Result finish = PlaySample(files, "trucks-finish.jsonl");
  ASSERT_EQ(finish.exitCode, 0) << finish.err;  // its first line expects an empty truck
  EXPECT_NE(finish.out.find("the new truck is parked"), std::string::npos) << finish.out;
  const auto trucks = Trucks(finish.dump);
  ASSERT_EQ(trucks.size(), 2u);
  // The sample's own truck has the id "truck" and the one brought later has none; either may come
  // first in the dump.
  const DumpedTruck& first = trucks[0].id == "truck" ? trucks[0] : trucks[1];
  const DumpedTruck& next = trucks[0].id == "truck" ? trucks[1] : trucks[0];
  EXPECT_EQ(first.maxGoods, missing) << "the restarted truck ordered what was left";
  EXPECT_TRUE(first.full);
  // The parking spot is at x 4, so the full truck must have got past x -46, 50 units away.
  EXPECT_LT(first.position[0], 4.0f - 50.0f) << "it drove off west";
  EXPECT_FALSE(next.full);
  EXPECT_EQ(next.loaded, 0u);
  EXPECT_GE(next.maxGoods, 1);
  EXPECT_NEAR(next.position[0], 4.0f, 1e-3f);
  EXPECT_NEAR(next.position[2], -6.0f, 1e-3f);
  EXPECT_FALSE(finish.dump["store"].contains("truckorderSampleEggTruck")) << "the new truck has an untouched order";
  // The eggs of both runs add up to one whole order: those loaded before the restart are paid once
  // and not again, and the gift comes on top.
  EXPECT_EQ(scenario::SavedInt(finish.dump, "currentMoney"), order * kSampleEggPrice + kSampleGift);
}

TEST(FirstFarmEggTruck, the_scripted_player_fills_the_egg_truck_and_collects_its_gift_and_the_next_truck_comes) {
  scenario::Files files;
  const scenario::Result run = scenario::Run({.content = scenario::ShippedContent(),
                                              .save = files.Path("farm.db"),
                                              .scene = "0",
                                              .seconds = 900,
                                              .script = scenario::ShippedContent() / "scripts" / "EggTruck.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("egg truck order filled"), std::string::npos) << run.out;
  const auto trucks = Trucks(run.dump);
  int eggTrucksParked = 0;
  // The filled truck is known by its id and its replacement by having none. Trucks with another
  // id, such as the chicken truck, pass through unchecked.
  for (const DumpedTruck& t : trucks) {
    if (t.id == "eggTruck") {
      EXPECT_TRUE(t.full);
      EXPECT_EQ(static_cast<int>(t.loaded), t.maxGoods);
    } else if (t.id.empty()) {
      ++eggTrucksParked;
      EXPECT_EQ(t.loaded, 0u);
      EXPECT_NEAR(t.position[0], 0.0f, 1e-3f);
      EXPECT_NEAR(t.position[2], -9.6f, 1e-3f);
    }
  }
  EXPECT_EQ(eggTrucksParked, 1) << "the replacement came to the same spot";
  EXPECT_FALSE(run.dump["store"].contains("truckorderTruckEgg"));
  EXPECT_GT(scenario::SavedInt(run.dump, "currentMoney"), 0);
  EXPECT_FALSE(DumpedInt(run.dump, "#chickenTruck", "TruckControl", "maxGoods") < 0) << "the chicken truck is placed";
}

}  // namespace
