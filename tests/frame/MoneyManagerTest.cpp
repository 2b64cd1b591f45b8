/*
 * Checks the money counter: how amounts change, how the label follows them, and how coin icons fly
 * to the counter. The same amount lives in the component, the game data and the store, and these
 * three must agree after every change, while the label may lag during a count. MoneyScene saves an
 * amount, builds the game data from it and wires up the label, icon and camera. The tests run one
 * frame first, because that is when the counter takes over the amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/present/Camera.h"
#include "engine/present/Canvas.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/Text.h"
#include "frame/FrameScene.h"
#include "frame/MoneyManager.h"

using namespace frametest;
using game::DataManager;
using game::MoneyManager;

namespace {

// A level's counter: the game-manager object with the money counter, a screen canvas
// holding the amount label and the coin icon, and a camera looking down +Z at the origin.
struct MoneyScene {
  engine::Engine e;
  DataManager* data = nullptr;
  MoneyManager* money = nullptr;
  engine::Text* label = nullptr;
  engine::Image* icon = nullptr;

  explicit MoneyScene(int savedMoney) {
    RegisterAll(e);
    AddEmptyScenes(e, 2);
    // Must precede AddDataManager, which takes the saved amount as it is created.
    e.store().SetInt("currentMoney", savedMoney);
    data = &AddDataManager(e, /*isDebug=*/true);
    engine::Engine::BuildScope scope(e);
    engine::GameObject& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    money = &hub.AddComponent<MoneyManager>();
    engine::GameObject& canvas = e.CreateObject("Canvas", &hub.transform());
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& text = e.CreateObject("MoneyText", &canvas.transform());
    text.AddComponent<engine::InterfaceRect>();
    label = &text.AddComponent<engine::Text>();
    engine::GameObject& coin = e.CreateObject("Coin", &canvas.transform());
    auto& rect = coin.AddComponent<engine::InterfaceRect>();
    // Both anchors sit at the top-right corner, so the offset below is measured from there. The
    // flight test works out its target from these numbers.
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.anchoredPosition = {-100.0f, -100.0f};
    rect.sizeDelta = {64.0f, 64.0f};
    icon = &coin.AddComponent<engine::Image>();
    money->moneyText = label;
    money->moneyImage = icon;
    engine::GameObject& cam = e.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cam.AddComponent<engine::Camera>();
  }

  // Reads the label and not the amount, since the two differ while a count runs. std::stoi throws
  // if the text is not a number, so call it only after the first frame has filled the label.
  [[nodiscard]] int Shown() const { return std::stoi(label->text); }
  // Leaves the label out on purpose, so it can also be used in the middle of a count.
  void ExpectInStep(int amount) {
    EXPECT_EQ(money->currentMoney, amount);
    EXPECT_EQ(data->currentMoney, amount);
    EXPECT_EQ(e.store().GetInt("currentMoney", -1), amount);
  }
};

TEST(MoneyManager, copies_the_game_datas_money_when_the_scene_starts) {
  MoneyScene s(250);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.money->currentMoney, 250);
  EXPECT_EQ(s.label->text, "250");
}

TEST(MoneyManager, add_and_reduce_show_at_once_and_keep_game_data_and_store_in_step) {
  MoneyScene s(100);
  s.e.RunFrame(kFrame);
  s.money->AddMoney(25);
  EXPECT_EQ(s.label->text, "125");
  s.ExpectInStep(125);
  s.money->ReduceMoney(200);  // spending is not refused: callers check first
  EXPECT_EQ(s.label->text, "-75");
  s.ExpectInStep(-75);
}

// Money near the int limit holds there: never a wrapped negative amount shown or saved.
TEST(MoneyManager, money_near_the_int_limit_holds_at_the_limit_on_every_kind_of_change) {
  constexpr int kMost = 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int, so the least value can't be
  // written as a negated literal.
  constexpr int kLeast = -2147483647 - 1;
  struct Change {
    const char* what;
    int saved;
    void (*apply)(MoneyManager&);
    int expected;
  };
  // Each row crosses or touches a limit. From the top minus 17, adding 17 lands exactly on it and
  // adding 100 is held there. Spending the least int from 5 would give 2147483653, and negating
  // that int first would already overflow, so the sum needs a wider type. Spending 10 from the
  // bottom plus 3 would end 7 too low.
  const Change kChanges[] = {
      {"an addition past the top", kMost - 17, [](MoneyManager& m) { m.AddMoney(100); }, kMost},
      {"an addition to exactly the top", kMost - 17, [](MoneyManager& m) { m.AddMoney(17); }, kMost},
      {"a counted addition past the top", kMost - 17, [](MoneyManager& m) { m.AddMoneyWithCount(1000); }, kMost},
      {"the largest addition twice", 0, [](MoneyManager& m) { m.AddMoney(kMost); m.AddMoney(kMost); }, kMost},
      {"spending the least int", 5, [](MoneyManager& m) { m.ReduceMoney(kLeast); }, kMost},
      {"spending past the bottom", kLeast + 3, [](MoneyManager& m) { m.ReduceMoney(10); }, kLeast},
  };
  for (const Change& c : kChanges) {
    MoneyScene s(c.saved);
    s.e.RunFrame(kFrame);
    c.apply(*s.money);
    RunFrames(s.e, 150);  // any count runs to its end
    EXPECT_EQ(s.money->currentMoney, c.expected) << c.what;
    EXPECT_EQ(s.data->currentMoney, c.expected) << c.what;
    EXPECT_EQ(s.e.store().GetInt("currentMoney", 0), c.expected) << c.what;
    EXPECT_EQ(s.label->text, std::to_string(c.expected)) << c.what;
  }
}

