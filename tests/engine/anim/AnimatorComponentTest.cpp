/*
 * Runs animators inside a live engine, frame by frame, to check when playback advances, when clip
 * events reach components and which warnings bad content leaves. The fixture registers the
 * component types and loads the content first, then makes objects that carry an animation
 * component and an EventReceiver. Events arrive as operations looked up by name on the object's
 * components, and the receiver writes them to a log next to its own frame calls, so their order
 * can be compared. The legacy fixture builds on the same setup with named clips instead of a state
 * machine.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimTestControllers.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/LegacyAnimation.h"

namespace engine {
namespace {

// The Walk state lasts 1 s, so at normal speed each frame adds 0.1 to its normalized time, and its
// event at 0.25 s falls inside the third frame.
constexpr double kFrame = 0.1;

// Receives animation events by operation name and notes when the frame hooks ran.
class EventReceiver final : public Component {
  HAYSTACK_COMPONENT(EventReceiver)

 public:
  // Not owned; it belongs to the test or the fixture. While it is null nothing is noted, but
  // footsteps are still counted.
  std::vector<std::string>* log = nullptr;
  int footsteps = 0;

  template <class B>
  static void Reflect(B& b) {
    // The name given here is what an event's "operation" is matched against; DropDone is left out,
    // and the test for missing receivers relies on that.
    b.Operation("Footstep", &EventReceiver::Footstep);
    b.Operation("Opened", [](EventReceiver& r) { r.Note("Opened"); });
  }
  void Footstep() {
    ++footsteps;
    Note("Footstep");
  }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void Note(const std::string& s) {
    if (log) log->push_back(s);
  }
};

class AnimatorInEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes(engine.types());
    engine.types().Register<EventReceiver>();
    // The load calls return an error text on failure and nothing on success, hence ASSERT_FALSE.
    ASSERT_FALSE(anim().LoadControllerJson(testing::kWalker, "walker.json"));
    ASSERT_FALSE(anim().LoadOverrideSetJson(R"({"name": "Skater", "controller": "Walker",
        "clips": [{"original": "Walk_A", "clip": "Skate", "length": 2}]})",
                                            "skater.json"));
  }

  AnimationService& anim() { return engine.GetService<AnimationService>(); }
  std::vector<std::string> warnings() const { return engine.diagnostics().Texts(DiagnosticCategory::Animation); }

  Animator& MakeCharacter(std::string_view controller, bool active = true) {
    GameObject& o = engine.CreateObject("Player");
    // Set before the animator is added, so with active false the animator joins an object that has
    // never been active.
    o.SetActive(active);
    auto& a = o.AddComponent<Animator>();
    a.controller = controller;
    // Points at the receiver of the latest character only; a second call replaces it.
    receiver = &o.AddComponent<EventReceiver>();
    return a;
  }

  Engine engine;
  EventReceiver* receiver = nullptr;
};

TEST_F(AnimatorInEngine, events_reach_the_objects_components_after_the_frame_calls_before_late) {
  Animator& animator = MakeCharacter("Walker");
  std::vector<std::string> log;
  receiver->log = &log;
  animator.Play("Walk");
  engine.RunFrame(kFrame);  // 0.1 s
  engine.RunFrame(kFrame);  // 0.2 s
  // Drops the notes of the first two frames, so the comparison covers only the frame that crosses
  // the event.
  log.clear();
  engine.RunFrame(kFrame);  // crosses 0.25 s
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "Footstep", "late"}));
  for (int i = 0; i < 17; ++i) engine.RunFrame(kFrame);  // 2.0 s in all
  // Twenty frames are two full cycles, with the event at 0.25 s and 1.25 s.
  EXPECT_EQ(receiver->footsteps, 2);
  EXPECT_TRUE(warnings().empty()) << warnings().front();
}

TEST_F(AnimatorInEngine, triggers_drive_the_state_the_game_reads_back) {
  Animator& animator = MakeCharacter("Walker");
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetTrigger("Walking");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(animator.IsInState("Walk"));
  animator.SetTrigger("Drop");
  engine.RunFrame(kFrame);
  EXPECT_EQ(animator.CurrentStateName(), "Drop");
  // Drop lasts 0.5 s and leaves at exit time 1, its end, so six frames carry it past the end
  // without another trigger.
  for (int i = 0; i < 6; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(animator.CurrentStateName(), "Idle") << "the drop gesture ends by exit time";
}

TEST_F(AnimatorInEngine, an_event_without_a_receiver_is_reported_once_naming_event_and_object_path) {
  Animator& animator = MakeCharacter("Walker");
  animator.Play("Drop");
  for (int i = 0; i < 6; ++i) engine.RunFrame(kFrame);
  animator.Play("Drop");  // the same event again says nothing new
  for (int i = 0; i < 6; ++i) engine.RunFrame(kFrame);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0],
            "animation event \"DropDone\" of \"Drop\" on \"Player\": no component has an operation of that name");
}

TEST_F(AnimatorInEngine, a_disabled_animator_holds_its_place_and_resumes_when_enabled) {
  Animator& animator = MakeCharacter("Walker");
  animator.Play("Walk");
  engine.RunFrame(kFrame);
  animator.SetEnabled(false);
  for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
  // Still the 0.1 from the single enabled frame; the five disabled frames add nothing.
  EXPECT_NEAR(animator.NormalizedTime(), 0.1, 1e-5);
  animator.gameObject().SetActive(false);
  animator.SetEnabled(true);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(animator.NormalizedTime(), 0.1, 1e-5) << "an inactive object does not animate";
  animator.gameObject().SetActive(true);
  engine.RunFrame(kFrame);
  // Playback continues from 0.1 and does not catch up on the frames it missed.
  EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
}

TEST_F(AnimatorInEngine, parameters_set_before_the_object_is_first_active_are_kept) {
  Animator& animator = MakeCharacter("Walker", false);
  animator.SetFloat("WalkingSpeed", 0.5f);
  animator.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(animator.GetFloat("WalkingSpeed"), 0.5f);
}

TEST_F(AnimatorInEngine, the_speed_field_scales_playback_and_a_paused_game_stops_it) {
  Animator& animator = MakeCharacter("Walker");
  animator.Play("Walk");
  animator.speed = 2.0f;
  engine.RunFrame(kFrame);
  // 0.1 s at speed 2 gives 0.2 of the 1 s clip.
  EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
  engine.time().timeScale = 0.0f;
  engine.RunFrame(kFrame);
  EXPECT_NEAR(animator.NormalizedTime(), 0.2, 1e-5);
  animator.useUnscaledTime = true;
  engine.RunFrame(kFrame);
  // Real time ignores the time scale of 0 but still obeys the speed field: 0.2 + 0.1 * 2 = 0.4.
  EXPECT_NEAR(animator.NormalizedTime(), 0.4, 1e-5) << "unless it runs on real time";
}

TEST_F(AnimatorInEngine, swapping_to_an_override_set_keeps_parameters_and_state) {
  Animator& animator = MakeCharacter("Walker");
  animator.SetFloat("WalkingSpeed", 0.7f);
  animator.Play("Walk", 0.5f);
  ASSERT_TRUE(animator.SetController("Skater"));
  EXPECT_EQ(animator.controller, "Skater");
  EXPECT_TRUE(animator.IsInState("Walk"));
  // The replacement clip is 2 s long instead of 1 s, so it is the normalized position that is
  // kept, not the seconds played.
  EXPECT_NEAR(animator.NormalizedTime(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(animator.GetFloat("WalkingSpeed"), 0.7f);

  // A failed swap returns false and leaves the working controller in place.
  EXPECT_FALSE(animator.SetController("Rocket"));
  EXPECT_EQ(animator.controller, "Skater");
  ASSERT_FALSE(warnings().empty());
  EXPECT_NE(warnings().back().find("no animation controller or override set named \"Rocket\""),
            std::string::npos);
}

TEST_F(AnimatorInEngine, an_unknown_controller_in_content_is_a_warning_and_calls_stay_safe) {
  Animator& animator = MakeCharacter("Nope");
  // Without a controller the calls report failure or an empty name and do not crash.
  EXPECT_FALSE(animator.SetTrigger("Walking"));
  EXPECT_EQ(animator.CurrentStateName(), "");
  engine.RunFrame(kFrame);
  ASSERT_FALSE(warnings().empty());
  EXPECT_EQ(warnings().front(),
            "Animator on \"Player\": no animation controller or override set named \"Nope\"");
}

TEST_F(AnimatorInEngine, a_copy_of_a_template_plays_the_same_controller_on_its_own) {
  GameObject& prefab = engine.CreateTemplate("Chicken");
  prefab.AddComponent<Animator>().controller = "Walker";
  GameObject& a = engine.Instantiate(prefab);
  GameObject& b = engine.Instantiate(prefab);
  a.GetComponent<Animator>()->SetTrigger("Walking");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(a.GetComponent<Animator>()->IsInState("Walk"));
  // Only the first copy got the trigger; the second staying in Idle shows that playback state is
  // not shared through the controller.
  EXPECT_TRUE(b.GetComponent<Animator>()->IsInState("Idle"));
}

TEST_F(AnimatorInEngine, an_override_set_on_a_missing_controller_names_both) {
  // Loading the set succeeds even though its controller is missing; the link is checked only when
  // the set is looked up, so load order does not matter here.
  ASSERT_FALSE(anim().LoadOverrideSetJson(
      R"({"name": "Lost", "controller": "Ghost", "clips": []})", "lost.json"));
  auto found = anim().FindController("Lost");
  ASSERT_FALSE(found.IsOk());
  EXPECT_EQ(found.Error(),
            "override set \"Lost\" overrides \"Ghost\", which is not a loaded controller");
  // Here the load itself fails, and comparing find() with 0 requires the message to begin with the
  // file name and this text.
  EXPECT_TRUE(anim().LoadControllerJson(R"({"states": [{"name": "A", "length": 1}]})", "x.json")
                  .value_or("")
                  .find("x.json: /: a controller in the library needs a \"name\"") == 0);
}

class LegacyInEngine : public AnimatorInEngine {
 protected:
  void SetUp() override {
    AnimatorInEngine::SetUp();
    ASSERT_FALSE(anim().LoadLegacyClipsJson("Chest", R"({"clips": [
        {"name": "RVChestOpen", "length": 0.3, "events": [{"time": 0.3, "operation": "Opened"}]},
        {"name": "RVChestClose", "length": 0.3}]})",
                                            "chest.json"));
  }
  LegacyAnimation& MakeChest(bool automatic) {
    GameObject& o = engine.CreateObject("Chest");
    // Kept inactive while the fields are filled in, because automatic play starts on enabling and
    // needs the clip set and the flag by then.
    o.SetActive(false);
    auto& a = o.AddComponent<LegacyAnimation>();
    a.clips = "Chest";
    a.playAutomatically = automatic;
    receiver = &o.AddComponent<EventReceiver>();
    receiver->log = &log;
    o.SetActive(true);
    return a;
  }
  std::vector<std::string> log;
};

TEST_F(LegacyInEngine, plays_its_default_clip_when_enabled_and_delivers_the_clip_event) {
  LegacyAnimation& chest = MakeChest(true);
  EXPECT_TRUE(chest.IsPlaying("RVChestOpen"));
  // Four frames run past the 0.3 s clip. Its event sits at the very end, so the count of one
  // guards against it being lost or sent twice.
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(chest.IsPlaying());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Opened"), 1);
}

TEST_F(LegacyInEngine, a_disabled_legacy_animation_freezes_and_unknown_clips_warn) {
  LegacyAnimation& chest = MakeChest(false);
  EXPECT_FALSE(chest.IsPlaying());
  EXPECT_TRUE(chest.Play("RVChestClose"));
  chest.SetEnabled(false);
  for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
  // 0.5 s have passed, longer than the 0.3 s clip, so it can still be playing only because
  // disabling froze it.
  EXPECT_TRUE(chest.IsPlaying("RVChestClose"));
  EXPECT_FALSE(chest.Play("Explode"));
  ASSERT_FALSE(warnings().empty());
  EXPECT_EQ(warnings().back(),
            "LegacyAnimation on \"Chest\": no clip named \"Explode\" in \"Chest\"");
  EXPECT_FLOAT_EQ(chest.Length("RVChestOpen").value_or(0.0f), 0.3f);
}

TEST_F(LegacyInEngine, play_and_stop_are_bindable_operations) {
  LegacyAnimation& chest = MakeChest(false);
  EXPECT_TRUE(chest.CallOperation("Play"));
  // Play called without a clip name starts the default clip, here the first in the list.
  EXPECT_TRUE(chest.IsPlaying("RVChestOpen"));
  EXPECT_TRUE(chest.CallOperation("Stop"));
  EXPECT_FALSE(chest.IsPlaying());
}

}  // namespace
}  // namespace engine
