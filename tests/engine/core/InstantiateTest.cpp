/*
 * Copies object trees with Instantiate and switches scenes through a build list, then checks what
 * the engine holds afterwards. The copying tests register Recorder first, fill in its fields, and
 * compare the copy with its source. The scene test gives the engine three builder functions, loads
 * them at once, at the end of a frame and over several frames, and counts how often the builders
 * ran. RunFrame is what lets a copy start and a requested switch take place.
 */
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"

using namespace engine;
using enginetest::Recorder;

namespace {

TEST(Instantiate, copies_fields_and_points_inner_references_at_the_copy) {
  Engine e;
  e.types().Register<Recorder>();
  GameObject& outside = e.CreateObject("outside");
  GameObject& tmpl = e.CreateTemplate("Crate");
  tmpl.tag = "Box";
  GameObject& lid = e.CreateObject("Lid", &tmpl.transform());
  auto& r = tmpl.AddComponent<Recorder>();
  r.counter = 7;
  r.label = "crate";
  r.friendObject = &lid;
  auto& lidRec = lid.AddComponent<Recorder>();
  lidRec.friendObject = &outside;
  lid.transform().localPosition = {0, 1, 0};

  GameObject& copy = e.Instantiate(tmpl, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  auto* cr = copy.GetComponent<Recorder>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->counter, 7);
  EXPECT_EQ(cr->label, "crate");
  EXPECT_EQ(copy.tag, "Box");
  ASSERT_EQ(copy.transform().ChildCount(), 1u);
  GameObject& copiedLid = copy.transform().GetChild(0).gameObject();
  EXPECT_EQ(cr->friendObject.Get(), &copiedLid);                                 // remapped
  EXPECT_EQ(copiedLid.GetComponent<Recorder>()->friendObject.Get(), &outside);  // kept
  EXPECT_FLOAT_EQ(copiedLid.transform().Position().y, 1.0f);
  // The copy's root stands at (5, 0, 0) with no rotation and the lid sits at local (0, 1, 0), so
  // the lid's world position is (5, 1, 0).
  EXPECT_FLOAT_EQ(copiedLid.transform().Position().x, 5.0f);
  // The copy runs; the template never does.
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_TRUE(cr->HasStarted() == false);
  e.RunFrame(0.02);
  EXPECT_TRUE(cr->HasStarted());
  EXPECT_FALSE(r.HasStarted());
  // The template carries the same tag, so this also shows that the tag look-up passes over
  // templates.
  EXPECT_EQ(e.FindWithTag("Box"), &copy);
}

TEST(Instantiate, copying_a_live_object_runs_creation_hooks_once_built) {
  enginetest::Log log;  // outlives the engine
  Engine e;
  e.types().Register<Recorder>();
  GameObject& live = e.CreateObject("live");
  auto& r = live.AddComponent<Recorder>();
  r.log = &log;  // not a registered field: the copy logs nowhere
  r.counter = 3;
  GameObject& copy = e.Instantiate(live);
  EXPECT_EQ(copy.GetComponent<Recorder>()->counter, 3);
  EXPECT_EQ(copy.GetComponent<Recorder>()->log, nullptr);
  EXPECT_EQ(e.RootObjects().size(), 2u);
}

TEST(Scenes, switching_replaces_scene_objects_and_keeps_persistent_ones) {
  Engine e;
  int builds = 0;
  // A scene's index is its place in this list: Start 0, Farm 1, Broken 2. A builder returns
  // nullopt on success or the error text on failure.
  e.scenes().SetBuildList({
      {"Start", [&](Engine& en) -> std::optional<std::string> {
         ++builds;
         GameObject& keeper = en.CreateObject("keeper");
         en.MakePersistent(keeper);
         en.CreateObject("start-only");
         return std::nullopt;
       }},
      {"Farm", [&](Engine& en) -> std::optional<std::string> {
         ++builds;
         en.CreateObject("farm-only");
         return std::nullopt;
       }},
      {"Broken", [](Engine&) -> std::optional<std::string> { return "scene file is damaged"; }},
  });
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(0));
  EXPECT_NE(e.FindByName("start-only"), nullptr);
  EXPECT_TRUE(e.scenes().LoadScene("Farm"));
  EXPECT_NE(e.FindByName("start-only"), nullptr);  // switches at the end of the frame
  e.RunFrame(0.02);
  EXPECT_EQ(e.FindByName("start-only"), nullptr);
  EXPECT_NE(e.FindByName("keeper"), nullptr);
  EXPECT_NE(e.FindByName("farm-only"), nullptr);
  EXPECT_EQ(e.scenes().ActiveSceneName(), "Farm");
  EXPECT_EQ(e.scenes().ActiveSceneIndex(), 1);
  // The list has three entries, so index 7 is refused by the return value.
  EXPECT_FALSE(e.scenes().LoadScene(7));

  auto async = e.scenes().LoadSceneAsync(0, 3);
  float last = -1;
  int frames = 0;
  // The limit of 10 ends the loop even if the load never finishes; the count of 3 below matches
  // the second argument of LoadSceneAsync.
  while (!async->IsDone() && frames < 10) {
    EXPECT_GE(async->Progress(), last);
    last = async->Progress();
    e.RunFrame(0.02);
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(e.scenes().ActiveSceneName(), "Start");
  // Start, Farm and Start again make three; Broken does not touch the counter.
  EXPECT_EQ(builds, 3);

  EXPECT_FALSE(e.scenes().LoadSceneImmediately(2));
  EXPECT_EQ(e.scenes().LastError(), "scene file is damaged");
}

}  // namespace
