// The tutorial's steps on a level built in code: the money and bill thresholds, the arrow's
// places and restarts, the camera visits, and a level replayed with its machines bought.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customers/MoneyZone.h"
#include "engine/present/Text.h"
#include "presentation/Mover.h"
#include "progression/BuyZoneScene.h"
#include "progression/Tutorial.h"

using namespace buyzonetest;

namespace {

// What the factory zone costs, and so also the money at which step five gives way to step six.
constexpr int kFactoryPrice = 50;
// A camera visit asked for now has the camera on its object after the visit's 0.5 s delay,
// and the whole visit (zoom in, hold, zoom back) is over well within 4 s.
constexpr double kVisitStarts = 0.5 + 0.05;
constexpr double kVisitOver = 4.0;

// The layout runs while the base is built (the level loads in its constructor), so it
// reaches only the base's parts; the tutorial is looked up once the whole world exists.
struct TutorialLevel : BuyZoneWorld {
  // This initialiser runs after the base constructor, so a pointer stored here during the layout
  // would be overwritten with null. The constructor body looks the component up instead.
  game::Tutorial* tutorial = nullptr;

  explicit TutorialLevel(bool machinesBought = false)
      : BuyZoneWorld([this, machinesBought](engine::Engine& en, Level& l) { Lay(*this, en, l, machinesBought); },
                     false) {
    tutorial = e.FindComponent<game::Tutorial>();
  }

  // Static and given the base by reference, so the layout cannot touch members of the derived
  // class, which do not exist yet while it runs.
  static void Lay(BuyZoneWorld& w, engine::Engine& en, Level& l, bool machinesBought) {
    engine::GameObject& arrow = en.CreateObject("HintArrow");
    // Far from every holder and from the zone, so that an arrow which has moved cannot be mistaken
    // for one that has not.
    arrow.transform().localPosition = {-9.0f, 1.0f, -9.0f};
    auto& bob = arrow.AddComponent<game::Mover>();
    bob.UpAndDown = true;
    bob.tagetY = 1.5f;
    bob.tagetY_2 = 1.0f;
    // Entered under its name by hand because it was made with CreateObject directly, and Object
    // looks things up by name.
    l.named["HintArrow"] = &arrow;

    engine::GameObject& t = en.CreateObject("Tutorial");
    game::Tutorial* tutorial = &t.AddComponent<game::Tutorial>();
    tutorial->hintArrow = &arrow;
    // Pointers to the handles themselves, so the loop can fill four separate fields: index 0 is
    // Pos_1.
    engine::Handle<engine::GameObject>* holders[] = {&tutorial->Pos_1, &tutorial->Pos_2, &tutorial->Pos_3,
                                                     &tutorial->Pos_4};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Pos_" + std::to_string(i + 1);
      engine::GameObject& holder = en.CreateObject(name);
      // No two holders share an x or a z, so a wrong holder shows at once: Pos_1 is at (1, 1, 10)
      // and Pos_3 at (3, 1, 30).
      holder.transform().localPosition = {static_cast<float>(i + 1), 1.0f, static_cast<float>(10 * (i + 1))};
      *holders[i] = &holder;
      l.named[name] = &holder;
    }
    // An active machine is what the tutorial takes as bought, so the flag decides whether steps
    // one and four have something to wait for.
    tutorial->firstMachine = &w.AddObject(en, "FirstMachine", machinesBought);
    tutorial->secondMachine = &w.AddObject(en, "SecondMachine", machinesBought);
    tutorial->buyerDesk = &w.AddObject(en, "BuyerDesk", true);
    engine::GameObject& bills = w.AddObject(en, "MoneyZone", true);
    tutorial->moneyZone = &bills.AddComponent<game::MoneyZone>();
    game::BuyZone& factory = w.AddZone(en, "FactoryZone", kFactoryPrice, true);
    factory.transform().localPosition = {4.0f, 0.0f, 3.0f};
    tutorial->unlockFactory = &factory;
    engine::GameObject& line = en.CreateObject("HintLine");
    tutorial->hintText = &line.AddComponent<engine::Text>();
    l.named["HintLine"] = &line;
    // Seven lines for steps 0 to 6. The finished state has none, and each text carries its step
    // number so a test can tell which one is showing.
    tutorial->stepLines = {"line 0", "line 1", "line 2", "line 3", "line 4", "line 5", "line 6"};
  }

