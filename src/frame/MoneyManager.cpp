/*
 * Every change lands in currentMoney first, then goes out to the text and, through
 * KeepGameDataInStep, to the game data and the store. A flying coin is a clone of the icon, placed
 * at the projected world position and moved by Flight in canvas units. A coin that carries an
 * amount pays it through AddMoney at the end of its flight, so that money does not count before
 * then. Counting only paints the text: the sum it counts up to has already been added and saved.
 */
#include "frame/MoneyManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "engine/present/Camera.h"
#include "engine/present/Canvas.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/InterfaceService.h"
#include "frame/DataManager.h"

namespace game {

// The two coin flights differ only in these numbers: a burst pops up and scatters, a drift
// sinks slowly before homing in.
struct MoneyManager::FlightShape {
  float aMin, aMax;  // vertical scatter draw
  float aSign;       // -1: a positive draw scatters down
  float bMin, bMax;  // horizontal scatter draw
  // Seconds, drawn once per coin. Flight divides by the draws of this pair and the next, so both
  // must stay above zero.
  float scatterMin, scatterMax;
  // Not the length of the homing, which is kHomingSeconds, but the time until the pull is total: a
  // draw of 0.5 has the coin on the icon from half a second on.
  float homeMin, homeMax;
  bool showFirst;
  bool pauseAfterScatter;
  bool hideAtEnd;
};

namespace {

constexpr float kHomingSeconds = 1.0f;

engine::InterfaceRect* RectOf(const engine::GameObject& object) {
  return object.GetComponent<engine::InterfaceRect>();
}

}  // namespace

void MoneyManager::OnStart() { CopyFromGameData(); }

// Without game data the component keeps its own amount and level, and shows that amount.
void MoneyManager::CopyFromGameData() {
  if (const DataManager* data = engine().registry().Get<DataManager>()) {
    currentMoney = data->currentMoney;
    currentLevel = data->currentLevel;
  }
  ShowAmount(currentMoney);
}

void MoneyManager::ShowAmount(int amount) {
  if (engine::Text* text = moneyText.Get()) text->text = std::to_string(amount);
}

void MoneyManager::KeepGameDataInStep(bool saveAll) {
  engine::SaveStore& store = engine().store();
  DataManager* data = engine().registry().Get<DataManager>();
  // The game data takes the amount before Save runs, so the save works from the new one.
  if (data != nullptr) data->currentMoney = currentMoney;
  if (saveAll && data != nullptr) {
    data->Save();
    return;
  }
  // Without the game data there is no Save; the amount still has to survive.
  store.SetInt(saved::kCurrentMoney, currentMoney);
}

// Runs for each paying coin that lands, so it writes the one key and not the whole save.
void MoneyManager::AddMoney(int amount) {
  currentMoney = engine::AddSaturated(currentMoney, amount);
  ShowAmount(currentMoney);
  KeepGameDataInStep(false);
}

void MoneyManager::AddMoneyWithCount(int amount) {
  const int before = currentMoney;
  currentMoney = engine::AddSaturated(currentMoney, amount);
  // Near the limit the two differ: 2147483640 plus 100 stops at 2147483647, and the count shows 7.
  amount = currentMoney - before;  // what the count shows: only what was really added
  KeepGameDataInStep(true);
  // Two counts running together would both write the text each frame.
  StopCoroutine(counting_);
  counting_ = StartCoroutine(Counting(amount));
}

// A count still running is left alone; it sees the spending as a negative `since` and shows it at
// once.
void MoneyManager::ReduceMoney(int amount) {
  currentMoney = engine::SubtractSaturated(currentMoney, amount);
  KeepGameDataInStep(true);
  ShowAmount(currentMoney);
}

engine::Routine MoneyManager::Counting(int diff) {
  // The amount already includes diff, so the start is found by going back: 150 after adding 50
  // counts from 100 and shows 125 at half a second. A coin landing then makes it 126. Doubles keep
  // the subtraction from overflowing.
  const double start = static_cast<double>(currentMoney) - diff;
  const double target = currentMoney;
  const int amountAtStart = currentMoney;
  float elapsed = 0.0f;
  while (true) {
    elapsed += time().deltaTime;
    const double t = std::clamp(static_cast<double>(elapsed), 0.0, 1.0);
    // Coins landing (or money spent) while the count runs show on top of it instead of
    // being painted over until the next change.
    const long long since = static_cast<long long>(currentMoney) - amountAtStart;
    ShowAmount(engine::Saturate(static_cast<long long>(start + (target - start) * t) + since));
    co_await engine::WaitForEndOfFrame();
    // The figure reaches its target after one second; the sequence, and with it IsCounting, holds
    // until two have passed.
    if (elapsed > 2.0f) break;
  }
  ShowAmount(currentMoney);
}

void MoneyManager::AddUIMoneyAt(engine::Vec3 position, bool smoothly) { CoinEffect(position, smoothly); }

void MoneyManager::ShowPaidCoinsAt(engine::Vec3 position, int coins) {
  // An amount of 0 marks a coin that pays nothing on landing. A count of zero or less flies none.
  for (int i = 0; i < std::min(coins, kMostShownCoins); ++i) CoinEffect(position, false, 0);
}

void MoneyManager::CoinEffect(engine::Vec3 position, bool smoothly, int amount) {
  engine::Image* icon = moneyImage.Get();
  auto* canvas = gameObject().GetComponentInChildren<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (icon == nullptr || canvas == nullptr || camera == nullptr) return;

  const engine::Vec3 v = camera->WorldToViewportPoint(position);
  const engine::Vec2 size = canvas->Size();
  engine::GameObject& coin = engine().Instantiate(icon->gameObject(), &canvas->transform());
  // Set before the flight starts, because Flight takes its pixel scale from this canvas and
  // IconPosition its frame.
  coinCanvas_ = &canvas->gameObject();
  engine::InterfaceRect* rect = RectOf(coin);
  if (rect == nullptr) rect = &coin.AddComponent<engine::InterfaceRect>();
  // Centred anchors make the anchored position the coin's offset from the canvas centre,
  // the frame every coin position below is in.
  const engine::Vec2 iconSize = RectOf(icon->gameObject()) ? RectOf(icon->gameObject())->Size() : rect->Size();
  rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vec2(0.5f);
  rect->sizeDelta = iconSize;
  // A viewport x of 0.75 on a canvas 800 units wide gives 600 - 400 = 200, right of the centre.
  rect->anchoredPosition = {v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f};
  StartCoroutine(smoothly ? MoveGemSmoothly(0.0f, &coin, amount) : MoveGem(0.0f, &coin, amount));
}

engine::Routine MoneyManager::MoveGem(float time, engine::Handle<engine::GameObject> coin, int amount) {
  // The shape has to be static: Flight keeps a reference to it across frames, long after this
  // function has returned. The same holds for kDrift.
  static constexpr FlightShape kBurst{-50.0f, 50.0f, -1.0f, -100.0f, 100.0f, 0.2f, 0.4f, 0.5f, 1.0f,
                                      true,   true,  true};
  return Flight(kBurst, time, std::move(coin), amount);
}

engine::Routine MoneyManager::MoveGemSmoothly(float time, engine::Handle<engine::GameObject> coin, int amount) {
  static constexpr FlightShape kDrift{-30.0f, -20.0f, 1.0f, -30.0f, 30.0f, 0.4f, 0.6f, 0.8f, 1.2f,
                                      false,  false,  false};
  return Flight(kDrift, time, std::move(coin), amount);
}

// Falls back to the canvas centre when the icon, the canvas or the rect is gone, so a coin in
// flight still has somewhere to go.
engine::Vec2 MoneyManager::IconPosition() const {
  const engine::Image* icon = moneyImage.Get();
  const engine::GameObject* canvasObject = coinCanvas_.Get();
  if (icon == nullptr || canvasObject == nullptr) return engine::Vec2(0.0f);
  const auto* canvas = canvasObject->GetComponent<engine::Canvas>();
  const engine::InterfaceRect* rect = RectOf(icon->gameObject());
  if (canvas == nullptr || rect == nullptr) return engine::Vec2(0.0f);
  return rect->CanvasRect().Center() - canvas->Size() * 0.5f;
}

engine::Routine MoneyManager::Flight(const FlightShape& shape, float time,
                                     engine::Handle<engine::GameObject> coin, int amount) {
  // The handle is looked up on each call because the coin can be destroyed between frames. The
  // flight then runs on without it and still pays its amount.
  const auto place = [&](engine::Vec2 p) {
    if (engine::GameObject* c = coin.Get()) {
      if (engine::InterfaceRect* rect = RectOf(*c)) rect->anchoredPosition = p;
    }
  };
  engine::GameObject* c = coin.Get();
  if (c == nullptr) co_return;
  if (shape.showFirst) c->SetActive(true);

  // Scatter distances are in screen pixels; the coin moves in canvas units.
  const engine::Vec2 screen = engine().GetService<engine::InterfaceService>().ScreenSize();
  float pixelScale = 1.0f;
  if (const engine::GameObject* canvasObject = coinCanvas_.Get()) {
    if (const auto* canvas = canvasObject->GetComponent<engine::Canvas>()) pixelScale = canvas->PixelScale();
  }
  // The division is a whole-number one: a screen 1080 pixels wide gives 5, and at a pixel scale of
  // 2 k is 2.5. Below 200 pixels k is 0 and the coin does not scatter.
  const float k = static_cast<float>(static_cast<int>(screen.x) / 200) / std::max(pixelScale, 1e-6f);

  engine::Random& random = engine().random();
  engine::Vec2 p = RectOf(*c) ? RectOf(*c)->anchoredPosition : engine::Vec2(0.0f);
  const float a = random.Range(shape.aMin, shape.aMax);
  const float b = random.Range(shape.bMin, shape.bMax);
  const engine::Vec2 scatter = p + engine::Vec2(b * k, shape.aSign * a * k);
  const float f = random.Range(shape.scatterMin, shape.scatterMax);

  float elapsed = time;
  while (true) {
    elapsed += this->time().smoothDeltaTime;
    // Each frame covers a growing share of the distance left, and the whole of it once elapsed
    // reaches f.
    p += (scatter - p) * std::clamp(elapsed / f, 0.0f, 1.0f);
    place(p);
    co_await engine::NextFrame();
    if (elapsed > f) break;
  }
  p = scatter;
  place(p);
  // Starting from zero again lets the homing pull build up gently.
  elapsed = 0.0f;
  if (shape.pauseAfterScatter) co_await engine::WaitForSeconds(0.1);

  const float h = random.Range(shape.homeMin, shape.homeMax);
  do {
    elapsed += this->time().deltaTime;
    // The target is read anew each frame, so the coin follows an icon that moves. At 0.25 s with h
    // at 0.5 it covers half the remaining way in that frame.
    p += (IconPosition() - p) * std::clamp(elapsed / h, 0.0f, 1.0f);
    place(p);
    co_await engine::NextFrame();
  } while (elapsed <= kHomingSeconds);

  if (engine::GameObject* done = coin.Get()) {
    if (shape.hideAtEnd) done->SetActive(false);
    engine().Destroy(*done);
  }
  // Calling AddMoney with 0 would paint over a running count and write the store for no change.
  if (amount != 0) AddMoney(amount);
}

}  // namespace game
