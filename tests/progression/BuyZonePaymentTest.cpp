// Standing on a buy zone and paying for it: contact time, payment runs with exact totals,
// leaving mid-run, the saved amount still owed and the flying notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/present/DeviceService.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "progression/BuyZoneScene.h"

using namespace buyzonetest;

namespace {

// ZoneA (index 0) guards Pen (1) and ZoneB (2); the camera visits Pen on completion.
void TwoZoneFarm(engine::Engine& en, Level& l, BuyZoneWorld& w, int price) {
  // Only ZoneA takes the price under test; ZoneB has a fixed 50 and serves as something to unlock.
  game::BuyZone& a = w.AddZone(en, "ZoneA", price, false);
  engine::GameObject& pen = w.AddObject(en, "Pen", false);
  game::BuyZone& b = w.AddZone(en, "ZoneB", 50, false);
  a.UnlockObjs = {&pen, &b.gameObject()};
  a.ZoomObjs = {&pen};
  // The position in this list gives ZoneA index 0, which is why its unpaid amount is saved under
  // unlockremainKey0.
  l.record->UnlockComponents = {&a.gameObject(), &pen, &b.gameObject()};
}

struct Farm : BuyZoneWorld {
  explicit Farm(int price = 100)
      : BuyZoneWorld([this, price](engine::Engine& en, Level& l) { TwoZoneFarm(en, l, *this, price); }) {}
  // Looks the zone up by name at each call instead of keeping a reference, since Load() starts the
  // level over.
  game::BuyZone& A() const { return Zone("ZoneA"); }
  [[nodiscard]] std::string Label() const { return A().numText_first->text; }
};

// Seconds the player must stand on the zone before paying starts. A payment run then takes kPay
// seconds, whatever its total.
constexpr double kContact = 1.0;
constexpr double kPay = 2.5;

}  // namespace

// The first run takes all 30 and leaves 70 owed; the second takes those 70 from 500 and leaves
// 430.
TEST(BuyZonePayment, price_100_with_money_30_then_500_pays_in_two_runs) {
  Farm w;
  w.SetMoney(30);
  w.StandOn(w.A());
  w.RunSeconds(kContact + kPay + 0.1);
  EXPECT_EQ(w.A().requiredNum_First, 70);
  EXPECT_EQ(w.Money(), 0);
  EXPECT_FALSE(w.A().isFull);
  EXPECT_FALSE(w.A().isCollecting) << "no money left, so no further run";
  EXPECT_EQ(w.Label(), "70");

  // Money arrives while the player keeps standing there: the next run starts by itself.
  w.SetMoney(500);
  // Far less than the contact time, so the second run must start without a new wait.
  w.RunSeconds(0.1);
  EXPECT_TRUE(w.A().isCollecting);
  w.RunSeconds(kPay + 0.1);
  EXPECT_TRUE(w.A().isFull);
  EXPECT_EQ(w.Money(), 430);
  EXPECT_FALSE(w.A().gameObject().ActiveSelf());
}

TEST(BuyZonePayment, price_100_with_money_500_completes_after_the_pay_duration) {
  Farm w;
  w.SetMoney(500);
  w.StandOn(w.A());
  // Stops 0.2 s before the run should end; the 0.3 s further down then carries it 0.1 s past.
  w.RunSeconds(kContact + kPay - 0.2);
  EXPECT_FALSE(w.A().isFull);
  EXPECT_GT(w.A().requiredNum_First, 0);
  // With p paid so far, the counter holds 500 - p and the zone is owed 100 - p, so taking 400 from
  // the counter must give the amount owed at any moment of the run.
  EXPECT_EQ(w.Money() - 400, w.A().requiredNum_First) << "what left the counter is exactly what the zone got";
  w.RunSeconds(0.3);
  EXPECT_TRUE(w.A().isFull);
  EXPECT_EQ(w.Money(), 400);
  EXPECT_EQ(w.e.store().GetInt("currentMoney"), 400);
}

struct RunCase {
  int price;
  int money;
};

class OneRun : public ::testing::TestWithParam<RunCase> {};