  [[nodiscard]] engine::GameObject& Arrow() const { return Object("HintArrow"); }
  // Counts from 1 like the names, so Holder(s) is also the place the arrow takes in step s, for
  // steps one to four.
  [[nodiscard]] engine::Vec3 Holder(int n) const {
    return Object("Pos_" + std::to_string(n)).transform().Position();
  }
  // True while the camera looks at `object` instead of following the player.
  [[nodiscard]] bool Visiting(const std::string& object) const {
    // Requires exactly one target: a camera that has added the object to others it follows does
    // not count as a visit.
    const auto& targets = level.camera->targets;
    return targets.size() == 1 && targets[0].Get() == &Object(object);
  }
  // Sets the count directly. The tutorial reads this number, so no sale has to be played out.
  void SetBills(int bills) { tutorial->moneyZone->numOfMoney = bills; }
  // The line on screen, or empty while it is hidden.
  [[nodiscard]] std::string Line() const {
    const engine::GameObject& line = Object("HintLine");
    return line.ActiveSelf() ? line.GetComponent<engine::Text>()->text : std::string();
  }
  void WaitOutVisit() { RunSeconds(kVisitOver); }
};

// Leaves the height out, since the bob changes it from frame to frame. The y of the place passed
// in is therefore ignored.
void ExpectArrowOver(const TutorialLevel& w, engine::Vec3 place) {
  const engine::Vec3 at = w.Arrow().transform().Position();
  EXPECT_NEAR(at.x, place.x, 1e-4f);
  EXPECT_NEAR(at.z, place.z, 1e-4f);
}

TEST(Tutorial, nine_money_stays_in_step_zero_and_ten_points_at_the_first_machine) {
  TutorialLevel w;
  w.SetMoney(9);
  // Two seconds is well past the visit's delay, so a camera visit wrongly asked for at 9 money
  // would show in the check below.
  w.RunSeconds(2.0);
  EXPECT_EQ(w.tutorial->step, 0);
  ExpectArrowOver(w, {-9.0f, 0.0f, -9.0f});
  EXPECT_FALSE(w.Visiting("FirstMachine"));

  w.SetMoney(10);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 1);
  ExpectArrowOver(w, w.Holder(1));
  w.RunSeconds(kVisitStarts);
  EXPECT_TRUE(w.Visiting("FirstMachine"));
}

TEST(Tutorial, every_step_shows_its_line_and_the_arrow_where_the_step_wants_it) {
  TutorialLevel w;
  // The stages are played in order on a single level, so each starts from the state the previous
  // one left, including its money and bills.
  struct Stage {
    std::function<void(TutorialLevel&)> play;  // what the player does to get there
    int step;
    bool arrowShown;
  };
  const std::vector<Stage> stages{
      {[](TutorialLevel&) {}, 0, true},
      {[](TutorialLevel& l) { l.SetMoney(10); }, 1, true},
      {[](TutorialLevel& l) {
         l.Object("FirstMachine").SetActive(true);
         // The money must go. With 10 still in hand, step three would pass on to step four while
         // the visit is being waited out, and the next stage would find the wrong step.
         l.SetMoney(0);
       },
       2, false},
      {[](TutorialLevel& l) { l.SetBills(10); }, 3, true},
      {[](TutorialLevel& l) { l.SetMoney(10); }, 4, true},
      {[](TutorialLevel& l) {
         l.Object("SecondMachine").SetActive(true);
         l.SetMoney(0);
       },
       5, false},
      {[](TutorialLevel& l) { l.SetMoney(kFactoryPrice); }, 6, true},
  };
  for (const Stage& stage : stages) {
    stage.play(w);
    w.Run(1);
    // An assertion rather than an expectation, because every later stage depends on having reached
    // this step.
    ASSERT_EQ(w.tutorial->step, stage.step);
    EXPECT_EQ(w.Line(), "line " + std::to_string(stage.step)) << "step " << stage.step;
    EXPECT_EQ(w.Arrow().ActiveSelf(), stage.arrowShown) << "step " << stage.step;
    // Lets the camera finish, so the next stage does not begin in the middle of the previous
    // step's visit.
    w.WaitOutVisit();
  }
  // The last stage left exactly the factory's price in hand, so standing on the zone is enough to
  // pay it in full.
  w.StandOn(w.Zone("FactoryZone"));
  w.RunSeconds(1.0 + 2.5 + 0.2);
  ASSERT_EQ(w.tutorial->step, game::Tutorial::kFinished);
  EXPECT_EQ(w.Line(), "") << "the finished tutorial says nothing more";
}

