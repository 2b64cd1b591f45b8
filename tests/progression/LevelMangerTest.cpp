// The level's unlock record: its keys, the saved states it writes, and rebuilding a level
// from them when the scene is loaded again.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "progression/BuyZoneScene.h"
#include "workers/Helper.h"
#include "workers/RegisterWorkerTypes.h"

using namespace buyzonetest;

namespace {

// The position of a name is the entry's index throughout these tests. It matches the order of
// UnlockComponents in RestoreLayout and the number at the end of each saved key, so "Pen" at 3
// belongs to "Farmunlockindex3". Reordering one list alone would make the checks look at the wrong
// object.
constexpr std::array<const char*, 5> kNames{"ZoneA", "ZoneB", "HelperSpot", "Pen", "Gate"};

// ZoneA (0) and ZoneB (1) are zones; HelperSpot (2) holds a helper; Pen (3) is placed hidden
// and Gate (4) shown by the content.
void RestoreLayout(engine::Engine& en, Level& l, BuyZoneWorld& w) {
  game::BuyZone& a = w.AddZone(en, "ZoneA", 100, false);
  game::BuyZone& b = w.AddZone(en, "ZoneB", 60, false);
  engine::GameObject& helper = w.AddObject(en, "HelperSpot", false);
  helper.AddComponent<game::Helper>();
  engine::GameObject& pen = w.AddObject(en, "Pen", false);
  engine::GameObject& gate = w.AddObject(en, "Gate", true);
  // Paying for ZoneA opens these three. Gate is left out, so it is listed in the record without
  // any purchase leading to it.
  a.UnlockObjs = {&b.gameObject(), &helper, &pen};
  l.record->UnlockComponents = {&a.gameObject(), &b.gameObject(), &helper, &pen, &gate};
}

struct RestoreWorld : BuyZoneWorld {
  RestoreWorld() : BuyZoneWorld([this](engine::Engine& en, Level& l) { RestoreLayout(en, l, *this); }) {
    game::RegisterWorkerTypes(e.types());
  }
  [[nodiscard]] bool Shown(int i) const { return Object(kNames[i]).ActiveSelf(); }
  // False covers two situations: the object has no AppearScript, or it has one that is switched
  // off.
  [[nodiscard]] bool PopsIn(int i) const {
    const auto* appear = Object(kNames[i]).GetComponent<game::AppearScript>();
    return appear != nullptr && appear->enabled();
  }
};

// One row of the table, with every array in kNames order. A saved 0 means nothing happened yet, 1
// means unlocked and 2 means completed.
struct RestoreCase {
  const char* name;
  std::array<int, 5> saved;
  std::array<bool, 5> shown;
  std::array<bool, 5> popsIn;
};

class Restore : public ::testing::TestWithParam<RestoreCase> {};

}  // namespace

// Scene name and suffix are joined without a separator, and the entry's index follows directly, as
// in "Farmunlockindex0".
TEST(LevelManger, keys_are_named_after_the_scene) {
  RestoreWorld w;
  const game::LevelManger& r = *w.level.record;
  EXPECT_EQ(r.fileName, "Farm");
  EXPECT_EQ(r.unlockIndexKey, "Farmunlockindex");
  EXPECT_EQ(r.unlockremainKey, "FarmunlockremainKey");
}

TEST_P(Restore, shows_each_entry_as_its_saved_state_says) {
  const RestoreCase& c = GetParam();
  RestoreWorld w;
  w.Load([&](engine::SaveStore& s) {
    // All five keys are written in each case, zeros included, so a saved 0 is what gets tested
    // here and not an absent key.
    for (int i = 0; i < 5; ++i) s.SetInt("Farmunlockindex" + std::to_string(i), c.saved[static_cast<std::size_t>(i)]);
  });
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(w.Shown(i), c.shown[k]) << kNames[k];
    EXPECT_EQ(w.PopsIn(i), c.popsIn[k]) << kNames[k];
  }
}

