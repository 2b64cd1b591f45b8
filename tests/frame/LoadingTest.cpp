// The start scene's components: the loading screen with its progress bar, the landing that
// opens the level at once, and the loading screen's character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/present/Image.h"
#include "frame/FrameScene.h"
#include "frame/Landing.h"
#include "frame/LoadingControl.h"
#include "frame/PlayerLoading.h"

using namespace frametest;

namespace {

enum class Opener { Loading, Landing };

// Scene 0 ("Start") holds the opener and a progress bar; scenes 1.. are empty levels. The
// game data is made from the saved state first, as at a real start.
struct StartWorld {
  // The start scene's callback keeps `this` and writes `loading` and `bar` through it, so a
  // StartWorld must stay where it was built for as long as its engine runs.
  engine::Engine e;
  // Handles, because these objects belong to the start scene and go away with it; the tests check
  // `bar` before they read it. With Opener::Landing both stay null.
  engine::Handle<game::LoadingControl> loading;
  engine::Handle<engine::Image> bar;

  StartWorld(int sceneCount, int savedIndex, Opener opener, bool withGameData = true) {
    RegisterAll(e);
    // Saved before the game data is made, so that the data can pick up this index as it is
    // created. The scene is loaded last, when both sources are in place.
    e.store().SetInt("lastbuildindex", savedIndex);
    e.scenes().AddScene({"Start", [this, opener](engine::Engine& en) {
                           engine::GameObject& screen = en.CreateObject("LoadingScreen");
                           if (opener == Opener::Landing) {
                             screen.AddComponent<game::Landing>();
                             // Both returns spell out the same type because a lambda with no
                             // declared return type needs them to agree.
                             return std::optional<std::string>();
                           }
                           loading = &screen.AddComponent<game::LoadingControl>();
                           engine::GameObject& b = en.CreateObject("Bar", &screen.transform());
                           bar = &b.AddComponent<engine::Image>();
                           bar->type = engine::ImageType::Filled;
                           loading->progressBar = bar;
                           return std::optional<std::string>();
                         }});
    for (int i = 1; i < sceneCount; ++i) {
      e.scenes().AddScene({"Level" + std::to_string(i), [](engine::Engine&) { return std::nullopt; }});
    }
    if (withGameData) AddDataManager(e, /*isDebug=*/true);
    e.scenes().LoadSceneImmediately(0);
  }

  [[nodiscard]] int Active() { return e.scenes().ActiveSceneIndex(); }
};

TEST(LoadingControl, shows_the_screen_for_a_second_then_loads_the_saved_level_with_the_bar_following) {
  StartWorld w(4, 2, Opener::Loading);
  std::vector<float> fills;
  double t = 0.0;
  // The 3 s cap ends the test with a failed check, rather than an endless loop, if the level never
  // opens.
  while (w.Active() == 0 && t < 3.0) {
    w.e.RunFrame(kFrame);
    t += kFrame;
    if (w.bar) fills.push_back(w.bar->fillAmount);
    // The 1e-6 allows for the rounding that builds up when 0.02 is added fifty times.
    if (t < 1.0 - 1e-6) {
      EXPECT_EQ(w.Active(), 0) << "at " << t << " s";
    }
  }
  EXPECT_EQ(w.Active(), 2);
  EXPECT_GE(t, 1.0 - 1e-6);
  EXPECT_LT(t, 1.0 + 0.2);  // a few frames of loading, not more
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front(), 0.0f);  // the bar starts empty, not at its content value
  // Rising values alone would also fit a bar that jumps from 0 to 1, so at least one reading
  // strictly between them is required.
  bool between = false;
  for (std::size_t i = 1; i < fills.size(); ++i) {
    EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_LE(fills[i], 1.0f);
    between = between || (fills[i] > 0.0f && fills[i] < 1.0f);
  }
  EXPECT_TRUE(between) << "the bar never showed a load in progress";
}

