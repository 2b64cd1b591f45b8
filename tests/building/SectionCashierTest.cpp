/*
 * Checks when a cashier desk in a later section is hidden, shown and pointed out. MartSections
 * builds a street spot that leads to a counter and a shelf: building the street brings the second
 * section into play, building the counter shows the desk, and the unbuilt shelf keeps that section
 * from passing. The tests on a fresh level deliver to the spots in that order, while the restart
 * tests begin from saved values.
 */
#include <gtest/gtest.h>

#include "building/BuildScene.h"
#include "customers/Cashier.h"
#include "presentation/DirectionArrow.h"

using buildtest::BuildScene;
using game::ItemHolder;
using game::SectionManager;

namespace {

// Two sections: the first of one spot, the second a mart whose cashier desk is opened by its
// counter spot, beside a second spot that keeps the section open.
struct MartSections : BuildScene {
  SectionManager* sections = nullptr;
  engine::GameObject* area[2] = {nullptr, nullptr};
  ItemHolder* street = nullptr;
  ItemHolder* counter = nullptr;
  ItemHolder* shelf = nullptr;
  engine::GameObject* desk = nullptr;
  game::DirectionArrow* arrow = nullptr;

  explicit MartSections(const std::vector<std::pair<std::string, int>>& saved = {}) {
    // The saved values go in before any object exists, so that spots and sections find them when
    // they start.
    for (const auto& [key, value] : saved) engine.store().SetInt(key, value);
    engine::Engine::BuildScope scope(engine);
    // Managers first, as the level's content lays them out.
    auto& arrowObject = engine.CreateObject("Arrow");
    arrow = &arrowObject.AddComponent<game::DirectionArrow>();
    auto& managerObject = engine.CreateObject("SectionManager");
    sections = &managerObject.AddComponent<SectionManager>();
    for (int i = 0; i < 2; ++i) area[i] = &engine.CreateObject("Section" + std::to_string(i + 1));
    street = &MakeSpot("street", 0, true, &area[0]->transform());
    counter = &MakeSpot("counter", 0, false, &area[1]->transform());
    shelf = &MakeSpot("shelf", 0, false, &area[1]->transform());
    desk = &engine.CreateObject("CashierDesk", &area[1]->transform());
    desk->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 20.0f));
    desk->AddComponent<game::Cashier>().Price = 5;
    street->NextSectionHolders = {counter, shelf};
    counter->withReaction = true;
    counter->reactionObj = desk;
    sections->levelString = "Mart";
    sections->Sections = {area[0], area[1]};
    sections->firstCashier = desk;
    sections->directionArrow = arrow;
    // The guidance to the next section comes long after the reminder.
    sections->guidanceDelay = 60.0f;
  }

  // Both parts count: isStarted alone would also be true for an arrow led to some other target.
  [[nodiscard]] bool ArrowOnDesk() const { return arrow->isStarted && arrow->currentTarget.Get() == desk; }
};

TEST(SectionCashier, a_section_s_cashier_desk_waits_for_its_counter_and_shows_with_it) {
  MartSections s;
  s.Run(2);
  // ActiveSelf reads the desk's own flag and not that of its section, so it shows that the manager
  // has not touched the desk yet.
  EXPECT_TRUE(s.desk->ActiveSelf()) << "a later section is left as it is until it comes into play";
  s.Deliver(*s.street, 1);
  ASSERT_EQ(s.sections->currentSectionIndex, 2);
  EXPECT_FALSE(s.desk->ActiveSelf()) << "the section in play hides its desk";
  s.RunSeconds(1.5);
  ASSERT_TRUE(s.counter->gameObject().ActiveInHierarchy());
  s.Deliver(*s.counter, 1);
  EXPECT_TRUE(s.desk->ActiveInHierarchy());
}

TEST(SectionCashier, the_desk_s_showing_points_the_arrow_at_it_some_five_seconds_on) {
  MartSections s;
  s.Run(2);
  s.Deliver(*s.street, 1);
  s.RunSeconds(1.5);
  s.Deliver(*s.counter, 1);
  ASSERT_TRUE(s.desk->ActiveInHierarchy());
  s.RunSeconds(4.5);
  EXPECT_FALSE(s.ArrowOnDesk()) << "the reminder waits five seconds";
  // 4.5 + 2.0 = 6.5 s since the counter was built, past the five seconds of the reminder and far
  // short of the 60 s of the guidance.
  s.RunSeconds(2.0);
  EXPECT_TRUE(s.ArrowOnDesk());
  EXPECT_FALSE(s.arrow->needFeedback) << "the reminder asks for no arrival";
}

TEST(SectionCashier, a_restart_with_the_counter_built_shows_the_desk_and_reminds_no_one) {
  // A spot saved as 2 is built and one saved as 1 is open. Section 2, counted from 1, is the one
  // in play.
  MartSections s({{"sectionMart", 2}, {"street", 2}, {"counter", 2}, {"shelf", 1}});
  s.Run(2);
  ASSERT_EQ(s.sections->currentSectionIndex, 2) << "the shelf keeps the section open";
  EXPECT_TRUE(s.desk->ActiveInHierarchy()) << "the built counter shows its desk again";
  s.RunSeconds(7.0);
  EXPECT_FALSE(s.ArrowOnDesk()) << "only a counter built in play reminds";
}

TEST(SectionCashier, a_desk_in_a_section_already_passed_stays_in_view) {
  // 3 is one past the two sections, which marks the level as finished.
  MartSections s({{"sectionMart", 3}, {"street", 2}, {"counter", 2}, {"shelf", 2}});
  s.Run(2);
  EXPECT_TRUE(s.sections->IsCompleted());
  EXPECT_TRUE(s.desk->ActiveInHierarchy());
}

}  // namespace
