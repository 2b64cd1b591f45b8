// The shop sample played headless: eggs from the pen and hens from its flock are sold at the
// customer desk, the money zone is collected and the buy zone paid; later runs on the same save
// file find the level as the first one left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

const std::filesystem::path& ShopContent() {
  static const std::filesystem::path folder = scenario::ShippedContent() / "samples" / "shop";
  return folder;
}

// One run of the level on the test's save file, from the start scene (which holds the prices).
scenario::Result Play(const scenario::Files& files, const std::string& script, double seconds) {
  scenario::Options options{.content = ShopContent(),
                         .save = files.Path("save.db"),
                         .scene = "start",
                         .seconds = seconds,
                         .extra = {"--frame-time", "1/50"}};
  if (!script.empty()) options.script = ShopContent() / "scripts" / script;
  return scenario::Run(options);
}

// A saved integer as the dump shows it; -1 when the key is not saved.
int Saved(const scenario::Result& run, const std::string& key) {
  const scenario::Json& store = run.dump["store"];
  if (!store.contains(key)) return -1;
  return store[key]["int"].get<int>();
}

bool Active(const scenario::Result& run, const std::string& id) {
  const scenario::Json* o = scenario::Object(run.dump, id);
  return o != nullptr && (*o)["active"].get<bool>();
}

// Whether the object's component of that type is enabled; false when there is none.
bool Enabled(const scenario::Result& run, const std::string& id, const std::string& type) {
  const scenario::Json* o = scenario::Object(run.dump, id);
  if (o == nullptr) return false;
  for (const scenario::Json& c : (*o)["components"]) {
    if (c["type"] == type) return c["enabled"].get<bool>();
  }
  return false;
}

// Dumped objects whose path is exactly this (clones share their template's name).
int CountAt(const scenario::Result& run, const std::string& path) {
  int n = 0;
  for (const scenario::Json& o : run.dump["objects"]) n += o["path"] == path ? 1 : 0;
  return n;
}

int CustomersWithStatus(const scenario::Result& run, const std::string& status) {
  int n = 0;
  for (const scenario::Json& o : run.dump["objects"]) {
    for (const scenario::Json& c : o["components"]) {
      if (c["type"] == "Customer" && c["fields"]["customerStatus"] == status) ++n;
    }
  }
  return n;
}

// Hens out of the pen that came out by being caught (not walked into like a loose item).
int HensCaughtOutsideThePen(const scenario::Result& run) {
  int n = 0;
  for (const scenario::Json& o : run.dump["objects"]) {
    if (o["name"] != "Hen" || o["path"] == "Pen/Hen") continue;
    for (const scenario::Json& c : o["components"]) {
      if (c["type"] == "ChickenControl" && c["fields"]["isBeingCaught"] == true) ++n;
    }
  }
  return n;
}

int Money(const scenario::Result& run) {
  return scenario::Field(run.dump, "GameManager", "MoneyManager", "currentMoney").get<int>();
}

// The run logged every step, in this order.
void ExpectSteps(const scenario::Result& run, const std::vector<std::string>& steps) {
  double last = -1.0;
  for (const std::string& step : steps) {
    const double at = scenario::LoggedAt(run.out, step);
    EXPECT_GE(at, 0.0) << "not logged: " << step << "\n" << run.out;
    EXPECT_GE(at, last) << step << " came too early\n" << run.out;
    last = at;
  }
}

// With the default seed the first customer buys an egg (5) and a hen (10), the second two eggs.
constexpr int kSales = 25;
constexpr int kPrice = 20;  // the buy zone's price