TEST(LoadingControl, the_bar_is_drawn_full_before_the_level_opens_and_fills_during_the_pause) {
  StartWorld w(4, 2, Opener::Loading);
  float last = -1.0f;
  float atHalfPause = -1.0f;
  int fullFrames = 0;
  double t = 0.0;
  while (w.Active() == 0 && t < 3.0) {
    // What the window draws after this frame: the start screen's bar, or the level.
    w.e.RunFrame(kFrame);
    t += kFrame;
    // Leaves before recording, so `last` keeps the reading from the final frame that still drew
    // the start screen.
    if (w.Active() != 0 || !w.bar) break;
    last = w.bar->fillAmount;
    // Adds 1 for each frame with a full bar, as the comparison converts to 0 or 1.
    fullFrames += last == 1.0f;
    // The -1 marks a reading not yet taken, so only the first frame at or after 0.5 s is kept.
    if (atHalfPause < 0.0f && t >= 0.5) atHalfPause = last;
  }
  EXPECT_EQ(w.Active(), 2);
  EXPECT_EQ(last, 1.0f) << "the last picture of the loading screen shows a bar that is not full";
  EXPECT_GE(fullFrames, 1);
  EXPECT_GT(atHalfPause, 0.0f) << "the bar stands empty through the pause";
  EXPECT_LT(atHalfPause, 1.0f);
}

// Switching the object off stops the sequence that would have released the held load. The load
// must then complete without it, or the player would be stuck on a dead screen.
TEST(LoadingControl, a_screen_switched_off_while_its_load_waits_for_the_full_bar_still_opens_the_level) {
  StartWorld w(4, 2, Opener::Loading);
  // Into the load: the pause is over and the load is held for the full bar.
  while (w.Active() == 0 && w.loading && w.loading->Progress() <= game::LoadingControl::kPauseShare) {
    w.e.RunFrame(kFrame);
  }
  // Shows that the loop ended because progress had passed the pause's share and not because the
  // level was already open.
  ASSERT_EQ(w.Active(), 0);
  w.loading->gameObject().SetActive(false);  // stops its sequence
  RunFrames(w.e, 10);
  EXPECT_EQ(w.Active(), 2);
}

struct SavedCase {
  int saved;
  int opened;
};

class OpenersWithSavedIndex : public ::testing::TestWithParam<std::tuple<Opener, SavedCase>> {};

// With 4 scenes the levels are 1 to 3. A saved 3 opens 3, while 4, the first index past the end,
// and 9 and -2 all fall back to 1. Both openers must follow the same rule.
TEST_P(OpenersWithSavedIndex, a_saved_number_outside_the_levels_opens_scene_1) {
  const auto [opener, c] = GetParam();
  StartWorld w(4, c.saved, opener);
  RunFrames(w.e, 75);  // 1.5 s: past the loading screen's second
  EXPECT_EQ(w.Active(), c.opened) << "saved " << c.saved;
}

INSTANTIATE_TEST_SUITE_P(LoadingAndLanding, OpenersWithSavedIndex,
                         ::testing::Combine(::testing::Values(Opener::Loading, Opener::Landing),
                                            ::testing::Values(SavedCase{1, 1}, SavedCase{3, 3}, SavedCase{4, 1},
                                                              SavedCase{9, 1}, SavedCase{-2, 1})));

TEST(Landing, opens_the_saved_level_at_the_end_of_the_first_frame) {
  StartWorld w(4, 3, Opener::Landing);
  // One frame is enough here, whereas the loading screen holds the start scene for a second.
  w.e.RunFrame(kFrame);
  EXPECT_EQ(w.Active(), 3);
}

