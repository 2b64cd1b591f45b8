// ItemHolder: one build spot of a sectioned level (see UnlockManager.h for how the pieces
// meet). While open it shows its outline (FrameObj); the player walks in with items of
// `resourcesType` and each one flies onto the next missing piece, which then appears. When
// the last piece lands the spot is completed: its state, and the reward still to pay, are
// saved at once, the reward is paid 0.8 s later, and the unlock manager brings the next spots
// into view. A spot of several pieces remembers how many are built, so a restart half way
// asks only for the rest.
//
// A pushable spot is completed by pushing HolderObj into place (PushableControl reports the
// player on it) and pays nothing. Spots nested in a parent spot tell it when they are built;
// the parent plays its effect once the whole group is done, whichever finishes last.
//
// Saved under `objKey`: absent or 0 hidden, 1 open, 2 completed; `objKey` + "pieces" the
// pieces built of an open spot, `objKey` + "reward" a reward not yet paid.
#pragma once

#include <string>
#include <vector>

#include "base/ResourcesType.h"
#include "building/BuildEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/WorldText.h"
#include "frame/MoneyManager.h"
#include "player/Player.h"

namespace game {

class UnlockManager;
class ItemCaller;

class ItemHolder : public engine::Component {
  HAYSTACK_COMPONENT(ItemHolder)

 public:
  std::string objKey;
  HolderStatus holderStatus = HolderStatus::Hide;
  bool isUnlock = false;
  ResourcesType resourcesType = ResourcesType::None;
  engine::Handle<engine::GameObject> HolderObj;
  engine::Handle<engine::GameObject> FrameObj;
  bool isMultipleHolder = false;
  std::vector<engine::Handle<engine::GameObject>> holderObjs;
  int requiredCount = 0;
  int objectMoveSpeed = 30;
  bool NonSyncParent = false;
  bool ifFisrtHolder = false;
  bool isEndingHolder = false;
  std::vector<engine::Handle<ItemHolder>> NextSectionHolders;
  bool withZoom = false;
  engine::Handle<engine::GameObject> BoxStock;
  engine::Handle<ItemCaller> itemCaller;
  engine::Handle<engine::GameObject> itemGroup;
  int MoneyAmount = 10;
  bool withDropEffect = false;
  engine::Handle<engine::GameObject> dropEffect;
  bool withReaction = false;
  engine::Handle<engine::GameObject> reactionObj;
  bool isParent = false;
  bool isChild = false;
  engine::Handle<ItemHolder> parentHolder;
  bool isAllUnlock = false;
  bool isPushable = false;
  PushDirection direction = PushDirection::Forward;
  engine::Handle<engine::GameObject> pushTip;
  float pushSpeed = 1.0f;
  bool isPushing = false;
  bool isDebugCompleted = false;
  engine::Handle<MoneyManager> moneyManager;
  engine::Handle<Player> player;
  // The label that shows how many items the open spot still takes.
  engine::Handle<engine::WorldText> countText;

  static constexpr float kAppearDelay = 1.0f;
  static constexpr float kRewardDelay = 0.8f;
  static constexpr float kEffectDelay = 0.4f;
  static constexpr float kApexLift = 4.0f;
  // The piece stays passable until the player is this far off, so it never traps them.
  static constexpr float kClearDistance = 3.5f;
  static constexpr float kClearCheck = 0.3f;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;

  void PlayerStays(engine::GameObject& other);
  void SetAppear(bool withDelay);
  void AppearDelay();
  [[nodiscard]] int CheckIndex() const;
  void DebugUnlock();
  void OnPushing();
  void OnFinishPushing();
  void CheckResources(Player& who);
  void AddMoney();
  void AddEffect();
  void ChildrenUnlocked();

  // Pieces still missing; the built ones of a multiple spot come first in `holderObjs`.
  [[nodiscard]] int PiecesBuilt() const;
  [[nodiscard]] std::string PiecesKey() const { return objKey + "pieces"; }
  [[nodiscard]] std::string RewardKey() const { return objKey + "reward"; }

