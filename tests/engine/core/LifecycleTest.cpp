/*
 * Drives an engine frame by frame and compares the hooks that Recorder components write to a Log
 * with the exact order expected. Objects are mostly built inside a BuildScope, which holds back
 * the creation hooks until it closes, so that the log and label are in place first. Tests then
 * clear the log, run frames or change an object's state, and read what was added. Small components
 * defined here cover spawning during a frame, the time seen in each hook, and operations called by
 * name.
 */
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"

using namespace engine;
using enginetest::Log;
using enginetest::Recorder;

namespace {

constexpr double kFrame = 1.0 / 50.0;  // exactly one physics step per frame

// Created before the log is attached; hooks from construction are captured by adding the
// component through a build scope.
Recorder& MakeRecorded(Engine& e, Log& log, const std::string& label, Transform* parent = nullptr) {
  // The scope ends when the function returns, after log and label are set. Recorder drops hooks
  // while its log is null, so without the scope the create and enable lines would be missing.
  Engine::BuildScope scope(e);
  GameObject& o = e.CreateObject(label, parent);
  auto& r = o.AddComponent<Recorder>();
  r.log = &log;
  r.label = label;
  return r;
}

TEST(Lifecycle, hooks_run_in_the_documented_order_over_the_first_frames) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  Recorder& r = MakeRecorded(e, log, "a");
  EXPECT_EQ(log.Joined(), "a:create a:enable");
  log.Clear();
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "a:start a:step a:frame a:late");
  log.Clear();
  e.Destroy(r.gameObject());
  e.RunFrame(kFrame);
  // Marked objects get no more calls; removal runs disable then destroy.
  EXPECT_EQ(log.Joined(), "a:disable a:destroy");
}

TEST(Lifecycle, starts_run_before_the_first_step_even_without_a_frame_between) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  MakeRecorded(e, log, "a");
  log.Clear();
  // 0.06 s holds three steps of 0.02 s, yet the frame and late hooks still run once, after the
  // last step.
  e.RunFrame(kFrame * 3);  // three steps in one frame
  EXPECT_EQ(log.Joined(), "a:start a:step a:step a:step a:frame a:late");
}

// Creates one child and destroys its victim from inside its own frame hook, so that both changes
// happen while the engine is going through the components.
class Spawner : public Component {
  HAYSTACK_COMPONENT(Spawner)
 public:
  Log* log = nullptr;
  Handle<GameObject> spawned;
  Handle<GameObject> victim;
  void OnFrame() override {
    // The handle is empty until the first spawn and holds the child afterwards, so later frames
    // create no second one.
    if (!spawned) {
      // The scope closes with this block, so the child's create and enable are logged within the
      // frame hook, under the label "new".
      Engine::BuildScope scope(engine());
      GameObject& o = engine().CreateObject("child");
      auto& r = o.AddComponent<Recorder>();
      r.log = log;
      r.label = "new";
      spawned = &o;
    }
    // The handle reads null once the victim has been removed, so the next frame skips this call.
    if (GameObject* v = victim.Get()) engine().Destroy(*v);
  }
};

TEST(Lifecycle, objects_created_mid_frame_start_next_frame_and_destroyed_ones_stop_at_once) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& host = e.CreateObject("host");
  auto& spawner = host.AddComponent<Spawner>();
  spawner.log = &log;
  // The victim runs after the spawner in creation order, so its frame call is the one
  // that must be skipped once the spawner destroyed it earlier in the same pass.
  Recorder& victim = MakeRecorded(e, log, "victim");
  spawner.victim = &victim.gameObject();
  log.Clear();
  e.RunFrame(kFrame);
  // The victim had its start and step before the spawner's frame hook ran, but gets no frame or
  // late call. The child is created and enabled here and has to wait for the next frame to start.
  EXPECT_EQ(log.Joined(), "victim:start victim:step new:create new:enable victim:disable victim:destroy");
  log.Clear();
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "new:start new:step new:frame new:late");
}

TEST(Lifecycle, deactivation_disables_children_and_reactivation_does_not_create_again) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  Recorder& parent = MakeRecorded(e, log, "p");
  MakeRecorded(e, log, "c", &parent.transform());
  e.RunFrame(kFrame);
  log.Clear();
  parent.gameObject().SetActive(false);
  // The hooks run inside SetActive itself, parent before child, with no frame needed.
  EXPECT_EQ(log.Joined(), "p:disable c:disable");
  log.Clear();
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "");
  parent.gameObject().SetActive(true);
  EXPECT_EQ(log.Joined(), "p:enable c:enable");
}