TEST(ShopScene, sales_pay_the_buy_zone_and_the_next_run_finds_it_bought) {
  scenario::Files files;
  const auto first = Play(files, "shop.jsonl", 90);
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  ExpectSteps(first, {"shop open", "six eggs on the shelf", "eggs taken", "four hens caught", "enough sold",
                      "money collected", "paying", "zone paid"});
  EXPECT_FALSE(Active(first, "#buyZone"));
  EXPECT_EQ(scenario::Field(first.dump, "#buyZone", "BuyZone", "isFull"), true);
  EXPECT_TRUE(Active(first, "#nextZone")) << "the unlocked object appears";
  EXPECT_TRUE(Enabled(first, "#nextZone", "AppearScript")) << "with its pop-in";
  EXPECT_FALSE(Active(first, "#pen2")) << "the next zone is not paid yet";
  EXPECT_EQ(Money(first), kSales - kPrice);
  EXPECT_EQ(Saved(first, "currentMoney"), kSales - kPrice);
  EXPECT_EQ(Saved(first, "shopunlockindex0"), 2) << "the zone is completed";
  EXPECT_EQ(Saved(first, "shopunlockindex1"), 1) << "the object it guards is unlocked";
  EXPECT_EQ(Saved(first, "shopunlockindex2"), -1);
  EXPECT_EQ(Saved(first, "chickennum"), 8) << "four of twelve hens were caught";
  EXPECT_EQ(scenario::Field(first.dump, "#cash", "MoneyZone", "targetAmount"), 0);
  EXPECT_EQ(CustomersWithStatus(first, "Done"), 2) << "two customers paid and left";
  EXPECT_EQ(CountAt(first, "Customer/Hen"), 1) << "each holding what it bought";
  EXPECT_EQ(CountAt(first, "Customer/Egg"), 3);
  EXPECT_EQ(CountAt(first, "Pen/Hen"), 8);
  EXPECT_EQ(CountAt(first, "Player/Collected_Normal/Stack/Egg"), 3) << "what was not sold is still carried";
  EXPECT_EQ(CountAt(first, "Player/Collected_Normal/Stack/Hen"), 3);
  EXPECT_EQ(HensCaughtOutsideThePen(first), 4) << "every hen out of the pen was caught by bumping into it";
  EXPECT_LT(first.seconds, 60.0);

  const auto second = Play(files, "shop-again.jsonl", 10);
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  ExpectSteps(second, {"restored", "money as saved", "still restored"});
  EXPECT_LT(scenario::LoggedAt(second.out, "restored"), 0.1) << "restored from the first frame on";
  EXPECT_FALSE(Active(second, "#buyZone"));
  EXPECT_TRUE(Active(second, "#nextZone"));
  EXPECT_FALSE(Enabled(second, "#nextZone", "AppearScript")) << "shown without the pop-in";
  EXPECT_EQ(Money(second), kSales - kPrice);
  EXPECT_EQ(Saved(second, "shopunlockindex0"), 2);
  EXPECT_EQ(Saved(second, "chickennum"), 8);
}

TEST(ShopScene, leaving_the_buy_zone_mid_payment_keeps_the_part_paid_and_a_later_run_pays_the_rest) {
  scenario::Files files;
  const auto first = Play(files, "shop-leave.jsonl", 90);
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  ExpectSteps(first, {"money collected", "paying", "left the zone"});
  const int owed = scenario::Field(first.dump, "#buyZone", "BuyZone", "requiredNum_First").get<int>();
  EXPECT_GT(owed, 0);
  EXPECT_LT(owed, kPrice);
  EXPECT_EQ(Money(first), kSales - (kPrice - owed)) << "exactly what the zone took";
  EXPECT_EQ(Saved(first, "currentMoney"), Money(first));
  EXPECT_EQ(Saved(first, "shopunlockremainKey0"), owed);
  EXPECT_EQ(Saved(first, "shopunlockindex0"), -1) << "not completed";
  EXPECT_FALSE(Active(first, "#nextZone"));

  const auto second = Play(files, "", 1);
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  EXPECT_TRUE(Active(second, "#buyZone"));
  EXPECT_EQ(scenario::Field(second.dump, "#buyZone", "BuyZone", "requiredNum_First"), owed);
  EXPECT_EQ(scenario::Field(second.dump, "#price", "WorldText", "text"), std::to_string(owed));
  EXPECT_EQ(Money(second), Money(first));
  EXPECT_FALSE(Active(second, "#nextZone"));

  const auto third = Play(files, "shop-finish.jsonl", 20);
  ASSERT_EQ(third.exitCode, 0) << third.err << third.out;
  ExpectSteps(third, {"part paid zone shown", "rest paid"});
  EXPECT_EQ(Money(third), kSales - kPrice) << "the two payments made up the price";
  EXPECT_EQ(Saved(third, "shopunlockindex0"), 2);
  EXPECT_TRUE(Active(third, "#nextZone"));
}

}  // namespace
