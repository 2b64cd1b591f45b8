// Completing a buy zone: the order of its steps, the further-check objects, the pens made
// catchable, the upgrade-menu entry, the level unlocked on the map, and the camera visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/BuyZoneScene.h"

using namespace buyzonetest;

namespace {

// Writes, when its object appears, the record's saved states and whether ZoneA is still shown.
class Observer : public engine::Component {
  HAYSTACK_COMPONENT(Observer)

 public:
  engine::Handle<game::LevelManger> record;
  engine::Handle<engine::GameObject> zone;
  std::vector<std::string>* log = nullptr;
  // Writes one line such as "Pen 2000 zone shown": the object's name, one state digit per record
  // entry in index order, then whether the zone is active. Without a log or a record it writes
  // nothing, and a zone that no longer exists counts as hidden.
  void OnEnable() override {
    if (log == nullptr || !record) return;
    std::string states;
    for (std::size_t i = 0; i < record->UnlockComponents.size(); ++i) {
      states += std::to_string(record->StateAt(static_cast<int>(i)));
    }
    log->push_back(gameObject().name + " " + states + (zone && zone->ActiveSelf() ? " zone shown" : " zone hidden"));
  }
};

// Stand-ins for the pens that completion makes catchable, by their operations' names.
template <const char* Name>
class FakeField : public engine::Component {
 public:
  // The name is a template argument, so one class body yields three separate component types, each
  // registered under its own name.
  static constexpr std::string_view kTypeName = Name;
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  std::vector<std::string>* log = nullptr;
  template <class B>
  static void Reflect(B& b) {
    // All three operations exist on each field type. The note tells which operation was called,
    // not which field received it.
    b.Operation("SetCatchChickenAvaviable", [](FakeField& f) { f.Note("chickens"); });
    b.Operation("SetCatchPigAvaviable", [](FakeField& f) { f.Note("pigs"); });
    b.Operation("SetCatchCowAvaviable", [](FakeField& f) { f.Note("cows"); });
  }
  void Note(const char* what) {
    if (log != nullptr) log->push_back(std::string("catch ") + what);
  }
};
// A string literal cannot be a template argument, so each name is a constant array with static
// storage.
constexpr char kChickenField[] = "ChickenField";
constexpr char kPigField[] = "PigField";
constexpr char kCowField[] = "CowField";
using ChickenField = FakeField<kChickenField>;
using PigField = FakeField<kPigField>;
using CowField = FakeField<kCowField>;

// The three flags go into the zone's UnlockSell settings; expected lists the catch lines they must
// produce, in order.
struct Flags {
  bool chicken, pig, cow;
  std::vector<std::string> expected;
};

// ZoneA (0) guards Pen (1) and Barn (2), with Shed (3) as a further-check object; the pens
// of all three kinds stand by.
struct OrderFarm : BuyZoneWorld {
  // The builder lambda keeps its own copy of the flags, so it does not depend on the constructor's
  // argument staying alive. With record set to false the level has no unlock record, and the list
  // of components is not assigned.
  explicit OrderFarm(Flags f = {false, false, false, {}}, bool record = true)
      : BuyZoneWorld(
            [this, f](engine::Engine& en, Level& l) {
              game::BuyZone& a = AddZone(en, "ZoneA", 10, !withRecord);
              // The order of this list fixes the record indices, and so the position of each digit
              // in the observers' lines and the number in each saved key.
              std::vector<engine::Handle<engine::GameObject>> all{&a.gameObject()};
              for (const char* name : {"Pen", "Barn", "Shed"}) {
                // Created hidden, so that completing the zone is what makes the object appear and
                // its observer write.
                engine::GameObject& o = AddObject(en, name, false);
                auto& obs = o.AddComponent<Observer>();
                obs.record = l.record;
                obs.zone = &a.gameObject();
                obs.log = &log;
                all.push_back(&o);
              }
              a.UnlockObjs = {&Object("Pen"), &Object("Barn")};
              a.ZoomObjs = {&Object("Pen"), &Object("Barn")};
              a.UnlockObjs_FurtherCheck = {&Object("Shed")};
              engine::GameObject& fields = en.CreateObject("Fields");
              auto& chickens = fields.AddComponent<ChickenField>();
              auto& pigs = fields.AddComponent<PigField>();
              auto& cows = fields.AddComponent<CowField>();
              // Observers and pens share one log, which lets a test compare the order of
              // appearances and catch calls.
              chickens.log = pigs.log = cows.log = &log;
              a.chickenField = &chickens;
              a.pigField = &pigs;
              a.cowField = &cows;
              a.UnlockSellChicken = f.chicken;
              a.UnlockSellPig = f.pig;
              a.UnlockSellCow = f.cow;
              if (l.record != nullptr) l.record->UnlockComponents = all;
            },
            record) {
    e.types().Register<Observer>();
    e.types().Register<ChickenField>();
    e.types().Register<PigField>();
    e.types().Register<CowField>();
  }