TEST(MoneyManager, a_counted_addition_counts_the_display_up_in_whole_numbers_within_a_second) {
  MoneyScene s(100);
  s.e.RunFrame(kFrame);
  s.money->AddMoneyWithCount(50);
  // The real amount is 150 at once; only the display counts up. Leaving the scene in mid-count
  // therefore loses no money.
  s.ExpectInStep(150);
  std::vector<int> shown;
  for (int i = 0; i < 50; ++i) {  // one second
    s.e.RunFrame(kFrame);
    shown.push_back(s.Shown());
  }
  EXPECT_GT(shown.front(), 100);
  EXPECT_LT(shown.front(), 150);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_EQ(shown.back(), 150);
  // Runs on past the end to show that the display does not overshoot 150 and that the count really
  // stops.
  RunFrames(s.e, 60);
  EXPECT_EQ(s.label->text, "150");
  EXPECT_FALSE(s.money->IsCounting());
}

// The steps are 100 + 50 = 150, then 150 + 30 = 180. The second count starts at 180 - 30 = 150, so
// the label jumps over whatever the first count had left to show.
TEST(MoneyManager, a_second_counted_addition_replaces_the_running_count) {
  MoneyScene s(100);
  s.e.RunFrame(kFrame);
  s.money->AddMoneyWithCount(50);
  RunFrames(s.e, 10);
  EXPECT_LT(s.Shown(), 150);
  s.money->AddMoneyWithCount(30);
  s.e.RunFrame(kFrame);
  // The new count starts from (money after both - second amount), above what was shown.
  EXPECT_GE(s.Shown(), 150);
  EXPECT_LT(s.Shown(), 180);
  RunFrames(s.e, 60);
  EXPECT_EQ(s.label->text, "180");
  s.ExpectInStep(180);
}

TEST(MoneyManager, coins_fly_into_the_counter_and_each_adds_one) {
  for (bool smoothly : {false, true}) {
    MoneyScene s(10);
    s.e.RunFrame(kFrame);
    const std::size_t before = s.e.ObjectCount();
    s.money->AddUIMoneyAt({1.0f, 2.0f, 0.0f}, smoothly);
    s.money->AddUIMoneyAt({-1.0f, 0.0f, 0.0f}, smoothly);
    EXPECT_EQ(s.e.ObjectCount(), before + 2) << "a coin copy per call";
    // 20 frames are 0.4 s, too soon for a landing. The coin pays when it arrives, not when it is
    // launched, so the amount is still 10.
    RunFrames(s.e, 20);
    EXPECT_EQ(s.money->currentMoney, 10) << "still flying";
    RunFrames(s.e, 150);
    s.ExpectInStep(12);
    EXPECT_EQ(s.label->text, "12");
    EXPECT_EQ(s.e.ObjectCount(), before) << "coins are gone once they land";
  }
}

TEST(MoneyManager, a_coin_in_flight_when_a_count_starts_still_lands_and_shows) {
  MoneyScene s(100);
  s.e.RunFrame(kFrame);
  s.money->AddUIMoneyAt({0.0f, 0.0f, 0.0f}, false);
  s.money->AddMoneyWithCount(50);
  RunFrames(s.e, 200);
  // 100 + 50 from the count + 1 from the coin. The count must neither cancel the coin nor leave
  // the label at its own target of 150.
  s.ExpectInStep(151);
  EXPECT_EQ(s.label->text, "151");
}

TEST(MoneyManager, a_coin_ends_its_flight_on_the_counter_icon) {
  for (bool smoothly : {false, true}) {
    MoneyScene s(0);
    s.e.RunFrame(kFrame);
    s.money->AddUIMoneyAt({3.0f, -2.0f, 0.0f}, smoothly);
    engine::Transform& canvas = *s.icon->transform().Parent();
    // The new copy is expected as the canvas's last child, and the assertion below rules out
    // having picked the icon itself. The handle empties when the coin is destroyed, which ends the
    // loop.
    engine::Handle<engine::GameObject> coin = &canvas.GetChild(canvas.ChildCount() - 1).gameObject();
    ASSERT_NE(coin.Get(), &s.icon->gameObject());
    const engine::Vec2 startAt = coin->GetComponent<engine::InterfaceRect>()->anchoredPosition;
    engine::Vec2 last = startAt;
    for (int i = 0; i < 200 && coin; ++i) {
      // Read before the frame runs, so `last` holds the position just before the coin is removed.
      last = coin->GetComponent<engine::InterfaceRect>()->anchoredPosition;
      s.e.RunFrame(kFrame);
    }
    // The icon sits 100 units in from the top-right corner of a 1080 x 1920 canvas.
    EXPECT_NEAR(last.x, 440.0f, 1.0f) << (smoothly ? "drift" : "burst");
    // Measured from the canvas centre: 1080 / 2 - 100 = 440 across and 1920 / 2 - 100 = 860 up.
    EXPECT_NEAR(last.y, 860.0f, 1.0f) << (smoothly ? "drift" : "burst");
    // Makes sure that the coin travelled, since one created on the icon would pass the two checks
    // above.
    EXPECT_GT(glm::length(startAt - last), 100.0f);
  }
}

TEST(MoneyManager, coins_without_a_camera_or_canvas_do_nothing) {
  MoneyScene s(5);
  s.e.RunFrame(kFrame);
  s.e.Destroy(*s.e.FindByName("Camera"));
  // Lets the camera's removal finish before objects are counted, so that it can't blur the
  // comparison.
  s.e.RunFrame(kFrame);
  const std::size_t before = s.e.ObjectCount();
  s.money->AddUIMoneyAt({0.0f, 0.0f, 0.0f}, true);
  RunFrames(s.e, 100);
  EXPECT_EQ(s.e.ObjectCount(), before);
  EXPECT_EQ(s.money->currentMoney, 5);
}

}  // namespace