TEST(Lifecycle, an_object_created_inactive_is_created_when_first_activated) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject* o = nullptr;
  {
    Engine::BuildScope scope(e);
    o = &e.CreateObject("sleeper");
    // Deactivated before the component is added and the scope closes, so closing the scope runs no
    // hooks and the log stays empty until the first activation.
    o->SetActive(false);
    auto& r = o->AddComponent<Recorder>();
    r.log = &log;
    r.label = "s";
  }
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "");
  o->SetActive(true);
  EXPECT_EQ(log.Joined(), "s:create s:enable");
}

TEST(Lifecycle, a_disabled_component_gets_no_calls_until_enabled_and_starts_then) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  Recorder* r = nullptr;
  {
    Engine::BuildScope scope(e);
    GameObject& o = e.CreateObject("x");
    r = &o.AddComponent<Recorder>();
    r->log = &log;
    r->label = "x";
    r->SetEnabled(false);
  }
  e.RunFrame(kFrame);
  // A disabled component on an active object is still created; enable and start are what wait.
  EXPECT_EQ(log.Joined(), "x:create");
  log.Clear();
  r->SetEnabled(true);
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "x:enable x:start x:step x:frame x:late");
}

TEST(Lifecycle, handles_read_null_after_removal_not_before) {
  Engine e;
  GameObject& o = e.CreateObject("gone");
  Recorder& r = o.AddComponent<Recorder>();
  Handle<GameObject> ho = &o;
  Handle<Recorder> hr = &r;
  e.Destroy(o);
  EXPECT_TRUE(ho);  // destruction is deferred to the end of the frame
  EXPECT_TRUE(o.IsBeingDestroyed());
  e.RunFrame(kFrame);
  EXPECT_FALSE(ho);
  // Destroying the object takes its components with it, so a handle to the component empties as
  // well.
  EXPECT_FALSE(hr);
  EXPECT_EQ(ho.Get(), nullptr);
  EXPECT_EQ(e.FindByName("gone"), nullptr);
}

TEST(Lifecycle, delayed_destruction_waits_for_scaled_time) {
  Engine e;
  Handle<GameObject> h = &e.CreateObject("later");
  e.Destroy(*h, 0.5);
  for (int i = 0; i < 20; ++i) e.RunFrame(kFrame);  // 0.4 s
  EXPECT_TRUE(h);
  // Together that is 26 frames, or 0.52 s. Exactly 0.5 s would be 25 frames; the extra one keeps
  // rounding from deciding the result.
  for (int i = 0; i < 6; ++i) e.RunFrame(kFrame);
  EXPECT_FALSE(h);
}

TEST(Lifecycle, destroying_a_component_leaves_its_object) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  Recorder& r = MakeRecorded(e, log, "a");
  Handle<GameObject> o = &r.gameObject();
  e.Destroy(r);
  e.RunFrame(kFrame);
  EXPECT_TRUE(o);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.lines.back(), "a:destroy");
}

TEST(Lifecycle, time_scale_zero_runs_frames_but_no_steps) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine e;
  MakeRecorded(e, log, "a");
  e.RunFrame(kFrame);
  log.Clear();
  // With a scale of 0 no scaled time passes, so no step falls due, while the frame hooks still
  // run. The unscaled delta keeps the real 0.02 s.
  e.time().timeScale = 0.0f;
  e.RunFrame(kFrame);
  EXPECT_EQ(log.Joined(), "a:frame a:late");
  EXPECT_FLOAT_EQ(e.time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, static_cast<float>(kFrame));
}

// Reads the same time().deltaTime in two hooks. Both fields begin at -1, a value no frame here
// produces, so a hook that never ran would show up.
class StepTimeProbe : public Component {
  HAYSTACK_COMPONENT(StepTimeProbe)
 public:
  float seenInStep = -1;
  float seenInFrame = -1;
  void OnStep() override { seenInStep = time().deltaTime; }
  void OnFrame() override { seenInFrame = time().deltaTime; }
};

TEST(Lifecycle, frame_time_reads_as_the_step_length_inside_steps) {
  Engine e;
  auto& probe = e.CreateObject("p").AddComponent<StepTimeProbe>();
  // A frame of about 0.033 s is longer than one 0.02 s step, so a step runs in it and the two
  // readings must differ.
  e.RunFrame(1.0 / 30.0);
  EXPECT_FLOAT_EQ(probe.seenInStep, 0.02f);
  EXPECT_FLOAT_EQ(probe.seenInFrame, 1.0f / 30.0f);
}

