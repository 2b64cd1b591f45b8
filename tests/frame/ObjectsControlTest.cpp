// The editing aid that shows or hides a group of objects: only an explicit apply acts.
#include <gtest/gtest.h>

#include "frame/FrameScene.h"
#include "frame/ObjectsControl.h"

using namespace frametest;

namespace {

TEST(ObjectsControl, apply_sets_every_listed_object_to_its_flag_and_play_alone_changes_nothing) {
  engine::Engine e;
  RegisterAll(e);
  game::ObjectsControl* control = nullptr;
  engine::GameObject* shown = nullptr;
  engine::GameObject* hidden = nullptr;
  {
    engine::Engine::BuildScope scope(e);
    shown = &e.CreateObject("Shown");
    hidden = &e.CreateObject("Hidden");
    hidden->SetActive(false);
    engine::GameObject& gone = e.CreateObject("Gone");
    control = &e.CreateObject("Control").AddComponent<game::ObjectsControl>();
    // The list mixes live objects with one destroyed below and a null entry; applying must pass
    // over both and still reach the others.
    control->objects = {shown, hidden, &gone, nullptr};
    e.Destroy(gone);
  }
  // One object is on and the other off, so an apply during play would change one of them whichever
  // value the flag had.
  RunFrames(e, 5);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());

  control->isEnable = true;
  RunFrames(e, 5);
  EXPECT_FALSE(hidden->ActiveSelf()) << "changing the flag alone does nothing in play";
  // Goes through the type registry by name, the route for callers that don't know the class; the
  // second apply below calls the method directly.
  ASSERT_TRUE(e.types().Call(*control, "ApplyToObjects"));
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_TRUE(hidden->ActiveSelf());

  control->isEnable = false;
  control->ApplyToObjects();
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
}

}  // namespace
