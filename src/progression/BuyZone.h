#pragma once
// BuyZone: a patch of ground with a price label that turns money into unlocked objects.
// Once the player has stood on it for `requireTime`, each payment run draws money from the
// money counter over `payDuration` (all the player has, or what is still owed, whichever is
// less) while notes fly from the player into the zone; notes are only a show, the run
// deducts exact totals. When nothing is owed any more the zone completes (Full): it records
// itself and its objects in the level's unlock record (LevelManger), shows the objects with
// their appear effect, has the camera visit one or two of them and hides itself. Leaving
// mid-run keeps what was paid and saves what is still owed.
//
// The zone's trigger volume reports the player's collider; the reactions take the other
// collider's object (TriggerEntered / TriggerStayed / TriggerLeft), and only the object
// tagged "Player" counts.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "player/Player.h"
#include "progression/LevelManger.h"

namespace game {

class BuyZone : public engine::Component {
  HAYSTACK_COMPONENT(BuyZone)

 public:
  int requiredNum_First = 0;
  engine::Handle<engine::WorldText> numText_first;
  bool isFull = false;
  bool isCollecting = false;
  bool isInContact = false;
  float contactTime = 0.0f;
  float requireTime = 1.0f;
  float payDuration = 2.5f;
  int objectMoveSpeed = 20;
  engine::Handle<engine::GameObject> moneyObj;
  std::vector<engine::Handle<engine::GameObject>> UnlockObjs;
  std::vector<engine::Handle<engine::GameObject>> ZoomObjs;
  std::vector<engine::Handle<engine::GameObject>> UnlockObjs_FurtherCheck;
  bool UnlockSellChicken = false;
  bool UnlockSellPig = false;
  bool UnlockSellCow = false;
  // The pens made catchable on completion; reached by their operations' names.
  engine::Handle<engine::Component> chickenField;
  engine::Handle<engine::Component> pigField;
  engine::Handle<engine::Component> cowField;
  bool isLastItem = false;
  int unlockedIndex = 0;
  engine::Handle<GameManager> gameManager;
  engine::Handle<Player> player;
  engine::Handle<LevelManger> levelManger;

  // Delay before the camera flies to the unlocked objects.
  static constexpr float kZoomDelay = 1.5f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger volume's reports, by the other collider's object.
  void TriggerEntered(const engine::GameObject& other);
  void TriggerStayed(const engine::GameObject& other);
  void TriggerLeft(const engine::GameObject& other);

  void SetGraphic();
  void StartReduceMoney();
  void Full();
  void Appear();

  engine::Routine DeductMoneyCoro(int target);
  engine::Routine ThrowMoneyObjectCoro();
  engine::Routine AppearEffect(float speed, engine::Handle<engine::GameObject> target);

  // Money notes in flight right now (for the state dump and tests).
  [[nodiscard]] int NotesInFlight() const { return notesInFlight_; }

 private:
  void RecordRemaining();
  [[nodiscard]] MoneyManager* Money() const;
  void Reveal(engine::GameObject& object);
  void OpenNextFarm();
  void ZoomTo(engine::GameObject& object);
  void CallOn(const engine::Handle<engine::Component>& target, std::string_view operation);

  engine::Handle<MoneyManager> money_;
  int notesInFlight_ = 0;
};

template <class B>
void BuyZone::Reflect(B& b) {
  b.Field("requiredNum_First", &BuyZone::requiredNum_First, engine::NotNegative());
  b.Field("numText_first", &BuyZone::numText_first);
  b.Field("isFull", &BuyZone::isFull);
  b.Field("isCollecting", &BuyZone::isCollecting);
  b.Field("isInContact", &BuyZone::isInContact);
  b.Field("contactTime", &BuyZone::contactTime);
  b.Field("requireTime", &BuyZone::requireTime);
  b.Field("payDuration", &BuyZone::payDuration);
  b.Field("objectMoveSpeed", &BuyZone::objectMoveSpeed);
  b.Field("moneyObj", &BuyZone::moneyObj);
  b.Field("UnlockObjs", &BuyZone::UnlockObjs);
  b.Field("ZoomObjs", &BuyZone::ZoomObjs);
  b.Field("UnlockObjs_FurtherCheck", &BuyZone::UnlockObjs_FurtherCheck);
  b.Field("UnlockSellChicken", &BuyZone::UnlockSellChicken);
  b.Field("UnlockSellPig", &BuyZone::UnlockSellPig);
  b.Field("UnlockSellCow", &BuyZone::UnlockSellCow);
  b.Field("chickenField", &BuyZone::chickenField);
  b.Field("pigField", &BuyZone::pigField);
  b.Field("cowField", &BuyZone::cowField);
  b.Field("isLastItem", &BuyZone::isLastItem);
  b.Field("unlockedIndex", &BuyZone::unlockedIndex);
  b.Field("gameManager", &BuyZone::gameManager);
  b.Field("player", &BuyZone::player);
  b.Field("levelManger", &BuyZone::levelManger);
  b.Operation("SetGraphic", &BuyZone::SetGraphic);
  b.Operation("StartReduceMoney", &BuyZone::StartReduceMoney);
  b.Operation("Full", &BuyZone::Full);
  b.Operation("Appear", &BuyZone::Appear);
}

}  // namespace game