TEST(Tutorial, a_step_without_a_line_hides_the_label_and_the_next_line_brings_it_back) {
  TutorialLevel w;
  // The line is picked when a step is entered, so the list is swapped before the event that leads
  // to the next step. Three ways of having no line follow: an empty entry, an empty last entry and
  // a list that is too short.
  w.tutorial->stepLines = {"line 0", ""};
  w.SetMoney(10);
  w.Run(1);
  ASSERT_EQ(w.tutorial->step, 1);
  EXPECT_EQ(w.Line(), "") << "an empty line";
  w.tutorial->stepLines = {"line 0", "line 1", ""};
  w.Object("FirstMachine").SetActive(true);
  w.Run(1);
  ASSERT_EQ(w.tutorial->step, 2);
  EXPECT_EQ(w.Line(), "");
  w.tutorial->stepLines = {"line 0"};
  // Moves from step two to three inside the call, so the label is checked without running a frame.
  w.tutorial->CollectedMoney();
  ASSERT_EQ(w.tutorial->step, 3);
  EXPECT_EQ(w.Line(), "") << "past the end of the list";
  // Only index 4 has text. The 10 money from the start is still there, so the next frame goes from
  // step three to four and the label has to come back.
  w.tutorial->stepLines = {"", "", "", "", "line 4"};
  w.Run(1);
  ASSERT_EQ(w.tutorial->step, 4);
  EXPECT_EQ(w.Line(), "line 4");
}

TEST(Tutorial, a_moved_arrow_bobs_at_its_new_place_instead_of_sliding_back) {
  TutorialLevel w;
  w.SetMoney(10);
  // Long enough for the bob to run for a while. If it still aimed at the arrow's old place, x and
  // z would have drifted away from Pos_1 by now.
  w.RunSeconds(3.0);
  ASSERT_EQ(w.tutorial->step, 1);
  // The bobbing restarted from Pos_1: only the height changes, and within the bob's range.
  ExpectArrowOver(w, w.Holder(1));
  const float y = w.Arrow().transform().Position().y;
  EXPECT_GE(y, 1.0f - 1e-4f);
  EXPECT_LE(y, 1.5f + 1e-4f);
}

TEST(Tutorial, buying_the_first_machine_hides_the_arrow_and_the_desk_visit_follows_a_second_later) {
  TutorialLevel w;
  w.SetMoney(10);
  w.Run(1);
  // Gets the first machine's visit out of the way, so that the timing below measures the desk
  // visit alone.
  w.WaitOutVisit();
  ASSERT_EQ(w.tutorial->step, 1);
  ASSERT_TRUE(w.Arrow().ActiveSelf());

  w.Object("FirstMachine").SetActive(true);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 2);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
  // The visit is asked for after 1 s and, like every tutorial visit, moves the camera 0.5 s later.
  w.RunSeconds(1.0 + 0.5 - 0.1);
  EXPECT_FALSE(w.Visiting("BuyerDesk"));
  // The checks bracket the expected moment at 1.5 s: 1.4 s after the purchase the camera is not
  // there yet, and at 1.6 s it is.
  w.RunSeconds(0.2);
  EXPECT_TRUE(w.Visiting("BuyerDesk"));
}