// The store says 2 in both halves. Without game data that value is used; with game data at 3, the
// 3 wins.
TEST(LoadingControl, follows_the_game_data_over_the_saved_value_and_the_saved_value_without_game_data) {
  {
    StartWorld w(4, 2, Opener::Loading, /*withGameData=*/false);
    RunFrames(w.e, 75);
    EXPECT_EQ(w.Active(), 2);
  }
  {
    // Built by hand because the index has to change after the game data is made and before the
    // loading screen exists, a gap StartWorld does not offer.
    engine::Engine e;
    RegisterAll(e);
    AddEmptyScenes(e, 4);
    e.store().SetInt("lastbuildindex", 2);
    game::DataManager& data = AddDataManager(e, /*isDebug=*/true);
    data.buildLvIndex = 3;  // moved on since the save, as a city button does
    engine::GameObject* screen = nullptr;
    {
      engine::Engine::BuildScope scope(e);
      screen = &e.CreateObject("LoadingScreen");
      screen->AddComponent<game::LoadingControl>();
    }
    RunFrames(e, 75);
    EXPECT_EQ(e.scenes().ActiveSceneIndex(), 3);
  }
}

TEST(LoadingControl, load_scene_operation_opens_the_scene_it_is_given_after_the_same_pause) {
  StartWorld w(4, 1, Opener::Loading);
  w.e.RunFrame(kFrame);
  w.loading->StopAllCoroutines();  // only the content's call this time
  // Called by its registered name, as content does. The saved level is 1, so opening 3 can only
  // come from this argument.
  ASSERT_TRUE(w.e.types().Call(*w.loading, "LoadScene", 3));
  // 45 frames are 0.9 s, still inside the pause; the 30 after them bring it to 1.5 s.
  RunFrames(w.e, 45);
  EXPECT_EQ(w.Active(), 0);
  RunFrames(w.e, 30);
  EXPECT_EQ(w.Active(), 3);
}

TEST(LoadingControl, a_scene_outside_the_build_list_is_not_loaded_and_the_screen_stays) {
  StartWorld w(4, 1, Opener::Loading);
  w.e.RunFrame(kFrame);
  w.loading->StopAllCoroutines();
  // Index 17 is outside the 4 scenes. The screen's own sequence was stopped above, since it would
  // otherwise open level 1, and 100 frames are twice the pause.
  w.loading->LoadScene(17);
  RunFrames(w.e, 100);
  EXPECT_EQ(w.Active(), 0);
}

// The speed defaults to 1, so reading 0.5 proves that it was written. The single state has no
// transitions, so nothing uses up the trigger before the test looks at it.
constexpr std::string_view kLoadingCharacter = R"({
  "name": "LoadingCharacter",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Holding", "type": "trigger"},
    {"name": "WalkingSpeed", "type": "float", "default": 1}
  ],
  "states": [{"name": "Idle", "length": 1, "loop": true}]
})";

TEST(PlayerLoading, the_character_walks_slowly_holding_its_load) {
  for (bool onChild : {false, true}) {
    engine::Engine e;
    RegisterAll(e);
    auto& service = e.GetService<engine::AnimationService>();
    const auto error = service.LoadControllerJson(kLoadingCharacter, "loading.json");
    ASSERT_FALSE(error.has_value()) << *error;
    engine::Animator* animator = nullptr;
    {
      engine::Engine::BuildScope scope(e);
      engine::GameObject& character = e.CreateObject("Character");
      // Added before any Animator exists, so the component can't rely on finding one at the moment
      // it is added. The Animator may sit on the same object or on a child.
      character.AddComponent<game::PlayerLoading>();
      engine::GameObject& model = onChild ? e.CreateObject("Model", &character.transform()) : character;
      animator = &model.AddComponent<engine::Animator>();
      animator->controller = "LoadingCharacter";
    }
    e.RunFrame(kFrame);
    EXPECT_TRUE(animator->IsTriggerSet("Holding")) << (onChild ? "model below" : "same object");
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkingSpeed"), 0.5f);
  }
}

TEST(PlayerLoading, without_an_animator_it_does_nothing) {
  engine::Engine e;
  RegisterAll(e);
  {
    engine::Engine::BuildScope scope(e);
    e.CreateObject("Character").AddComponent<game::PlayerLoading>();
  }
  RunFrames(e, 3);
  // There is no result to compare: getting through three frames without a crash is the whole test.
  SUCCEED();
}

}  // namespace
