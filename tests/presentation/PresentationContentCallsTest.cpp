// What level content and the other subsystems reach by name on the camera and the guidance
// pieces (the camera's close-up and return, a walker's start, the hint arrow's stop), called
// on objects read from content, so an operation the content needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentCalls.h"
#include "presentation/CircularMovement.h"
#include "presentation/DirectionArrow.h"
#include "presentation/PresentationScene.h"

using contenttest::ContentCall;

namespace {

// Runs a table of named calls against a small level. For every case a fresh level is loaded from
// the JSON below, two frames run, the call is made on an object found by its id, one more frame
// runs, and the case's own check looks at the result. GuidedLevel owns the engine and finds the
// objects, while PresentationCallCase pairs a call with its check. The JSON lists the gate as the
// camera's one target and has the arrow already started, so the checks look for values that differ
// from the content.
constexpr std::string_view kGuidedLevel = R"({
  "objects": [
    {"id": "player", "name": "Player", "tag": "Player", "components": [{"type": "Player"}]},
    {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 20, -20], "components": [
      {"type": "Camera", "orthographic": true, "orthographicSize": 14.5},
      {"type": "MultipleTargetsCamera", "targets": [{"ref": "#gate"}]}]},
    {"id": "gate", "name": "Gate", "position": [8, 0, 8]},
    {"id": "walker", "name": "Walker", "components": [
      {"type": "CircularMovement", "radius": 2, "angularSpeed": 90}]},
    {"id": "arrow", "name": "HintArrow", "components": [
      {"type": "DirectionArrow", "arrowBody": {"ref": "#arrowBody"}, "isStarted": true}],
     "children": [{"id": "arrowBody", "name": "Body"}]}
  ]
})";

// The constructor registers the component types first, because the content loaded afterwards names
// them by type.
struct GuidedLevel {
  engine::Engine e;

  GuidedLevel() {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterPresentationTypes(e.types());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(presentationtest::kFrame);
  }
  // The id must name an object of the level, because the result of the search is dereferenced
  // without a check.
  engine::GameObject& Object(std::string_view id) { return *contenttest::Find(e, id); }
  game::MultipleTargetsCamera& camera() { return *Object("#camera").GetComponent<game::MultipleTargetsCamera>(); }
};

struct PresentationCallCase {
  ContentCall call;
  std::function<void(GuidedLevel&)> effect;
};

TEST(PresentationContentCalls, every_operation_reached_by_name_on_the_camera_and_guidance_is_bound_and_acts) {
  const PresentationCallCase cases[] = {
      {{"#camera", "ZoomBack", nullptr},
       [](GuidedLevel& l) {
         // Stops this check before targets[0] is read from an empty list.
         ASSERT_EQ(l.camera().targets.size(), 1u);
         EXPECT_EQ(l.camera().targets[0].Get(), &l.Object("#player"));
       }},
      {{"#camera", "StopTracking", nullptr}, [](GuidedLevel& l) { EXPECT_TRUE(l.camera().targets.empty()); }},
      {{"#walker", "StartWalking", nullptr},
       [](GuidedLevel& l) {
         auto& walker = *l.Object("#walker").GetComponent<game::CircularMovement>();
         // Taken after the call and its one frame, so the ten frames below must add to the angle
         // by themselves.
         const float before = walker.angle;
         l.Run(10);
         EXPECT_TRUE(walker.shouldStart);
         EXPECT_GT(walker.angle, before);
       }},
      {{"#arrow", "StopPointing", nullptr},
       [](GuidedLevel& l) {
         EXPECT_FALSE(l.Object("#arrow").GetComponent<game::DirectionArrow>()->isStarted);
         EXPECT_FALSE(l.Object("#arrowBody").ActiveSelf());
       }},
  };
  for (const PresentationCallCase& c : cases) {
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // A new level per case keeps one call's changes, such as an emptied target list, out of the
    // next case.
    GuidedLevel l;
    // A failed load or an unbound operation ends the whole test here, since the check after it
    // would have nothing to judge.
    ASSERT_TRUE(contenttest::LoadScene(l.e, kGuidedLevel, "guidance.json"));
    l.Run(2);
    ASSERT_TRUE(contenttest::Call(l.e, c.call));
    l.Run(1);
    c.effect(l);
  }
}

}  // namespace