 private:
  void CheckIfUnlocked();
  void CheckIfPushed();
  void NotUnlocked();
  void Hide();
  void ObjectAssgin();
  void Unlocked();
  void PushingCompleted();
  void ShowPieces(int built);
  void ShowCount();
  void OrderMaterial(int pieces);
  void SaveState(HolderStatus status, bool flush);
  [[nodiscard]] UnlockManager* Unlocks();
  [[nodiscard]] engine::GameObject* Piece(int index) const;
  engine::Routine ResourcesMoveCorotine(int speed, engine::Handle<engine::GameObject> item,
                                        engine::Handle<engine::GameObject> piece);
  engine::Routine DistanceCheck(engine::Handle<engine::GameObject> piece);
  engine::Routine PushingCoro();

  engine::Handle<UnlockManager> unlockManager_;
  // Material is ordered once per scene load, however often the spot is switched on.
  bool materialOrdered_ = false;
  engine::RoutineHandle push_;
};

template <class B>
void ItemHolder::Reflect(B& b) {
  b.Field("objKey", &ItemHolder::objKey);
  b.Field("holderStatus", &ItemHolder::holderStatus);
  b.Field("isUnlock", &ItemHolder::isUnlock);
  b.Field("resourcesType", &ItemHolder::resourcesType);
  b.Field("HolderObj", &ItemHolder::HolderObj);
  b.Field("FrameObj", &ItemHolder::FrameObj);
  b.Field("isMultipleHolder", &ItemHolder::isMultipleHolder);
  b.Field("holderObjs", &ItemHolder::holderObjs);
  b.Field("requiredCount", &ItemHolder::requiredCount);
  b.Field("objectMoveSpeed", &ItemHolder::objectMoveSpeed, engine::NotNegative());
  b.Field("NonSyncParent", &ItemHolder::NonSyncParent);
  b.Field("ifFisrtHolder", &ItemHolder::ifFisrtHolder);
  b.Field("isEndingHolder", &ItemHolder::isEndingHolder);
  b.Field("NextSectionHolders", &ItemHolder::NextSectionHolders);
  b.Field("withZoom", &ItemHolder::withZoom);
  b.Field("BoxStock", &ItemHolder::BoxStock);
  b.Field("itemCaller", &ItemHolder::itemCaller);
  b.Field("itemGroup", &ItemHolder::itemGroup);
  b.Field("MoneyAmount", &ItemHolder::MoneyAmount, engine::NotNegative());
  b.Field("withDropEffect", &ItemHolder::withDropEffect);
  b.Field("dropEffect", &ItemHolder::dropEffect);
  b.Field("withReaction", &ItemHolder::withReaction);
  b.Field("reactionObj", &ItemHolder::reactionObj);
  b.Field("isParent", &ItemHolder::isParent);
  b.Field("isChild", &ItemHolder::isChild);
  b.Field("parentHolder", &ItemHolder::parentHolder);
  b.Field("isAllUnlock", &ItemHolder::isAllUnlock);
  b.Field("isPushable", &ItemHolder::isPushable);
  b.Field("direction", &ItemHolder::direction);
  b.Field("pushTip", &ItemHolder::pushTip);
  b.Field("pushSpeed", &ItemHolder::pushSpeed);
  b.Field("isPushing", &ItemHolder::isPushing);
  b.Field("isDebugCompleted", &ItemHolder::isDebugCompleted);
  b.Field("moneyManager", &ItemHolder::moneyManager);
  b.Field("player", &ItemHolder::player);
  b.Field("countText", &ItemHolder::countText);
  b.Operation("SetAppear", [](ItemHolder& h) { h.SetAppear(true); });
  b.Operation("AppearDelay", &ItemHolder::AppearDelay);
  b.Operation("DebugUnlock", &ItemHolder::DebugUnlock);
  b.Operation("OnPushing", &ItemHolder::OnPushing);
  b.Operation("OnFinishPushing", &ItemHolder::OnFinishPushing);
  b.Operation("AddMoney", &ItemHolder::AddMoney);
  b.Operation("AddEffect", &ItemHolder::AddEffect);
  b.Operation("ChildrenUnlocked", &ItemHolder::ChildrenUnlocked);
}

}  // namespace game
