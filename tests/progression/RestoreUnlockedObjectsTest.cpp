// Bringing back bought pens and machines on a second run: the unlock record leaves plain
// guarded objects as placed (hidden), RestoreUnlockedObjects shows the unlocked ones.
#include <gtest/gtest.h>

#include "progression/BuyZoneScene.h"
#include "progression/RestoreUnlockedObjects.h"

using namespace buyzonetest;

namespace {

// ZoneA (0) guards Pen (1) and ZoneB (2); ZoneB guards Mill (3). Pen and Mill are placed hidden.
struct RestoredFarm : BuyZoneWorld {
  // The layout lambda runs inside the base constructor, so the component is added to the scene
  // before its type is registered in the body below. Both happen before a test calls Load.
  RestoredFarm()
      : BuyZoneWorld([this](engine::Engine& en, Level& l) {
          game::BuyZone& a = AddZone(en, "ZoneA", 40, false);
          engine::GameObject& pen = AddObject(en, "Pen", false);
          game::BuyZone& b = AddZone(en, "ZoneB", 60, false);
          engine::GameObject& mill = AddObject(en, "Mill", false);
          // Paying ZoneA opens two things at once, the pen and the next zone, which is what makes
          // the purchases a chain: ZoneB cannot be paid before ZoneA.
          a.UnlockObjs = {&pen, &b.gameObject()};
          b.UnlockObjs = {&mill};
          l.record->UnlockComponents = {&a.gameObject(), &pen, &b.gameObject(), &mill};
          l.record->gameObject().AddComponent<game::RestoreUnlockedObjects>();
        }) {
    e.types().Register<game::RestoreUnlockedObjects>();
  }
  [[nodiscard]] bool Shown(const char* name) const { return Object(name).ActiveSelf(); }
  // Needs all three conditions, so an object without an AppearScript, or with a disabled one,
  // counts as not popping in.
  [[nodiscard]] bool PopsIn(const char* name) const {
    const auto* appear = Object(name).GetComponent<game::AppearScript>();
    return appear != nullptr && appear->enabled() && appear->IsAppearing();
  }
  // Money is set afresh to 1000 on each call, which covers either price (40 or 60) whatever the
  // previous payment left. Leave takes the player off the zone before the next payment or load.
  void Pay(const char* zone) {
    SetMoney(1000);
    StandOn(Zone(zone));
    RunSeconds(1.0 + 2.5 + 0.1);
    Leave();
  }
};

}  // namespace

TEST(RestoreUnlockedObjects, a_new_game_shows_only_the_first_zone) {
  RestoredFarm w;
  EXPECT_TRUE(w.Shown("ZoneA"));
  EXPECT_FALSE(w.Shown("Pen"));
  EXPECT_FALSE(w.Shown("ZoneB"));
  EXPECT_FALSE(w.Shown("Mill"));
}

TEST(RestoreUnlockedObjects, a_bought_pen_is_back_on_the_next_run_without_popping_in) {
  RestoredFarm w;
  w.Pay("ZoneA");
  ASSERT_TRUE(w.Shown("Pen"));
  w.Load();
  EXPECT_FALSE(w.Shown("ZoneA")) << "a paid zone stays gone";
  EXPECT_TRUE(w.Shown("Pen"));
  EXPECT_FALSE(w.PopsIn("Pen"));
  EXPECT_TRUE(w.Shown("ZoneB")) << "the zone it opened can still be paid";
  EXPECT_FALSE(w.Shown("Mill")) << "what that zone guards is still locked";
}

TEST(RestoreUnlockedObjects, every_bought_object_comes_back_after_the_whole_chain) {
  RestoredFarm w;
  w.Pay("ZoneA");
  w.Pay("ZoneB");
  w.Load();
  for (const char* name : {"Pen", "Mill"}) EXPECT_TRUE(w.Shown(name)) << name;
  for (const char* name : {"ZoneA", "ZoneB"}) EXPECT_FALSE(w.Shown(name)) << name;
}