// Goes through the steps with values just below and exactly at each threshold: 9 and 10 bills,
// then 49 and 50 money. Each visit is caught shortly after it starts and then waited out, so the
// next one begins from a camera that follows the player again.
TEST(Tutorial, walks_from_the_first_sale_to_the_factory_and_then_keeps_the_arrow_hidden) {
  TutorialLevel w;
  w.SetMoney(10);
  w.Run(1);
  w.Object("FirstMachine").SetActive(true);
  w.SetMoney(0);  // spent on the machine
  w.Run(1);
  w.WaitOutVisit();
  ASSERT_EQ(w.tutorial->step, 2);

  w.SetBills(9);
  // Several frames rather than one, so a step that advances late would be caught as well.
  w.Run(5);
  EXPECT_EQ(w.tutorial->step, 2);
  w.SetBills(10);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 3);
  EXPECT_TRUE(w.Arrow().ActiveSelf());
  ExpectArrowOver(w, w.Holder(3));
  w.RunSeconds(kVisitStarts);
  EXPECT_TRUE(w.Visiting("MoneyZone"));
  w.WaitOutVisit();

  w.SetMoney(10);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 4);
  ExpectArrowOver(w, w.Holder(4));
  w.RunSeconds(kVisitStarts);
  EXPECT_TRUE(w.Visiting("SecondMachine"));
  w.WaitOutVisit();

  w.Object("SecondMachine").SetActive(true);
  w.SetMoney(0);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 5);
  EXPECT_FALSE(w.Arrow().ActiveSelf());

  // One short of the price. The machine money was set to zero above, so the count starts clean.
  w.SetMoney(kFactoryPrice - 1);
  w.Run(5);
  EXPECT_EQ(w.tutorial->step, 5);
  w.SetMoney(kFactoryPrice);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 6);
  EXPECT_TRUE(w.Arrow().ActiveSelf());
  ExpectArrowOver(w, w.Object("FactoryZone").transform().Position());
  w.RunSeconds(kVisitStarts);
  EXPECT_TRUE(w.Visiting("FactoryZone"));
  w.WaitOutVisit();

  // Paying the zone for real completes it, and the zone hides itself.
  w.StandOn(w.Zone("FactoryZone"));
  w.RunSeconds(1.0 + 2.5 + 0.2);
  ASSERT_FALSE(w.Object("FactoryZone").ActiveSelf());
  EXPECT_EQ(w.tutorial->step, game::Tutorial::kFinished);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
  // More than enough of both to satisfy every earlier threshold, which shows that the finished
  // state no longer reacts to either.
  w.SetMoney(1000);
  w.SetBills(50);
  w.RunSeconds(3.0);
  EXPECT_EQ(w.tutorial->step, game::Tutorial::kFinished);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
}

TEST(Tutorial, the_factory_arrow_stands_two_metres_above_the_zone) {
  TutorialLevel w;
  // Starts at step five directly, so the price of the open factory zone is the one condition left.
  // The same shortcut is used in the tests below.
  w.tutorial->step = 5;
  w.SetMoney(kFactoryPrice);
  w.Run(1);
  ASSERT_EQ(w.tutorial->step, 6);
  // Read before the arrow's own bobbing moves it this frame onwards.
  const engine::Vec3 expected = w.Object("FactoryZone").transform().Position() + engine::Vec3(0.0f, 2.0f, 0.0f);
  EXPECT_NEAR(w.tutorial->hintArrow->GetComponent<game::Mover>()->targetPos.x, expected.x, 1e-4f);
  EXPECT_NEAR(w.tutorial->hintArrow->GetComponent<game::Mover>()->targetPos.z, expected.z, 1e-4f);
}

