// The start-up component: made from the content's template when the app loads, one instance
// across scene loads, and the SDKs it brings up.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "engine/present/DeviceService.h"
#include "frame/Brasswick.h"
#include "frame/FrameScene.h"

using namespace frametest;
using game::Brasswick;

namespace {

// Collects what is written to std::clog while it lives.
class LogCapture {
 public:
  LogCapture() : old_(std::clog.rdbuf(text_.rdbuf())) {}
  // Runs before text_ is destroyed, so std::clog never points at a buffer that is gone.
  ~LogCapture() { std::clog.rdbuf(old_); }
  // A copy would put the old buffer back a second time, possibly while another capture is still
  // running.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  [[nodiscard]] std::string Text() const { return text_.str(); }

 private:
  // Must stay declared before old_: members are built in this order, and setting old_ already uses
  // the buffer of text_.
  std::ostringstream text_;
  std::streambuf* old_;
};

// An engine with three empty scenes and, if asked, the start-up template. It only prepares the
// template; each test calls CreateAtStartUp itself, so it can look at the state before and after
// the copy is made.
struct StartUp {
  engine::Engine e;
  explicit StartUp(bool withTemplate, bool social = false) {
    RegisterAll(e);
    AddEmptyScenes(e, 3);
    if (withTemplate) {
      auto& sdk = e.CreateTemplate(std::string(Brasswick::kTemplateName)).AddComponent<Brasswick>();
      sdk.appKey = "test-key";
      sdk.initSocialSdk = social;
    }
  }
  [[nodiscard]] engine::AdMediationService& Ads() { return e.GetService<engine::AdMediationService>(); }
  [[nodiscard]] engine::SocialSdkService& Social() { return e.GetService<engine::SocialSdkService>(); }
};

TEST(Brasswick, without_its_template_in_the_content_nothing_is_made) {
  StartUp s(false);
  EXPECT_EQ(Brasswick::CreateAtStartUp(s.e), nullptr);
  EXPECT_EQ(s.e.registry().Get<game::Brasswick>(), nullptr);
  s.e.RunFrame(kFrame);
  // The ad service starts uninitialised and only the component brings it up, so this shows that no
  // copy was made unnoticed.
  EXPECT_FALSE(s.Ads().IsInitialized());
}

TEST(Brasswick, the_first_copy_is_the_instance_brings_up_ads_once_and_survives_scene_loads) {
  LogCapture log;
  StartUp s(true);
  Brasswick* made = Brasswick::CreateAtStartUp(s.e);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(s.e.registry().Get<game::Brasswick>(), made);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.Ads().InitializeCalls(), 1);
  EXPECT_EQ(s.Ads().AppKey(), "test-key");
  EXPECT_FALSE(s.Social().IsInitialized());
  EXPECT_NE(log.Text().find(Brasswick::kAdsReady), std::string::npos);

  // Two loads in a row, each followed by a frame, so a copy that was lost or started again would
  // show as a changed registry entry or a second Initialize call.
  s.e.scenes().LoadSceneImmediately(1);
  s.e.RunFrame(kFrame);
  s.e.scenes().LoadSceneImmediately(2);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.e.registry().Get<game::Brasswick>(), made);
  EXPECT_EQ(s.Ads().InitializeCalls(), 1);
}

TEST(Brasswick, a_second_copy_says_so_and_destroys_itself_at_once) {
  LogCapture log;
  StartUp s(true);
  Brasswick* first = Brasswick::CreateAtStartUp(s.e);
  s.e.RunFrame(kFrame);
  // A handle and not a raw pointer, because this copy destroys itself; the handle turns null once
  // the object is gone, where a pointer would dangle.
  engine::Handle<Brasswick> second = Brasswick::CreateAtStartUp(s.e);
  // Read before the next frame, so the message must be written while the copy is being made.
  EXPECT_NE(log.Text().find(Brasswick::kAlreadyExists), std::string::npos);
  s.e.RunFrame(kFrame);
  EXPECT_TRUE(second.IsNull());
  EXPECT_EQ(s.e.registry().Get<game::Brasswick>(), first);
  // Still 1: the second copy has to give up before it reaches the ad SDK.
  EXPECT_EQ(s.Ads().InitializeCalls(), 1);
}

TEST(Brasswick, the_social_flag_initialises_the_social_sdk_or_reports_the_app_activated) {
  // The text is not checked here; the capture only keeps the component's messages out of the test
  // output.
  LogCapture log;
  {
    StartUp s(true, /*social=*/true);
    ASSERT_NE(Brasswick::CreateAtStartUp(s.e), nullptr);
    s.e.RunFrame(kFrame);
    EXPECT_EQ(s.Social().InitializeCalls(), 1);
    EXPECT_EQ(s.Social().ActivateAppCalls(), 0);
  }
  {
    StartUp s(true, /*social=*/true);
    s.Social().Initialize();  // already up, as after a return to the app
    ASSERT_NE(Brasswick::CreateAtStartUp(s.e), nullptr);
    s.e.RunFrame(kFrame);
    // The single call is the test's own from above. Finding the SDK already up, the component must
    // not initialise it again but report the app activated.
    EXPECT_EQ(s.Social().InitializeCalls(), 1);
    EXPECT_EQ(s.Social().ActivateAppCalls(), 1);
  }
}

}  // namespace
