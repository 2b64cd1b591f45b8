// MoneyManager: the level's money counter, on the game manager's object. It adds and spends
// money, keeps the game data (DataManager::currentMoney) and the saved "currentMoney" in step
// with its own amount after every change, counts the display up when a larger sum arrives,
// and flies coin icons from a world position into the counter, each adding 1 on arrival.
//
// A new counted addition replaces a count still running; coin flights always finish. There
// is no lower bound: callers check that the player can afford what they spend. The amount
// holds at the int limits instead of wrapping round.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Image.h"
#include "engine/present/Text.h"

namespace game {

class MoneyManager : public engine::Component {
  HAYSTACK_COMPONENT(MoneyManager)

 public:
  engine::Handle<engine::Text> moneyText;
  // The coin icon: also the template of every flying coin and where they fly to.
  engine::Handle<engine::Image> moneyImage;
  int currentMoney = 0;
  int currentLevel = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("moneyText", &MoneyManager::moneyText);
    b.Field("moneyImage", &MoneyManager::moneyImage);
    b.Field("currentMoney", &MoneyManager::currentMoney, engine::NotNegative());
    b.Field("currentLevel", &MoneyManager::currentLevel);
    b.Operation("AddMoney", &MoneyManager::AddMoney);
  }

  void OnStart() override;
  // Takes the money and level from the game data (at scene start and after a wipe).
  void CopyFromGameData();

  void AddMoney(int amount);
  void AddMoneyWithCount(int amount);
  void ReduceMoney(int amount);
  void AddUIMoneyAt(engine::Vec3 position, bool smoothly);
  // Coins flying from a world position for money already added: a show only, so leaving
  // before they land loses nothing. At most kMostShownCoins fly.
  void ShowPaidCoinsAt(engine::Vec3 position, int coins);
  static constexpr int kMostShownCoins = 30;

  // True while the display is still counting towards the last counted addition.
  [[nodiscard]] bool IsCounting() const { return IsRunning(counting_); }

 private:
  engine::Routine Counting(int diff);
  void CoinEffect(engine::Vec3 position, bool smoothly, int amount = 1);
  engine::Routine MoveGem(float time, engine::Handle<engine::GameObject> coin, int amount);
  engine::Routine MoveGemSmoothly(float time, engine::Handle<engine::GameObject> coin, int amount);
  struct FlightShape;
  engine::Routine Flight(const FlightShape& shape, float time, engine::Handle<engine::GameObject> coin,
                         int amount);

  void ShowAmount(int amount);
  void KeepGameDataInStep(bool saveAll);
  // The coin icon's position, in the coins' frame (canvas units from the canvas centre).
  [[nodiscard]] engine::Vec2 IconPosition() const;

  engine::RoutineHandle counting_;
  engine::Handle<engine::GameObject> coinCanvas_;
};

}  // namespace game
