#pragma once
// RoomUpgradePad: the pad that sells a dancing room's next level. The player stands on it for
// `requireTime`; when the money covers the price (RoomUpgradeCost of the room's base price and
// level) a payment run fills over `payDuration` and, at its end, takes the price, levels the
// room up (more decoration, a higher price per dance) and saves the level in the level
// manager's per-level store, all in one frame so the save never holds one without the other.
// Walking off mid-run takes nothing. At the room's last level (one per decoration) the pad
// says so and sells nothing more.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/WorldText.h"
#include "frame/MoneyManager.h"
#include "progression/LevelManger.h"

namespace game {

class DancingRoom;

class RoomUpgradePad : public engine::Component {
  HAYSTACK_COMPONENT(RoomUpgradePad)

 public:
  engine::Handle<DancingRoom> room;
  engine::Handle<LevelManger> levelManger;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> levelText;
  // Shown while there is a level to sell; hidden at the last.
  engine::Handle<engine::GameObject> look;
  // The highest level sold; 0 means one level per decoration of the room.
  int maxLevel = 0;
  float requireTime = 1.0f;
  float payDuration = 2.5f;
  bool isInContact = false;
  float contactTime = 0.0f;
  float payProgress = 0.0f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerEntered(const engine::GameObject& other);
  void PlayerLeft(const engine::GameObject& other);

  [[nodiscard]] int Cost() const;
  [[nodiscard]] int TopLevel() const;
  [[nodiscard]] bool AtTopLevel() const;
  // Levels the room up and saves it; the money is the caller's.
  void Upgrade();

 private:
  void ShowLabels();
  engine::Handle<MoneyManager> money_;
};

template <class B>
void RoomUpgradePad::Reflect(B& b) {
  b.Field("room", &RoomUpgradePad::room);
  b.Field("levelManger", &RoomUpgradePad::levelManger);
  b.Field("priceText", &RoomUpgradePad::priceText);
  b.Field("levelText", &RoomUpgradePad::levelText);
  b.Field("look", &RoomUpgradePad::look);
  b.Field("maxLevel", &RoomUpgradePad::maxLevel, engine::Count(100));
  b.Field("requireTime", &RoomUpgradePad::requireTime);
  b.Field("payDuration", &RoomUpgradePad::payDuration);
  b.Field("isInContact", &RoomUpgradePad::isInContact);
  b.Field("contactTime", &RoomUpgradePad::contactTime);
  b.Field("payProgress", &RoomUpgradePad::payProgress);
  b.Operation("Upgrade", &RoomUpgradePad::Upgrade);
}

}  // namespace game
