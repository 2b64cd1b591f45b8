/*
 * Follows a level of two sections from its start to its end gate. Building the last spot of a
 * section passes it: the SectionManager saves the next index and shows the next area or, after the
 * last one, opens the gate and saves the scene to go to. The arrow's guidance comes after a delay,
 * and until the player arrives the unlock manager holds its camera batch back. The tests build a
 * SectionScene, run two frames so that its objects start, and then act on spots, manager or gate.
 */
#include <gtest/gtest.h>

#include "building/BuildScene.h"
#include "building/NextSectionControl.h"
#include "presentation/DirectionArrow.h"

using buildtest::BuildScene;
using game::ItemHolder;
using game::NextSectionControl;
using game::SectionManager;

namespace {

// Two sections of one spot each (the second follows the first) and the end gate.
struct SectionScene : BuildScene {
  SectionManager* sections = nullptr;
  engine::GameObject* area[2] = {nullptr, nullptr};
  ItemHolder* spot[2] = {nullptr, nullptr};
  NextSectionControl* gate = nullptr;

  // savedSection counts from 1: 0 leaves the store untouched for a fresh level, 2 starts in the
  // last section, and 3, one past it, is a finished level.
  explicit SectionScene(int savedSection = 0) {
    if (savedSection > 0) engine.store().SetInt("sectionTown", savedSection);
    // A level saved in its second section has that section's spot open.
    if (savedSection == 2) engine.store().SetInt("town2", 1);
    engine::Engine::BuildScope scope(engine);
    for (int i = 0; i < 2; ++i) {
      area[i] = &engine.CreateObject("Section" + std::to_string(i + 1));
      spot[i] = &MakeSpot("town" + std::to_string(i + 1), 0, i == 0, &area[i]->transform());
    }
    spot[0]->NextSectionHolders.emplace_back(spot[1]);
    auto& gateObject = engine.CreateObject("Gate");
    gate = &gateObject.AddComponent<NextSectionControl>();
    auto& o = engine.CreateObject("SectionManager");
    sections = &o.AddComponent<SectionManager>();
    sections->levelString = "Town";
    sections->Sections = {area[0], area[1]};
    sections->NextLevelControl = &gateObject;
  }
};

TEST(Sections, only_the_first_section_shows_on_a_fresh_level) {
  SectionScene s;
  s.Run(2);
  EXPECT_EQ(s.sections->currentSectionIndex, 1);
  EXPECT_TRUE(s.area[0]->ActiveSelf());
  EXPECT_FALSE(s.area[1]->ActiveSelf());
  EXPECT_FALSE(s.gate->gameObject().ActiveSelf());
  EXPECT_EQ(s.unlocks->PendingUnlockHolders.size(), 1u) << "the hidden section's spots are not open";
}

TEST(Sections, a_section_passes_once_when_its_last_spot_is_built) {
  SectionScene s;
  s.Run(2);
  s.Deliver(*s.spot[0], 1);
  EXPECT_EQ(s.sections->currentSectionIndex, 2);
  EXPECT_EQ(s.Saved("sectionTown"), 2);
  EXPECT_TRUE(s.area[1]->ActiveSelf());
  // Section 2 still has its unbuilt spot, so these extra calls must not count it as passed; the
  // index would otherwise reach 3.
  s.sections->SectionPassed();
  s.sections->SectionPassed();
  EXPECT_EQ(s.sections->currentSectionIndex, 2) << "a later call for the passed section does nothing";
  s.RunSeconds(1.5);
  EXPECT_TRUE(s.spot[1]->gameObject().ActiveSelf());
  EXPECT_EQ(s.unlocks->PendingUnlockHolders.size(), 1u);
}

TEST(Sections, passing_the_last_section_opens_the_gate_and_saves_the_next_scene) {
  SectionScene s(2);
  s.Run(2);
  ASSERT_TRUE(s.spot[1]->gameObject().ActiveInHierarchy());
  s.Deliver(*s.spot[1], 1);
  EXPECT_TRUE(s.sections->IsCompleted());
  EXPECT_TRUE(s.gate->gameObject().ActiveSelf());
  EXPECT_TRUE(s.gate->withWinPanel);
  EXPECT_EQ(s.engine.store().GetInt("lastbuildindex", -1), 1) << "after the last scene comes the first farm";
}

TEST(Sections, a_completed_level_shows_every_section_and_the_gate) {
  SectionScene s(3);
  s.Run(2);
  EXPECT_TRUE(s.area[0]->ActiveSelf());
  EXPECT_TRUE(s.area[1]->ActiveSelf());
  EXPECT_TRUE(s.gate->gameObject().ActiveSelf());
  s.sections->DebugSkip();
  EXPECT_EQ(s.sections->currentSectionIndex, 3) << "the index never runs past the end";
}

TEST(Sections, the_arrow_leads_to_the_next_section_after_the_guidance_delay) {
  SectionScene s;
  s.sections->guidanceDelay = 2.0f;
  auto& arrowObject = s.engine.CreateObject("Arrow");
  auto& arrow = arrowObject.AddComponent<game::DirectionArrow>();
  auto& place = s.engine.CreateObject("Arrive2");
  place.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 30.0f));
  s.sections->directionArrow = &arrow;
  // The first entry of both lists serves the step from section 1 to section 2: here the arrow's
  // target, below it the place the player has to reach.
  s.sections->ArrowTargets = {&s.spot[1]->gameObject()};
  s.sections->PosTargets = {&place};
  s.Run(2);
  s.Deliver(*s.spot[0], 1);
  ASSERT_EQ(s.sections->currentSectionIndex, 2);
  // With the delay of 2 s the arrow is still off at 1.5 s and on at 2.5 s.
  s.RunSeconds(1.5);
  EXPECT_FALSE(arrow.isStarted);
  s.RunSeconds(1.0);
  EXPECT_TRUE(arrow.isStarted);
  EXPECT_TRUE(arrow.needFeedback);
  EXPECT_TRUE(s.unlocks->isWaitingPosArrive) << "the camera batch waits for the player to get there";
  s.playerObject->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 30.0f));
  s.Run(2);
  EXPECT_FALSE(s.unlocks->isWaitingPosArrive);
}