TEST(Lifecycle, look_ups_skip_inactive_and_templates_unless_asked) {
  Engine e;
  GameObject& t = e.CreateTemplate("Egg");
  t.tag = "Player";
  t.AddComponent<Recorder>();
  GameObject& hidden = e.CreateObject("hidden");
  hidden.tag = "Player";
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>();
  EXPECT_EQ(e.FindWithTag("Player"), nullptr);
  EXPECT_EQ(e.FindComponent<Recorder>(), nullptr);
  // Passing true lets inactive objects in but still not templates: the Recorder on "Egg" was added
  // first, and the hidden object's is the one returned.
  EXPECT_EQ(e.FindComponent<Recorder>(true), hidden.GetComponent<Recorder>());
  EXPECT_EQ(e.FindTemplate("Egg"), &t);
  GameObject& shown = e.CreateObject("shown");
  shown.tag = "Player";
  EXPECT_EQ(e.FindWithTag("Player"), &shown);
}

}  // namespace

namespace {

TEST(Lifecycle, a_component_added_in_a_build_scope_to_an_older_object_is_created_when_it_closes) {
  Log log;
  Engine e;
  GameObject& old = e.CreateObject("old");
  {
    Engine::BuildScope scope(e);
    auto& r = old.AddComponent<Recorder>();
    r.log = &log;
    r.label = "late";
    EXPECT_EQ(log.Joined(), "");
  }
  // Closing the scope runs the hooks for the component even though its object was created before
  // the scope opened.
  EXPECT_EQ(log.Joined(), "late:create late:enable");
}

class Leveled : public Component {
  HAYSTACK_COMPONENT(Leveled)
 public:
  int level = 0;
  std::string name;
  void SetLevel(int l) { level = l; }
  void Rename(const std::string& n) { name = n; }
  // The strings given here are the names that Call looks up; the methods behind them take
  // different argument types, int and string.
  template <class B>
  static void Reflect(B& b) {
    b.Operation("SetLevel", &Leveled::SetLevel);
    b.Operation("Rename", &Leveled::Rename);
  }
};

TEST(Operations, take_one_argument_from_content_or_its_default) {
  Engine e;
  e.types().Register<Leveled>();
  auto& c = e.CreateObject("o").AddComponent<Leveled>();
  EXPECT_TRUE(e.types().Call(c, "SetLevel", 4));
  EXPECT_EQ(c.level, 4);
  EXPECT_TRUE(e.types().Call(c, "SetLevel"));  // a plain press: the default
  // The default for an int is 0, which overwrites the 4 set before, so the reset proves that the
  // method really ran.
  EXPECT_EQ(c.level, 0);
  EXPECT_TRUE(e.types().Call(c, "SetLevel", "four"));  // mistyped: the default, no crash
  EXPECT_EQ(c.level, 0);
  EXPECT_TRUE(e.types().Call(c, "Rename", "barn"));
  EXPECT_EQ(c.name, "barn");
  // Only an unknown name makes Call return false here; a missing or mistyped argument still counts
  // as a call.
  EXPECT_FALSE(e.types().Call(c, "Nope"));
}

}  // namespace

namespace {

TEST(Lifecycle, the_apps_events_reach_running_components_only) {
  Log log;
  Engine e;
  MakeRecorded(e, log, "on");
  Recorder& off = MakeRecorded(e, log, "off");
  Recorder& switchedOff = MakeRecorded(e, log, "disabled");
  // Two separate ways of not running are covered: an inactive object and a disabled component on
  // an active one.
  off.gameObject().SetActive(false);
  switchedOff.SetEnabled(false);
  e.RunFrame(kFrame);
  Recorder& fresh = MakeRecorded(e, log, "fresh");  // not started yet
  static_cast<void>(fresh);
  log.Clear();
  // "fresh" has not started when Background is sent, so it misses that event. The RunFrame that
  // follows starts it, and it hears Foreground and Quit.
  for (const AppEvent event : {AppEvent::Background, AppEvent::Foreground, AppEvent::Quit}) {
    e.SendAppEvent(event);
    e.RunFrame(kFrame);
  }
  std::string heard;
  for (const std::string& line : log.lines) {
    // "ground" matches both background and foreground; the start, step, frame and late lines from
    // the same frames are filtered out.
    if (line.find("ground") != std::string::npos || line.find("quit") != std::string::npos) heard += line + " ";
  }
  EXPECT_EQ(heard, "on:background on:foreground fresh:foreground on:quit fresh:quit ");
}

}  // namespace
