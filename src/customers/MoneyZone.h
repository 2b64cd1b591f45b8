// MoneyZone: the patch of floor where a sale's money shows as a pile of bills. The value
// (`targetAmount`, `numOfMoney`) is kept apart from the bills (`moneys`): a sale adds its
// whole value but only a number of bills that shrinks as the pile grows, and no bills at all
// once the value passes `capacity`. When the player steps on, the whole value goes to the
// money counter on the game manager's object and every bill pops up and flies to the player.
//
// Counters, tables, shelves and trucks pay in through AddMoney; selling points that do not
// stack money throw a loose pile with ShowMoney, which nobody collects by walking on it.
// `onCollected` calls operations by name each time the player collects the zone (a truck's
// gift crate learns that its money is gone through it).
#pragma once

#include <string_view>
#include <vector>

#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/ButtonBinding.h"

namespace game {

class CollectedResources;

class MoneyZone : public engine::Component {
  HAYSTACK_COMPONENT(MoneyZone)

 public:
  engine::Handle<engine::GameObject> moneyObj;
  engine::Handle<engine::GameObject> moneyObjInGame;
  engine::Handle<engine::GameObject> coinObj;
  int numOfMoney = 0;
  int targetAmount = 0;
  std::vector<engine::Handle<engine::GameObject>> moneys;
  std::vector<engine::Handle<engine::GameObject>> FlyingMoneys;
  int capacity = 60;
  float hor_margin = 0.65f;
  float ver_margin = 0.65f;
  bool isAccumalate = false;
  bool isKFCTable = false;
  bool isCashier = false;
  bool InGame = false;
  bool isInCreative = false;
  bool isCoins = false;
  bool isNotSeenAble = false;
  bool isAddtoBack = false;
  engine::Handle<CollectedResources> backResources;
  bool isCollecting = false;
  bool isMax = false;
  engine::Handle<engine::GameObject> MaxWord;
  engine::Handle<engine::GameObject> winEffect;
  int initalAmount = 0;
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> gameManager;
  // Kept for the content; the zone's own flow does not read them.
  float flyingSpeed = 10.0f;
  float interval = 0.05f;
  float objectMoveSpeed = 20.0f;
  float collectSpeedAdj = 1.0f;
  float collectSpeedMargin = 0.96f;
  bool TutorialCheck = false;
  int currentAmount = 0;
  std::vector<engine::ButtonBinding> onCollected;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerStays(engine::GameObject& other);
  void SomethingLeft();

  void AddMoney(int amount, bool withDelay);
  void SetInitalAmount(int amount) { AddMoney(amount, true); }
  [[nodiscard]] engine::Vec3 GetPosition(int order) const;
  void CollectMoney();
  void ShowMoney();
  void ActiveMoney();
  void Full();
  void UnFull();
  void Add1dollar();
  // Adds a call to `onCollected` unless the same one is already there.
  void AddCollectedCall(engine::GameObject& target, std::string_view component, std::string_view operation);

  engine::Routine FlyMoneyCoro(engine::Handle<engine::GameObject> money);
  engine::Routine MoneyCoro(int delayTime, engine::Handle<engine::GameObject> money);

  // Bills made per sale: the pile thins out as it grows.
  [[nodiscard]] static int BillDivisor(int billsLying);

 private:
  [[nodiscard]] engine::GameObject* FindPlayer();
  [[nodiscard]] engine::GameObject* FindGameManager();
  void SetBoxColliderEnabled(bool on);
  void Fly(const engine::Handle<engine::GameObject>& bill);
  void TellCollected();

  // A bill's sequence: its appearance delay or its flight to the player.
  struct BillMove {
    engine::Handle<engine::GameObject> bill;
    engine::RoutineHandle routine;
  };
  std::vector<BillMove> appearing_;
  std::vector<BillMove> flights_;
  // Forgets the moves that have ended or whose bill is gone.
  void DropFinished(std::vector<BillMove>& moves) const;
};

template <class B>
void MoneyZone::Reflect(B& b) {
  b.Field("moneyObj", &MoneyZone::moneyObj);
  b.Field("moneyObjInGame", &MoneyZone::moneyObjInGame);
  b.Field("coinObj", &MoneyZone::coinObj);
  b.Field("numOfMoney", &MoneyZone::numOfMoney, engine::NotNegative());
  b.Field("targetAmount", &MoneyZone::targetAmount, engine::NotNegative());
  b.Field("moneys", &MoneyZone::moneys);
  b.Field("FlyingMoneys", &MoneyZone::FlyingMoneys);
  b.Field("capacity", &MoneyZone::capacity, engine::Count(kMostItems));
  b.Field("hor_margin", &MoneyZone::hor_margin);
  b.Field("ver_margin", &MoneyZone::ver_margin);
  b.Field("isAccumalate", &MoneyZone::isAccumalate);
  b.Field("isKFCTable", &MoneyZone::isKFCTable);
  b.Field("isCashier", &MoneyZone::isCashier);
  b.Field("InGame", &MoneyZone::InGame);
  b.Field("isInCreative", &MoneyZone::isInCreative);
  b.Field("isCoins", &MoneyZone::isCoins);
  b.Field("isNotSeenAble", &MoneyZone::isNotSeenAble);
  b.Field("isAddtoBack", &MoneyZone::isAddtoBack);
  b.Field("backResources", &MoneyZone::backResources);
  b.Field("isCollecting", &MoneyZone::isCollecting);
  b.Field("isMax", &MoneyZone::isMax);
  b.Field("MaxWord", &MoneyZone::MaxWord);
  b.Field("winEffect", &MoneyZone::winEffect);
  b.Field("initalAmount", &MoneyZone::initalAmount, engine::NotNegative());
  b.Field("player", &MoneyZone::player);
  b.Field("gameManager", &MoneyZone::gameManager);
  b.Field("flyingSpeed", &MoneyZone::flyingSpeed);
  b.Field("interval", &MoneyZone::interval);
  b.Field("objectMoveSpeed", &MoneyZone::objectMoveSpeed);
  b.Field("collectSpeedAdj", &MoneyZone::collectSpeedAdj);
  b.Field("collectSpeedMargin", &MoneyZone::collectSpeedMargin);
  b.Field("TutorialCheck", &MoneyZone::TutorialCheck);
  b.Field("currentAmount", &MoneyZone::currentAmount);
  b.Field("onCollected", &MoneyZone::onCollected);
  b.Operation("CollectMoney", &MoneyZone::CollectMoney);
  b.Operation("ShowMoney", &MoneyZone::ShowMoney);
  b.Operation("ActiveMoney", &MoneyZone::ActiveMoney);
  b.Operation("Full", &MoneyZone::Full);
  b.Operation("UnFull", &MoneyZone::UnFull);
  b.Operation("Add1dollar", &MoneyZone::Add1dollar);
}

}  // namespace game