// One run pays the smaller of price and money, and the zone completes only when that equals the
// price. For 7 and 3, all 3 are taken and 4 stay owed.
TEST_P(OneRun, takes_exactly_what_is_owed_or_all_the_player_has) {
  const RunCase c = GetParam();
  Farm w(c.price);
  w.SetMoney(c.money);
  w.StandOn(w.A());
  w.RunSeconds(kContact + kPay + 0.1);
  const int paid = std::min(c.price, c.money);
  EXPECT_EQ(w.Money(), c.money - paid);
  EXPECT_EQ(w.A().isFull, paid == c.price);
  if (paid < c.price) {
    EXPECT_EQ(w.A().requiredNum_First, c.price - paid);
  }
}

// Includes uneven totals such as 997, which are paid in parts and must still add up exactly, the
// smallest price of 1, and money that matches the price.
INSTANTIATE_TEST_SUITE_P(Totals, OneRun,
                         ::testing::Values(RunCase{100, 30}, RunCase{100, 500}, RunCase{7, 3}, RunCase{997, 1000},
                                           RunCase{1, 1}, RunCase{3, 2}, RunCase{12345, 999}, RunCase{250, 250}));

TEST(BuyZonePayment, nothing_is_paid_before_the_contact_time_or_without_money) {
  Farm w;
  w.SetMoney(0);
  w.StandOn(w.A());
  // Longer than contact and payment together, so only the lack of money holds the payment back.
  w.RunSeconds(5.0);
  EXPECT_FALSE(w.A().isCollecting);
  EXPECT_EQ(w.A().requiredNum_First, 100);

  w.Leave();
  w.SetMoney(500);
  w.StandOn(w.A());
  w.RunSeconds(kContact - 0.1);
  EXPECT_FALSE(w.A().isCollecting);
  EXPECT_EQ(w.Money(), 500);
  // Leaving resets the contact time: coming back waits the whole second again.
  w.Leave();
  EXPECT_EQ(w.A().contactTime, 0.0f);
  w.StandOn(w.A());
  // Two stays of 0.9 s would pass the one second mark if the contact time carried over, so
  // unchanged money shows that it was reset.
  w.RunSeconds(kContact - 0.1);
  EXPECT_EQ(w.Money(), 500);
  w.RunSeconds(0.2);
  EXPECT_TRUE(w.A().isCollecting);
}

TEST(BuyZonePayment, only_the_player_counts) {
  Farm w;
  w.SetMoney(500);
  engine::GameObject& worker = w.e.CreateObject("Worker");
  worker.tag = "Worker";
  // The trigger calls are made by hand, with one stay per frame for 100 frames, to imitate a
  // worker standing on the zone.
  w.A().TriggerEntered(worker);
  for (int i = 0; i < 100; ++i) {
    w.A().TriggerStayed(worker);
    w.Run(1);
  }
  EXPECT_FALSE(w.A().isInContact);
  EXPECT_EQ(w.Money(), 500);
}

TEST(BuyZonePayment, leaving_mid_run_keeps_what_was_paid_and_saves_the_rest) {
  Farm w;
  w.SetMoney(500);
  w.StandOn(w.A());
  w.RunSeconds(kContact + 1.0);
  w.Leave();
  w.Run(2);
  // Read after leaving and two more frames, so it is the final amount that the saved value and the
  // later checks are compared with.
  const int owed = w.A().requiredNum_First;
  const int paid = 100 - owed;
  // One second of a 2.5 s run is 40 percent of 100; the tolerance allows for a few frames either
  // way.
  EXPECT_NEAR(paid, 40, 3) << "about 40 % of the run's total after 1 s of 2.5 s";
  EXPECT_EQ(w.Money(), 500 - paid);
  EXPECT_FALSE(w.A().isCollecting);
  EXPECT_EQ(w.Saved("unlockremainKey0"), owed);
  w.RunSeconds(1.0);
  EXPECT_EQ(w.A().requiredNum_First, owed) << "nothing more is taken after leaving";

  // A second run of the level shows the same amount owed, and paying it off costs exactly that.
  w.Load();
  EXPECT_TRUE(w.A().gameObject().ActiveSelf());
  EXPECT_EQ(w.A().requiredNum_First, owed);
  EXPECT_EQ(w.Label(), std::to_string(owed));
  EXPECT_EQ(w.Money(), 500 - paid);
  w.StandOn(w.A());
  w.RunSeconds(kContact + kPay + 0.1);
  EXPECT_TRUE(w.A().isFull);
  // Over both visits exactly the price of 100 has left the original 500.
  EXPECT_EQ(w.Money(), 400);
}