  // 1000 covers the price of 10 many times over. The time is one second of contact, 2.5 s of
  // payment and a margin of 0.1 s.
  void Pay() {
    SetMoney(1000);
    StandOn(Zone("ZoneA"));
    RunSeconds(1.0 + 2.5 + 0.1);
  }
};

}  // namespace

TEST(BuyZoneCompletion, steps_run_in_order_record_objects_further_checks_pens_then_hide) {
  OrderFarm w({true, false, false, {}});
  // Drops anything written while the level was built, leaving only the lines of the completion.
  w.log.clear();
  w.Pay();
  ASSERT_TRUE(w.Zone("ZoneA").isFull);
  // The digits stand for ZoneA, Pen, Barn and Shed. In 2100 the zone is complete and the pen
  // recorded, while the barn that is just appearing is still 0; in 2111 the shed already has its
  // own 1.
  const std::vector<std::string> expected{
      // The zone is recorded complete before anything appears; each object appears before
      // it is recorded; a further-check object is recorded first.
      "Pen 2000 zone shown",
      "Barn 2100 zone shown",
      "Shed 2111 zone shown",
      "catch chickens",
  };
  EXPECT_EQ(w.log, expected);
  // The zone was still shown in every line above, so hiding it comes after the objects have
  // appeared.
  EXPECT_FALSE(w.Zone("ZoneA").gameObject().ActiveSelf());
  for (const char* name : {"Pen", "Barn", "Shed"}) EXPECT_TRUE(w.Object(name).ActiveSelf()) << name;
}

class SellFlags : public ::testing::TestWithParam<Flags> {};

TEST_P(SellFlags, chickens_win_over_pigs_and_cows_go_with_either) {
  OrderFarm w(GetParam());
  w.log.clear();
  w.Pay();
  std::vector<std::string> catches;
  for (const std::string& line : w.log) {
    // True only for lines that begin with "catch", which leaves out the observers' lines.
    if (line.rfind("catch", 0) == 0) catches.push_back(line);
  }
  EXPECT_EQ(catches, GetParam().expected);
}

// The second case sets both chickens and pigs and expects chickens alone; the last shows that cows
// need neither of the others.
INSTANTIATE_TEST_SUITE_P(
    Pens, SellFlags,
    ::testing::Values(Flags{false, false, false, {}}, Flags{true, true, false, {"catch chickens"}},
                      Flags{false, true, true, {"catch pigs", "catch cows"}},
                      Flags{true, false, true, {"catch chickens", "catch cows"}},
                      Flags{false, false, true, {"catch cows"}}));

TEST(BuyZoneCompletion, a_further_check_object_already_unlocked_is_neither_shown_again_nor_visited) {
  OrderFarm w;
  // Another zone showed the shed in an earlier run; the camera must not visit it now.
  w.Load([](engine::SaveStore& s) { s.SetInt("Farmunlockindex3", 1); });
  // With the zone's own camera objects removed, a visit could only come from the shed.
  w.Zone("ZoneA").ZoomObjs.clear();
  w.Pay();
  EXPECT_FALSE(w.Object("Shed").ActiveSelf());
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex3"), 1);
  // Longer than the 1.5 s delay before a visit starts, so one that had been scheduled would show.
  w.RunSeconds(2.0);
  EXPECT_FALSE(w.level.player->isZooming) << "no visit was started";
}

