/*
 * Exercises the engine's message channel, first alone and then through the parts of the engine
 * that report to it. The tests of the channel itself drive a bare Time and Diagnostics to check
 * its limit, counting and once-only texts. The later ones make a mistake in a running Engine and
 * read the result through e.diagnostics(), where each message carries a category, a text and a
 * frame number.
 */
#include "engine/Diagnostics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/InterfaceService.h"

namespace engine {
namespace {

constexpr double kDiagnosticsFrame = 0.05;

// Collects the kept texts of all categories, oldest first, so that order and content can be
// compared at once.
std::vector<std::string> AllTexts(const Diagnostics& d) {
  std::vector<std::string> texts;
  for (const Diagnostic& m : d.Messages()) texts.push_back(m.text);
  return texts;
}

TEST(Diagnostics, keeps_the_newest_messages_and_counts_the_ones_it_let_go) {
  Time time;
  // Room for three messages: the five reported below push out the first two.
  Diagnostics channel(time, 3);
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    // The count goes up before each report, so "a" to "e" carry frames 1 to 5 and the oldest one
    // kept, "c", carries 3.
    ++time.frameCount;
    channel.Report(DiagnosticCategory::Physics, text);
  }
  EXPECT_EQ(AllTexts(channel), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(channel.Messages().front().frame, 3);
  EXPECT_EQ(channel.Dropped(), 2u);
  // Reported counts all messages, including those let go: 3 kept plus 2 dropped is 5. It also
  // serves as the reading position for Since.
  EXPECT_EQ(channel.Reported(), 5u);
  // A reader that saw four sees only the fifth; one that saw none starts at the oldest kept.
  ASSERT_EQ(channel.Since(4).size(), 1u);
  EXPECT_EQ(channel.Since(4)[0]->text, "e");
  EXPECT_EQ(channel.Since(0).size(), 3u);
  EXPECT_TRUE(channel.Since(channel.Reported()).empty());
}

// Repeats are recognised by their text, so a different text in the same category still gets
// through.
TEST(Diagnostics, a_once_only_text_is_kept_the_first_time_only) {
  Time time;
  Diagnostics channel(time);
  for (int i = 0; i < 3; ++i) channel.ReportOnce(DiagnosticCategory::Animation, "event without receiver");
  channel.ReportOnce(DiagnosticCategory::Animation, "another event");
  EXPECT_EQ(AllTexts(channel), (std::vector<std::string>{"event without receiver", "another event"}));
}

// One way to make a part of the engine complain: the mistake to make, and the category, text and
// frame the message should then have.
struct CategoryCase {
  const char* name;
  DiagnosticCategory category;
  std::function<void(Engine&)> mistake;
  const char* mentions;
  long long frame;  // a mistake met between frames carries the frame before
};

// The mistakes are made after frame 1. Those reported on the spot, by Rebuild and SetScreenSize,
// carry frame 1. The bad radius, the unknown controller and the scheduled call are noticed while
// the next frame runs and carry 2.
const CategoryCase kCategoryCases[] = {
    {"physics", DiagnosticCategory::Physics,
     [](Engine& e) { e.CreateObject("Ball").AddComponent<SphereCollider>().radius = -1.0f; }, "sphere radius -1", 2},
    {"navigation", DiagnosticCategory::Navigation,
     [](Engine& e) {
       // Barn is given no renderer, so there are no bounds to take.
       e.CreateObject("Barn").AddComponent<NavMeshSurface>().shape = NavSurfaceShape::RendererBounds;
       (void)e.GetService<NavigationService>().Rebuild();
     },
     "'Barn' takes its renderer's bounds", 1},
    {"animation", DiagnosticCategory::Animation,
     [](Engine& e) { e.CreateObject("Goose").AddComponent<Animator>().controller = "Nope"; },
     "Animator on \"Goose\": no animation controller or override set named \"Nope\"", 2},
    {"interface", DiagnosticCategory::Interface,
     [](Engine& e) { e.GetService<InterfaceService>().SetScreenSize({0, 100}); }, "screen size ignored", 1},
    {"scheduling", DiagnosticCategory::Scheduling,
     [](Engine& e) {
       e.types().Register<enginetest::Recorder>();
       // A delay of 0 still waits for a frame: the call is looked up when it falls due, not when
       // Invoke is called.
       e.CreateObject("Coop").AddComponent<enginetest::Recorder>().Invoke("Lay", 0.0);
     },
     "scheduled call \"Lay\" on \"Coop\": Recorder has no operation of that name", 2},
};

class EachCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(EachCategory, reaches_the_one_channel_with_its_frame) {
  Engine e;
  // Moves the engine to frame 1, so that a message made between frames has a frame before it to
  // carry.
  e.RunFrame(kDiagnosticsFrame);
  GetParam().mistake(e);
  // Gives the mistakes that only show during a frame the chance to be reported.
  e.RunFrame(kDiagnosticsFrame);
  const std::vector<std::string> texts = e.diagnostics().Texts(GetParam().category);
  ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(AllTexts(e.diagnostics()));
  EXPECT_NE(texts[0].find(GetParam().mentions), std::string::npos) << texts[0];
  // back() is the newest message of any category, so this also fails if something else was
  // reported afterwards.
  EXPECT_EQ(e.diagnostics().Messages().back().frame, GetParam().frame);
}

// The case name becomes part of the test name, so it must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Engine, EachCategory, ::testing::ValuesIn(kCategoryCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The call falls due again and again over ten frames, yet the channel must not fill up with the
// same text.
TEST(Diagnostics, a_repeating_call_to_a_missing_operation_is_reported_once_with_the_object_path) {
  Engine e;
  e.types().Register<enginetest::Recorder>();
  GameObject& farm = e.CreateObject("Farm");
  // Coop sits under Farm so that the text has to show the full path, Farm/Coop, and not just the
  // object's name.
  GameObject& coop = e.CreateObject("Coop", &farm.transform());
  coop.AddComponent<enginetest::Recorder>().InvokeRepeating("Lay", 0.0, kDiagnosticsFrame);
  for (int i = 0; i < 10; ++i) e.RunFrame(kDiagnosticsFrame);
  EXPECT_EQ(e.diagnostics().Texts(DiagnosticCategory::Scheduling),
            std::vector<std::string>{"scheduled call \"Lay\" on \"Farm/Coop\": Recorder has no operation of that name"});
  // The message kept is the one from the first frame, when the call first came due.
  EXPECT_EQ(e.diagnostics().Messages().front().frame, 1);
}

}  // namespace
}  // namespace engine