TEST(BuyZonePayment, a_partly_paid_run_is_restored_after_reload_with_money_30) {
  Farm w;
  w.SetMoney(30);
  w.StandOn(w.A());
  w.RunSeconds(kContact + kPay + 0.1);
  w.Leave();
  EXPECT_EQ(w.Saved("unlockremainKey0"), 70);
  w.Load();
  EXPECT_EQ(w.A().requiredNum_First, 70);
  EXPECT_EQ(w.Label(), "70");
}

TEST(BuyZonePayment, notes_fly_from_the_player_into_the_zone_while_paying) {
  Farm w;
  w.SetMoney(500);
  // Puts the player two units from the zone, so the note has a distance to fly.
  w.level.playerObject->transform().SetPosition({0.0f, 0.0f, 2.0f});
  w.StandOn(w.A());
  w.RunSeconds(kContact);
  w.Run(2);
  ASSERT_EQ(w.A().NotesInFlight(), 1);
  const engine::Transform& zone = w.A().transform();
  // The label is the zone's first child; the note comes after it.
  ASSERT_EQ(zone.ChildCount(), 2u);
  const engine::Transform& note = zone.GetChild(1);
  // The height is sampled once per frame, so the highest sample may miss the true apex, hence the
  // tolerance of 0.25.
  float highest = note.localPosition.y;
  for (int i = 0; i < 8; ++i) {
    w.Run(1);
    highest = std::max(highest, note.localPosition.y);
  }
  EXPECT_NEAR(highest, 2.0f, 0.25f) << "the apex stands 2 above the zone";
  w.RunSeconds(0.4);
  EXPECT_EQ(w.A().NotesInFlight(), 1) << "one note after another while the run lasts";

  w.Leave();
  w.Run(3);
  // Leaving also clears the note that was still in the air, within three frames.
  EXPECT_EQ(w.A().NotesInFlight(), 0);
}

TEST(BuyZonePayment, appear_scales_the_zone_up_and_plays_the_success_haptic) {
  Farm w;
  auto backend = std::make_unique<engine::RecordingHapticsBackend>();
  // The service takes ownership of the backend in the next step, so a plain pointer is kept to
  // read the counts.
  engine::RecordingHapticsBackend* played = backend.get();
  w.e.GetService<engine::HapticsService>().SetBackend(std::move(backend));
  w.A().transform().localScale = engine::Vec3(0.2f);
  w.A().Appear();
  w.Run(5);
  // After five frames the zone is still growing and no haptic has played. Six frames later the
  // scale is exactly 1 and the haptic has played once, so it marks the end of the effect, not its
  // start.
  EXPECT_LT(w.A().transform().localScale.x, 1.0f);
  EXPECT_EQ(played->Count(engine::HapticPreset::Success), 0);
  w.Run(6);
  EXPECT_FLOAT_EQ(w.A().transform().localScale.x, 1.0f);
  EXPECT_EQ(played->Count(engine::HapticPreset::Success), 1);
}

TEST(BuyZonePayment, a_negative_price_from_content_completes_without_paying_the_player) {
  Farm w(-5);
  w.SetMoney(100);
  w.StandOn(w.A());
  // Only 0.2 s past the contact time, so the zone completes without a full payment run. The money
  // must stay at 100 and not rise to 105.
  w.RunSeconds(kContact + 0.2);
  EXPECT_TRUE(w.A().isFull);
  EXPECT_EQ(w.Money(), 100);
}
