// The start scene as content holds it: the loading screen with its bar and character, and
// the start-up template, all wired by their content names.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "frame/Brasswick.h"
#include "frame/FrameScene.h"
#include "frame/LoadingControl.h"
#include "frame/PlayerLoading.h"

using namespace frametest;

namespace {

// References such as "#bar" go by id, not by name. The bar is saved with a fill of 0.3 so that the
// reset to 0 at start can be seen, and the character's PlayerLoading refers to the animator on its
// own object.
constexpr std::string_view kStartScene = R"({
  "objects": [
    {"name": "Canvas", "children": [
      {"id": "bar", "name": "ProgressBar", "components": [{"type": "Image", "fillAmount": 0.3}]}
    ]},
    {"name": "Loading", "components": [{"type": "LoadingControl", "progressBar": {"ref": "#bar"}}]},
    {"id": "character", "name": "LoadingCharacter", "components": [
      {"type": "Animator", "controller": "Porter"},
      {"type": "PlayerLoading", "animator": {"ref": "#character"}}
    ]}
  ]
})";

// The flag and the key are what the test later looks for in the ad and social services, which
// shows that template fields reach the SDK calls.
constexpr std::string_view kStartUp = R"({
  "components": [{"type": "Brasswick", "initSocialSdk": true, "appKey": "k-123"}]
})";

// Holds the two parameters the loading character sets. There are no transitions, so nothing uses
// up the Holding trigger before the test looks at it.
constexpr std::string_view kPorter = R"({
  "name": "Porter", "defaultState": "Idle",
  "parameters": [{"name": "Holding", "type": "trigger"}, {"name": "WalkingSpeed", "type": "float"}],
  "states": [{"name": "Idle", "length": 1, "loop": true}]
})";

TEST(StartSceneContent, the_loading_screen_and_the_start_up_template_work_from_content) {
  std::ostringstream log;
  // The start-up component writes to std::clog; its output is held in the local stream until the
  // old buffer is put back at the end.
  std::streambuf* old = std::clog.rdbuf(log.rdbuf());
  engine::Engine e;
  RegisterAll(e);
  // An empty result means success, since what comes back is the error. The controller is loaded
  // before the scene whose Animator names it.
  ASSERT_FALSE(e.GetService<engine::AnimationService>().LoadControllerJson(kPorter, "porter.json").has_value());
  ASSERT_TRUE(engine::ContentLoader::ReadTemplateText(e, "Brasswick", kStartUp).Empty());
  // Content errors are handed back as the scene's load error, so a mistake in the JSON shows up in
  // the message of the load assertion below.
  e.scenes().AddScene({"Start", [](engine::Engine& en) -> std::optional<std::string> {
                         const auto errors = engine::ContentLoader::ReadSceneText(en, kStartScene, "Start.json");
                         if (!errors.Empty()) return errors.ToString();
                         return std::nullopt;
                       }});
  // Added after Start, so Start has index 0 and the empty scenes have 1 and 2; the saved
  // lastbuildindex of 2 therefore names the second empty scene.
  AddEmptyScenes(e, 2);
  e.store().SetInt("lastbuildindex", 2);
  AddDataManager(e, /*isDebug=*/true);
  ASSERT_NE(game::Brasswick::CreateAtStartUp(e), nullptr);
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(0)) << e.scenes().LastError();

  auto* loading = e.FindComponent<game::LoadingControl>();
  ASSERT_NE(loading, nullptr);
  // Tests the reference itself: a name or id that did not resolve would leave it empty.
  ASSERT_TRUE(loading->progressBar);
  auto* porter = e.FindComponent<game::PlayerLoading>();
  ASSERT_NE(porter, nullptr);
  ASSERT_TRUE(porter->animator);
  e.RunFrame(kFrame);
  // The content gives the image no type, so the loading screen has to make it a filled one for
  // fillAmount to have an effect.
  EXPECT_EQ(loading->progressBar->type, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(loading->progressBar->fillAmount, 0.0f);
  EXPECT_TRUE(porter->animator->IsTriggerSet("Holding"));
  EXPECT_FLOAT_EQ(porter->animator->GetFloat("WalkingSpeed"), 0.5f);
  EXPECT_EQ(e.GetService<engine::AdMediationService>().AppKey(), "k-123");
  EXPECT_TRUE(e.GetService<engine::SocialSdkService>().IsInitialized());

  // 60 frames are 1.2 s, enough for the loading screen to finish and move on to the saved scene.
  RunFrames(e, 60);
  EXPECT_EQ(e.scenes().ActiveSceneIndex(), 2);
  EXPECT_NE(e.registry().Get<game::Brasswick>(), nullptr);  // kept across the load
  std::clog.rdbuf(old);
}

}  // namespace