// The objects the zone unlocks directly still appear, but the shed stays hidden because its state
// cannot be looked up, and no key is written for the zone or the pen.
TEST(BuyZoneCompletion, without_an_unlock_record_zones_still_unlock_but_nothing_is_saved) {
  OrderFarm w({false, false, false, {}}, /*record=*/false);
  w.Pay();
  EXPECT_TRUE(w.Zone("ZoneA").isFull);
  EXPECT_TRUE(w.Object("Pen").ActiveSelf());
  EXPECT_TRUE(w.Object("Barn").ActiveSelf());
  EXPECT_FALSE(w.Object("Shed").ActiveSelf()) << "further checks need the record";
  EXPECT_FALSE(w.e.store().HasKey("Farmunlockindex0"));
  EXPECT_FALSE(w.e.store().HasKey("Farmunlockindex1"));
}

TEST(BuyZoneCompletion, unlocked_objects_pop_in_and_the_camera_visits_them_then_frees_the_player) {
  OrderFarm w;
  w.Pay();
  const engine::GameObject& pen = w.Object("Pen");
  // Pay() runs only about 0.1 s past completion, so the appear effect is still under way here.
  EXPECT_LT(pen.transform().localScale.y, 1.5f);
  w.RunSeconds(0.6);
  EXPECT_EQ(pen.transform().localScale, engine::Vec3(1.0f)) << "the appear effect has finished";
  // The visit starts 1.5 s after completion (the shed's visit runs alongside).
  w.RunSeconds(1.2);
  EXPECT_TRUE(w.level.player->isZooming);
  // Long enough for the visit to end, after which the player must be the camera's only target
  // again.
  w.RunSeconds(6.0);
  EXPECT_FALSE(w.level.player->isZooming);
  ASSERT_EQ(w.level.camera->targets.size(), 1u);
  EXPECT_EQ(w.level.camera->targets[0].Get(), w.level.playerObject);
}

TEST(BuyZoneCompletion, the_last_item_opens_its_level_on_the_map) {
  OrderFarm w;
  w.Zone("ZoneA").isLastItem = true;
  // This number becomes the suffix of the saved key, and the data manager must report the same
  // level as unlocked.
  w.Zone("ZoneA").unlockedIndex = 3;
  w.Pay();
  EXPECT_EQ(w.e.store().GetInt("levelunlock3"), 1);
  EXPECT_TRUE(w.e.registry().Get<game::DataManager>()->GetIfLevelUnlocked(3));
}

TEST(BuyZoneCompletion, unlocking_the_22nd_entry_shows_the_upgrade_menu_button) {
  BuyZoneWorld w([](engine::Engine& en, Level& l) {
    engine::GameObject& button = en.CreateObject("UpgradeMenuButton");
    button.SetActive(false);
    l.gameManager->UpgradeMenuButton = &button;
    l.named["UpgradeMenuButton"] = &button;
  });
  // The layout adds the zone and 21 plain entries after the build so the list is easy to read.
  game::LevelManger& record = *w.level.record;
  // The zone takes index 0 and the 21 entries take 1 to 21, so Entry21 is the 22nd. Unlocking
  // index 20 must leave the button hidden, and index 21 must show it.
  engine::GameObject& zoneObject = w.e.CreateObject("Zone");
  record.UnlockComponents = {&zoneObject};
  for (int i = 1; i <= 21; ++i) record.UnlockComponents.push_back(&w.e.CreateObject("Entry" + std::to_string(i)));
  record.ObjectUnlocked(*record.UnlockComponents[20]);
  EXPECT_FALSE(w.Object("UpgradeMenuButton").ActiveSelf());
  record.ObjectUnlocked(*record.UnlockComponents[21]);
  EXPECT_TRUE(w.Object("UpgradeMenuButton").ActiveSelf());
  // The key's number is the position in the list of the object that was passed in.
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex21"), 1);
}