TEST(Sections, guidance_that_leads_nowhere_releases_the_waiting_camera_batch) {
  SectionScene s;
  s.Run(2);
  s.Deliver(*s.spot[0], 1);
  EXPECT_TRUE(s.unlocks->isWaitingPosArrive);
  // Called directly instead of waiting for the delay. This scene sets no arrow and no targets, so
  // no arrival could be reported, and the batch would stay held if this call did not release it.
  s.sections->CheckNextLevelTarget();
  EXPECT_FALSE(s.unlocks->isWaitingPosArrive);
}

struct GateCase {
  double seconds;
  int fired;
};

class EndGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(EndGate, fires_once_per_stay_after_half_a_second) {
  SectionScene s(3);
  s.Run(2);
  NextSectionControl& gate = *s.gate;
  gate.PlayerEntered(*s.playerObject);
  // Adding 0.5 rounds to the nearest frame; a bare cast would drop a frame whenever the product
  // falls just below a whole number.
  const int frames = static_cast<int>(GetParam().seconds * buildtest::kSecond + 0.5);
  for (int i = 0; i < frames; ++i) {
    s.Run(1);
    gate.PlayerStays(*s.playerObject);
  }
  gate.PlayerLeft(*s.playerObject);
  EXPECT_EQ(gate.firedCount, GetParam().fired);
}

// A stay of 0.5 s already counts, so the limit is inclusive, and 3 s fire once and not six times.
INSTANTIATE_TEST_SUITE_P(Stays, EndGate,
                         ::testing::Values(GateCase{0.4, 0}, GateCase{0.5, 1}, GateCase{3.0, 1}));

}  // namespace