// Two conditions have to hold together, an active zone and enough money. With three times the
// price in hand the closed zone alone holds the step back, and opening it is enough to move on one
// frame later.
TEST(Tutorial, the_factory_step_waits_for_its_zone_to_open_however_much_money_there_is) {
  TutorialLevel w;
  w.tutorial->step = 5;
  w.Object("FactoryZone").SetActive(false);
  w.SetMoney(kFactoryPrice * 3);
  w.RunSeconds(2.0);
  EXPECT_EQ(w.tutorial->step, 5) << "no arrow over a zone that is not there yet";
  w.Object("FactoryZone").SetActive(true);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 6);
  EXPECT_TRUE(w.Arrow().ActiveSelf());
}

TEST(Tutorial, a_level_whose_machines_are_bought_passes_steps_one_and_four_one_frame_each) {
  // Both machines are active from the start, so steps one and four find their condition already
  // met. They still last a frame each because the step moves by one per frame: 0 to 1, then 2, and
  // after the bills 3, 4 and 5. It rests at 5, as 10 money does not cover the factory's 50.
  TutorialLevel w(true);
  w.SetMoney(10);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 1);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 2);
  EXPECT_FALSE(w.Arrow().ActiveSelf());

  w.SetBills(10);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 3);
  w.Run(1);  // the 10 money is still there
  EXPECT_EQ(w.tutorial->step, 4);
  w.Run(1);
  EXPECT_EQ(w.tutorial->step, 5);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
}

TEST(Tutorial, collected_money_skips_from_step_two_to_three_without_arrow_or_camera) {
  TutorialLevel w;
  // Called from other steps, CollectedMoney must change nothing. Otherwise picking up money at the
  // wrong time would skip part of the tutorial.
  for (int from : {0, 1, 3, 5}) {
    w.tutorial->step = from;
    w.tutorial->CollectedMoney();
    EXPECT_EQ(w.tutorial->step, from) << "from step " << from;
  }
  w.tutorial->step = 2;
  // Setting the step by hand does not run what entering step two does, so the arrow is hidden here
  // to match it.
  w.Arrow().SetActive(false);
  const engine::Vec3 before = w.Arrow().transform().Position();
  w.tutorial->CollectedMoney();
  EXPECT_EQ(w.tutorial->step, 3);
  // Gives a visit time to begin, so its absence means that none was asked for.
  w.RunSeconds(kVisitStarts);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
  EXPECT_EQ(w.Arrow().transform().Position(), before);
  EXPECT_FALSE(w.Visiting("MoneyZone"));
}

