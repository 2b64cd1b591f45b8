// The connectivity check: the paused game stays paused while the device is offline, and the
// panel closes within one 2 s real-time check once it is online again.
#include <gtest/gtest.h>

#include "frame/FrameScene.h"
#include "frame/GameManager.h"
#include "frame/NoInternetPanel.h"

using namespace frametest;
using engine::Reachability;

namespace {

// Sets up a level whose device is offline from the start and whose panel is wired to the game
// manager but still hidden. Each test opens the panel itself through ShowNoInternetPanel, then
// moves time on with RunFrame.
struct OfflineLevel {
  engine::Engine e;
  game::GameManager* gm = nullptr;
  game::NoInternetPanel* check = nullptr;

  OfflineLevel() {
    RegisterAll(e);
    AddEmptyScenes(e, 2);
    e.scenes().LoadSceneImmediately(1);
    // Set before the panel exists, so no check can see the real network state of the machine
    // running the tests.
    e.reachability().SetOverride(Reachability::Override::ForceUnreachable);
    engine::Engine::BuildScope scope(e);
    engine::GameObject& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    gm = &hub.AddComponent<game::GameManager>();
    engine::GameObject& panel = e.CreateObject("NoInternetPanel");
    // Switched off before its component is added, so the panel is not on show until the manager
    // opens it.
    panel.SetActive(false);
    check = &panel.AddComponent<game::NoInternetPanel>();
    gm->NoInternetCheckerPanel = &panel;
  }

  [[nodiscard]] bool Shown() const { return gm->NoInternetCheckerPanel->ActiveSelf(); }
  // Seconds of real time until the panel closes, or -1 when it is still shown after `limit`.
  double RunUntilClosed(double limit) {
    // Looks before each frame, so a panel that is already closed gives 0. The 1e-9 keeps rounding
    // in the summed frame times from dropping the last step.
    for (double t = 0.0; t <= limit + 1e-9; t += kFrame) {
      if (!Shown()) return t;
      e.RunFrame(kFrame);
    }
    // The loop's last frame runs after its last look, so a panel closed by that frame is only seen
    // here.
    return Shown() ? -1.0 : limit;
  }
};

TEST(NoInternetPanel, offline_the_panel_stays_and_the_game_stays_paused) {
  OfflineLevel w;
  w.e.RunFrame(kFrame);
  w.gm->ShowNoInternetPanel();
  const double scaledBefore = w.e.time().time;
  RunFrames(w.e, 500);  // 10 s
  EXPECT_TRUE(w.Shown());
  EXPECT_TRUE(w.check->isNoInternet);
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 0.0f);
  // A time scale of 0 must add nothing at all to scaled time, however many frames pass, hence the
  // comparison with the value taken before the wait.
  EXPECT_DOUBLE_EQ(w.e.time().time, scaledBefore);
}

TEST(NoInternetPanel, back_online_the_panel_closes_within_two_seconds_of_real_time_and_the_game_resumes) {
  // Going online at several moments between two checks: never more than one interval late.
  for (int offset = 0; offset < 100; offset += 13) {
    OfflineLevel w;
    w.e.RunFrame(kFrame);
    w.gm->ShowNoInternetPanel();
    RunFrames(w.e, 250 + offset);
    ASSERT_TRUE(w.Shown());
    w.e.reachability().SetOverride(Reachability::Override::ForceReachable);
    const double closedAfter = w.RunUntilClosed(3.0);
    EXPECT_GE(closedAfter, 0.0) << "offset " << offset;
    // Time moves in whole frames, so a check can come up to one frame after its interval has
    // passed.
    EXPECT_LE(closedAfter, game::NoInternetPanel::kCheckInterval + kFrame) << "offset " << offset;
    EXPECT_FALSE(w.check->isNoInternet);
    EXPECT_FLOAT_EQ(w.e.time().timeScale, 1.0f);
    EXPECT_FALSE(w.gm->isCheckingInternet);
  }
}

TEST(NoInternetPanel, online_when_shown_closes_at_once_and_a_later_showing_checks_again) {
  OfflineLevel w;
  w.e.reachability().SetOverride(Reachability::Override::ForceReachable);
  w.e.RunFrame(kFrame);
  w.gm->ShowNoInternetPanel();
  // No frame has run since the call, so the first check must happen inside the showing itself and
  // not one interval later.
  EXPECT_FALSE(w.Shown());
  EXPECT_FLOAT_EQ(w.e.time().timeScale, 1.0f);

  w.e.reachability().SetOverride(Reachability::Override::ForceUnreachable);
  w.gm->ShowNoInternetPanel();
  EXPECT_TRUE(w.Shown());
  // 200 frames are 4 s, long enough for repeated checks that must each find the device still
  // offline.
  RunFrames(w.e, 200);
  EXPECT_TRUE(w.Shown());
  w.e.reachability().SetOverride(Reachability::Override::ForceReachable);
  EXPECT_GE(w.RunUntilClosed(3.0), 0.0);
}

TEST(NoInternetPanel, without_a_game_manager_it_still_notices_the_network_and_stops_checking) {
  engine::Engine e;
  RegisterAll(e);
  game::NoInternetPanel* check = nullptr;
  {
    engine::Engine::BuildScope scope(e);
    // This panel is active from the start and nothing opens it, so it has to begin checking
    // without ShowNoInternetPanel.
    check = &e.CreateObject("NoInternetPanel").AddComponent<game::NoInternetPanel>();
  }
  e.reachability().SetOverride(Reachability::Override::ForceReachable);
  RunFrames(e, 200);
  EXPECT_FALSE(check->isNoInternet);
}

}  // namespace
