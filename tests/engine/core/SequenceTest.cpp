/*
 * Runs coroutines and named delayed calls on components and checks when they resume, stop or fire.
 * Runner supplies the coroutine bodies and notes each stage in its own log or counter, while
 * Recorder's Bump is the target of the delayed calls. A parameterised suite measures each kind of
 * wait under different time scales. The remaining tests cover nesting, stopping, deactivation and
 * destruction, with RunFrame moving time on by 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"

using namespace engine;
using enginetest::Log;

namespace {

constexpr double kSequenceFrame = 1.0 / 50.0;

// The log is a member and goes away with the component, so it can be read only while the object
// lives.
class Runner : public Component {
  HAYSTACK_COMPONENT(Runner)
 public:
  Log log;
  int resumes = 0;

  // wait is taken by value, so the coroutine keeps its own copy across suspensions and can await
  // it again on each turn.
  Routine Waits(WaitAwaiter wait, int times) {
    for (int i = 0; i < times; ++i) {
      co_await wait;
      ++resumes;
      log.Add("resumed@" + std::to_string(engine().time().frameCount));
    }
  }
  Routine Inner() {
    log.Add("inner-begin");
    co_await NextFrame();
    log.Add("inner-end");
  }
  Routine Outer() {
    log.Add("outer-begin");
    // Outer stays suspended until Inner has finished, then goes on in the same frame.
    co_await Inner();
    log.Add("outer-end");
  }
  // Set by the caller from what StartCoroutine returns. The body has already run to its first wait
  // by then, so it must not use the handle before that wait.
  RoutineHandle self;
  Routine StopsItself() {
    log.Add("before");
    co_await NextFrame();
    StopCoroutine(self);
    log.Add("after-stop-call");  // the body runs on to its next wait, then is gone
    co_await NextFrame();
    log.Add("never");
  }
};

struct WaitCase {
  const char* name;
  WaitAwaiter wait;
  float timeScale;
  int frames;
  int expectedResumes;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKinds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitKinds, resume_as_their_kind_and_the_time_scale_say) {
  const WaitCase& c = GetParam();
  Engine e;
  auto& r = e.CreateObject("r").AddComponent<Runner>();
  e.time().timeScale = c.timeScale;
  // 1000 waits are far more than any case has frames, so the sequence cannot run out and hide an
  // extra resume.
  r.StartCoroutine(r.Waits(c.wait, 1000));
  for (int i = 0; i < c.frames; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.resumes, c.expectedResumes) << c.name;
}

// A 0.1 s wait takes five frames of 0.02 s, so ten frames give two resumes. At half speed ten
// frames bring only 0.1 s of scaled time and one resume. At scale 0 scaled seconds and steps never
// come due, while real seconds, frames and ends of frames still do.
INSTANTIATE_TEST_SUITE_P(
    Engine, WaitKinds,
    ::testing::Values(
        // 10 frames of 0.02 s = 0.2 s
        WaitCase{"seconds", WaitForSeconds(0.1), 1.0f, 10, 2},
        WaitCase{"seconds paused", WaitForSeconds(0.1), 0.0f, 10, 0},
        // 0.1f is a little over 0.1: still due on the fifth frame, not the sixth
        WaitCase{"float seconds", WaitForSeconds(0.1f), 1.0f, 5, 1},
        WaitCase{"seconds half speed", WaitForSeconds(0.1), 0.5f, 10, 1},
        WaitCase{"real seconds paused", WaitForSecondsRealtime(0.1), 0.0f, 10, 2},
        WaitCase{"frame", NextFrame(), 1.0f, 10, 10},
        WaitCase{"frame paused", NextFrame(), 0.0f, 10, 10},
        WaitCase{"end of frame", WaitForEndOfFrame(), 1.0f, 10, 10},
        WaitCase{"end of frame paused", WaitForEndOfFrame(), 0.0f, 10, 10},
        WaitCase{"step", WaitForStep(), 1.0f, 10, 10},
        WaitCase{"step paused", WaitForStep(), 0.0f, 10, 0}),
    [](const auto& row) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "seconds
      // paused" becomes "seconds_paused".
      std::string n = row.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

TEST(Sequences, start_runs_the_body_at_once_up_to_its_first_wait) {
  Engine e;
  auto& r = e.CreateObject("r").AddComponent<Runner>();
  r.StartCoroutine(r.Outer());
  EXPECT_EQ(r.log.Joined(), "outer-begin inner-begin");
  e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.log.Joined(), "outer-begin inner-begin inner-end outer-end");
  // One frame finishes both the awaited sequence and the one awaiting it, leaving none counted as
  // running.
  EXPECT_EQ(e.sequences().RunningCount(), 0u);
}

TEST(Sequences, a_sequence_stopping_itself_never_resumes_again) {
  Engine e;
  auto& r = e.CreateObject("r").AddComponent<Runner>();
  r.self = r.StartCoroutine(r.StopsItself());
  for (int i = 0; i < 3; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.log.Joined(), "before after-stop-call");
  EXPECT_EQ(e.sequences().RunningCount(), 0u);
}

TEST(Sequences, deactivating_stops_them_but_disabling_does_not) {
  Engine e;
  auto& r = e.CreateObject("r").AddComponent<Runner>();
  RoutineHandle h = r.StartCoroutine(r.Waits(NextFrame(), 1000));
  r.SetEnabled(false);
  e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.resumes, 1);
  EXPECT_TRUE(r.IsRunning(h));
  r.gameObject().SetActive(false);
  EXPECT_FALSE(r.IsRunning(h));
  e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.resumes, 1);
  r.gameObject().SetActive(true);
  e.RunFrame(kSequenceFrame);
  // Activating the object again does not bring the stopped sequence back, so the count stays at 1.
  EXPECT_EQ(r.resumes, 1);
  // An inactive object starts none.
  r.gameObject().SetActive(false);
  EXPECT_FALSE(r.StartCoroutine(r.Waits(NextFrame(), 1)).IsValid());
}

TEST(Sequences, destroying_the_object_stops_them_and_old_handles_stay_stopped) {
  Engine e;
  auto& r = e.CreateObject("r").AddComponent<Runner>();
  RoutineHandle old = r.StartCoroutine(r.Waits(NextFrame(), 1000));
  e.Destroy(r.gameObject());
  e.RunFrame(kSequenceFrame);
  // Asks the engine rather than the component, because r was removed with its object in the frame
  // above.
  EXPECT_FALSE(e.sequences().IsRunning(old));
  auto& r2 = e.CreateObject("r2").AddComponent<Runner>();
  RoutineHandle fresh = r2.StartCoroutine(r2.Waits(NextFrame(), 1000));
  EXPECT_EQ(fresh.slot, old.slot);  // the slot is reused...
  EXPECT_FALSE(e.sequences().IsRunning(old));  // ...but the old handle does not name it
  EXPECT_TRUE(e.sequences().IsRunning(fresh));
}

TEST(Sequences, stop_all_stops_only_that_components_sequences) {
  Engine e;
  auto& a = e.CreateObject("a").AddComponent<Runner>();
  auto& b = e.CreateObject("b").AddComponent<Runner>();
  a.StartCoroutine(a.Waits(NextFrame(), 1000));
  // A 0.01 s wait would be due within the next 0.02 s frame, so a count of 0 shows that both kinds
  // of wait were stopped.
  a.StartCoroutine(a.Waits(WaitForSeconds(0.01), 1000));
  b.StartCoroutine(b.Waits(NextFrame(), 1000));
  a.StopAllCoroutines();
  e.RunFrame(kSequenceFrame);
  EXPECT_EQ(a.resumes, 0);
  EXPECT_EQ(b.resumes, 1);
}

// Scheduled calls
TEST(Scheduled, calls_fire_after_their_delay_repeat_and_cancel) {
  Engine e;
  // Invoke finds Bump by its name, which Recorder's Reflect supplies, so the type is registered
  // first.
  e.types().Register<enginetest::Recorder>();
  auto& r = e.CreateObject("r").AddComponent<enginetest::Recorder>();
  r.Invoke("Bump", 0.1);
  EXPECT_TRUE(r.IsInvoking("Bump"));
  // Four frames reach 0.08 s, short of the 0.1 s delay; the fifth reaches it.
  for (int i = 0; i < 4; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 0);
  e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 1);
  EXPECT_FALSE(r.IsInvoking("Bump"));

  r.InvokeRepeating("Bump", 0.0, 0.04);
  for (int i = 0; i < 10; ++i) e.RunFrame(kSequenceFrame);  // 0.2 s: at 0, .04, .08, .12, .16, .20
  // One call from the earlier Invoke and six from the repetition make seven.
  EXPECT_EQ(r.counter, 7);
  r.CancelInvoke("Bump");
  for (int i = 0; i < 10; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 7);
}

TEST(Scheduled, calls_survive_disabling_and_end_with_the_component) {
  Engine e;
  e.types().Register<enginetest::Recorder>();
  auto& r = e.CreateObject("r").AddComponent<enginetest::Recorder>();
  r.InvokeRepeating("Bump", 0.0, 0.02);
  r.SetEnabled(false);
  for (int i = 0; i < 5; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 5);
  e.Destroy(r.gameObject());
  e.RunFrame(kSequenceFrame);
  // The repeating call has no end of its own, so an empty scheduler shows that destroying the
  // component removed it.
  EXPECT_EQ(e.scheduler().Count(), 0u);
}

TEST(Scheduled, paused_time_holds_them) {
  Engine e;
  e.types().Register<enginetest::Recorder>();
  auto& r = e.CreateObject("r").AddComponent<enginetest::Recorder>();
  r.Invoke("Bump", 0.05);
  e.time().timeScale = 0.0f;
  for (int i = 0; i < 10; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 0);
  e.time().timeScale = 1.0f;
  // The paused frames counted for nothing, so the 0.05 s delay starts from here and is passed at
  // 0.06 s.
  for (int i = 0; i < 3; ++i) e.RunFrame(kSequenceFrame);
  EXPECT_EQ(r.counter, 1);
}

}  // namespace