// The popsIn column follows the saved state even where the object stays hidden. In first_zone_paid
// Pen is saved as 1, so its pop-in is off although it is not shown; in all_completed ZoneA is
// hidden but keeps its pop-in enabled.
INSTANTIATE_TEST_SUITE_P(
    Levels, Restore,
    ::testing::Values(
        // The first zone shows from the start, without popping in; the rest stays as placed.
        RestoreCase{"new_level", {0, 0, 0, 0, 0}, {true, false, false, false, true}, {false, true, true, true, true}},
        RestoreCase{"first_zone_partly_paid", {1, 0, 0, 0, 0}, {true, false, false, false, true}, {false, true, true, true, true}},
        // Unlocked zones and helpers come back; other objects keep their placement.
        RestoreCase{"first_zone_paid",
                    {2, 1, 1, 1, 1},
                    {false, true, true, false, true},
                    {true, false, false, false, false}},
        // A completed zone stays hidden; a completed helper entry still comes back.
        RestoreCase{"all_completed", {2, 2, 2, 0, 0}, {false, false, true, false, true}, {true, true, false, true, true}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelManger, queries_and_writes_ignore_objects_it_does_not_list) {
  RestoreWorld w;
  game::LevelManger& r = *w.level.record;
  engine::GameObject& stray = w.e.CreateObject("Stray");
  EXPECT_EQ(r.IndexOf(stray), -1);
  r.ObjectUnlocked(stray);
  r.UnlockZoneCompleted(stray);
  EXPECT_FALSE(r.CheckIfUnlocked(stray));
  // IndexOf gives -1 for the stray object. A write that skipped the check for it would leave a key
  // with exactly this ending.
  EXPECT_FALSE(w.e.store().HasKey("Farmunlockindex-1"));
  EXPECT_TRUE(r.CheckIfUnlocked(w.Object("ZoneA")) == false);
  // The listed Pen is the counterpart: the same call does take effect for an entry of the record.
  r.ObjectUnlocked(w.Object("Pen"));
  EXPECT_TRUE(r.CheckIfUnlocked(w.Object("Pen")));
}

TEST(LevelManger, a_remaining_amount_of_zero_means_nothing_was_saved) {
  RestoreWorld w;
  w.Load([](engine::SaveStore& s) { s.SetInt("FarmunlockremainKey0", 0); });
  // The stored 0 must not replace the price, or the zone would cost nothing after a reload. The 35
  // below does replace the 100, and the text follows it.
  EXPECT_EQ(w.Zone("ZoneA").requiredNum_First, 100);
  w.Load([](engine::SaveStore& s) { s.SetInt("FarmunlockremainKey0", 35); });
  EXPECT_EQ(w.Zone("ZoneA").requiredNum_First, 35);
  EXPECT_EQ(w.Zone("ZoneA").numText_first->text, "35");
}

TEST(LevelManger, a_second_run_shows_what_was_bought_and_never_the_paid_zone) {
  RestoreWorld w;
  w.SetMoney(100);
  w.StandOn(w.Zone("ZoneA"));
  // Long enough for the wait on the zone and the whole payment run, with a tenth of a second to
  // spare.
  w.RunSeconds(1.0 + 2.5 + 0.1);
  ASSERT_TRUE(w.Zone("ZoneA").isFull);
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex0"), 2);
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex1"), 1);
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex2"), 1);
  EXPECT_EQ(w.e.store().GetInt("Farmunlockindex3"), 1);
  EXPECT_TRUE(w.Object("HelperSpot").GetComponent<game::Helper>()->isUnlocked) << "the purchase hires the helper";
  w.Leave();

  // No callback this time, so the scene is rebuilt from what the purchase itself saved.
  w.Load();
  EXPECT_FALSE(w.Shown(0)) << "the paid zone is gone";
  EXPECT_TRUE(w.Shown(1)) << "the zone it opened can be paid";
  EXPECT_FALSE(w.PopsIn(1)) << "and shows without the pop-in";
  EXPECT_TRUE(w.Shown(2));
  EXPECT_TRUE(w.Object("HelperSpot").GetComponent<game::Helper>()->isUnlocked) << "and still hired";
  EXPECT_EQ(w.Zone("ZoneB").requiredNum_First, 60);
  // Loading once more shows that restoring does not alter the record it reads.
  w.Load();
  EXPECT_FALSE(w.Shown(0));
}
