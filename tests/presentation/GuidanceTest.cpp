// The direction arrow that leads the player to a goal.
#include <gtest/gtest.h>

#include "presentation/DirectionArrow.h"
#include "presentation/PresentationScene.h"

using namespace presentationtest;
using game::DirectionArrow;

namespace {

// Counts the arrivals reported to it. The arrow reaches it through the reflected operation, so the
// text in Reflect has to match the name the arrow calls.
class SectionManager : public engine::Component {
  HAYSTACK_COMPONENT(SectionManager)

 public:
  int arrived = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Operation("TargetPosArrived", [](SectionManager& m) { ++m.arrived; });
  }
};

// The arrow component and the body it shows are separate objects. The body starts hidden, so a
// test can see that StartPointTarget brings it out.
struct ArrowScene : Scene {
  DirectionArrow* arrow = nullptr;
  engine::GameObject* body = nullptr;
  SectionManager* sections = nullptr;
  ArrowScene() {
    e.types().Register<SectionManager>();
    engine::GameObject& holder = Add("Arrow");
    arrow = &holder.AddComponent<DirectionArrow>();
    body = &Add("ArrowBody");
    body->SetActive(false);
    arrow->arrowBody = body;
    sections = &Add("Sections").AddComponent<SectionManager>();
    Run(1);
  }
};

}  // namespace

TEST(DirectionArrow, stands_at_the_player_and_points_at_the_target) {
  ArrowScene s;
  engine::GameObject& goal = s.Add("Goal", {10.0f, 0.0f, 0.0f});
  s.playerObject->transform().localPosition = {0.0f, 0.0f, 0.0f};
  // The last argument asks for a report on arrival, and the component before it receives that
  // report.
  s.arrow->StartPointTarget(goal, s.sections, true);
  EXPECT_TRUE(s.body->ActiveSelf());
  s.Run(1);
  EXPECT_EQ(s.body->transform().Position(), s.playerObject->transform().Position());
  const engine::Vec3 forward = s.body->transform().Forward();
  // The goal lies 10 units along x from the player, so the arrow must look along positive x.
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_TRUE(s.arrow->isStarted);
  EXPECT_EQ(s.sections->arrived, 0);

  // Now 2.5 units from the goal, which counts as arrived, while the 10 units before did not.
  s.playerObject->transform().localPosition = {7.5f, 0.0f, 0.0f};
  s.Run(1);
  EXPECT_FALSE(s.arrow->isStarted);
  EXPECT_FALSE(s.body->ActiveSelf());
  EXPECT_EQ(s.sections->arrived, 1);
}

TEST(DirectionArrow, a_target_already_near_stops_at_the_first_update_and_reports) {
  ArrowScene s;
  // About 1.4 units away, so arrival is due straight away, yet it is reported from the update and
  // not from inside StartPointTarget.
  engine::GameObject& goal = s.Add("Goal", {1.0f, 0.0f, 1.0f});
  s.arrow->StartPointTarget(goal, s.sections, true);
  s.Run(1);
  EXPECT_FALSE(s.arrow->isStarted);
  EXPECT_EQ(s.sections->arrived, 1);
  // The player is still near the goal in these frames, so an arrow that went on measuring would
  // report again.
  s.Run(3);
  EXPECT_EQ(s.sections->arrived, 1) << "reported once";
}

TEST(DirectionArrow, without_feedback_arrival_only_hides_the_arrow) {
  ArrowScene s;
  engine::GameObject& goal = s.Add("Goal", {1.0f, 0.0f, 0.0f});
  // The receiver is passed here too, so the false alone has to keep the count at 0.
  s.arrow->StartPointTarget(goal, s.sections, false);
  s.Run(1);
  EXPECT_FALSE(s.body->ActiveSelf());
  EXPECT_EQ(s.sections->arrived, 0);
}