// A level with stations after its second machine: the arrow leads to each open one in order,
// with that station's line, and only then to the factory.
TEST(Tutorial, later_zones_are_led_to_in_order_with_their_own_lines_before_the_factory) {
  TutorialLevel w;
  // Added to a level that is already built, which is why the engine is passed in directly. The
  // kitchen is open from the start and the truck zone is hidden.
  game::BuyZone& kitchen = w.AddZone(w.e, "KitchenZone", 30, true);
  kitchen.transform().localPosition = {-6.0f, 0.0f, 2.0f};
  game::BuyZone& truck = w.AddZone(w.e, "TruckZone", 20, false);
  truck.transform().localPosition = {8.0f, 0.0f, -4.0f};
  // The order of this list is the order the arrow leads in, and laterLines runs parallel to it by
  // index.
  w.tutorial->laterZones = {&kitchen, &truck};
  w.tutorial->laterLines = {"open the kitchen", ""};
  w.tutorial->step = 5;

  // One round of the loop: the zone to be pointed at, its price, and the line expected on screen.
  struct Visit {
    const char* zone;
    int money;
    const char* line;
  };
  // The truck zone opens with the kitchen; its empty line falls back to the step's own.
  for (const Visit& v : {Visit{"KitchenZone", 30, "open the kitchen"}, Visit{"TruckZone", 20, "line 6"},
                         Visit{"FactoryZone", kFactoryPrice, "line 6"}}) {
    // Setting the money anew each round removes what is left over and tests the exact price: 29
    // then 30, 19 then 20, 49 then 50.
    w.SetMoney(v.money - 1);
    w.Run(3);
    EXPECT_EQ(w.tutorial->step, 5) << v.zone << " is not pointed at before money covers it";
    w.SetMoney(v.money);
    w.Run(1);
    ASSERT_EQ(w.tutorial->step, 6) << v.zone;
    EXPECT_EQ(w.tutorial->pointedZone.Get(), &w.Zone(v.zone));
    EXPECT_TRUE(w.Arrow().ActiveSelf());
    ExpectArrowOver(w, w.Object(v.zone).transform().Position());
    EXPECT_EQ(w.Line(), v.line);
    w.WaitOutVisit();
    w.StandOn(w.Zone(v.zone));
    w.RunSeconds(1.0 + 2.5 + 0.2);
    // Steps off before the next zone is considered, so the player is not left standing where the
    // paid zone was.
    w.Leave();
    ASSERT_FALSE(w.Object(v.zone).ActiveSelf()) << v.zone << " paid";
    // The test opens the truck zone itself, as the kitchen has no unlock list here. Paying a later
    // zone goes back to step five, so the same wait for money repeats for the next one.
    if (std::string(v.zone) == "KitchenZone") {
      EXPECT_EQ(w.tutorial->step, 5);
      EXPECT_FALSE(w.Arrow().ActiveSelf()) << "hidden until the next zone is affordable";
      w.Object("TruckZone").SetActive(true);
    }
  }
  EXPECT_EQ(w.tutorial->step, game::Tutorial::kFinished);
  EXPECT_FALSE(w.Arrow().ActiveSelf());
}

TEST(Tutorial, set_hint_step_places_the_arrow_only_in_steps_one_to_four) {
  TutorialLevel w;
  w.Arrow().SetActive(false);  // keeps the bobbing out of the positions read here
  // Covers every step value up to and including the finished one. The arrow is put back first each
  // time, so a step that places nothing leaves it at (-9, 1, -9) and not at the previous holder.
  for (int s = 0; s <= game::Tutorial::kFinished; ++s) {
    w.Arrow().transform().localPosition = {-9.0f, 1.0f, -9.0f};
    w.tutorial->step = s;
    w.tutorial->SetHintStep();
    const engine::Vec3 expected = (s >= 1 && s <= 4) ? w.Holder(s) : engine::Vec3(-9.0f, 1.0f, -9.0f);
    EXPECT_EQ(w.Arrow().transform().localPosition, expected) << "step " << s;
  }
}

TEST(Tutorial, without_its_objects_it_waits_in_place_and_never_fails) {
  TutorialLevel w;
  w.tutorial->hintArrow = nullptr;
  w.tutorial->hintText = nullptr;
  w.tutorial->firstMachine = nullptr;
  w.tutorial->moneyZone = nullptr;
  w.tutorial->unlockFactory = nullptr;
  w.tutorial->cam = nullptr;
  // Step zero needs just the money, so it is passed even without an arrow, label or camera.
  w.SetMoney(10);
  w.RunSeconds(1.0);
  EXPECT_EQ(w.tutorial->step, 1);  // waits for a machine it cannot see
  // With the first machine missing this step cannot be reached by playing, so it is set by hand,
  // as is step five below. Here the money zone is missing, and there the factory zone.
  w.tutorial->step = 2;
  w.RunSeconds(1.0);
  EXPECT_EQ(w.tutorial->step, 2);
  w.tutorial->step = 5;
  w.RunSeconds(1.0);
  EXPECT_EQ(w.tutorial->step, 5);
}

}  // namespace
