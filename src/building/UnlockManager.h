// Sectioned levels: a level furnished piece by piece. Each piece is a build spot (ItemHolder)
// that takes delivered items; its material comes from a box of stock beside it
// (BoxStockControl), a refill truck its item caller orders from the section's TruckManager
// (ItemCaller, Truck_Refill), or a pile of loose items (ItemGroup). Some pieces are pushed into
// place instead (PushableControl). The level's UnlockManager keeps the spots open now and the
// ones that follow them; when every open spot is done the followers come into view. The
// SectionManager shows the sections one after another and passes a section once every spot in
// it is built; the end gate (NextSectionControl) leaves the level.
//
// UnlockManager (one per level, tagged "UnlockManager"): the open spots, the spots that follow
// them (each listed once), and the batch of objects the camera shows next. A batch starts
// 0.5 s after its first object; objects that arrive while a visit runs make the next batch.
// After a section is passed the batch waits until the player reaches the new section.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "presentation/ZoomBatcher.h"
#include "building/ItemHolder.h"

namespace game {

class UnlockManager : public engine::Component, public ZoomBatcher {
  HAYSTACK_COMPONENT(UnlockManager)

 public:
  std::vector<engine::Handle<ItemHolder>> PendingUnlockHolders;
  std::vector<engine::Handle<ItemHolder>> NextSectionHolders;
  std::vector<engine::Handle<engine::GameObject>> ZoomeHolders;
  bool isPendingZoom = false;
  bool isWaitingPosArrive = false;
  int completedCount = 0;
  int totalObject = 0;

  static constexpr float kBatchDelay = 0.5f;
  static constexpr float kVisitDelay = 1.0f;
  static constexpr float kVisitHold = 1.5f;

  template <class B>
  static void Reflect(B& b);

  // The scene's unlock manager (tagged "UnlockManager"), or null.
  [[nodiscard]] static UnlockManager* Find(const engine::Engine& engine);

  void ReceivePendingHolder(ItemHolder& holder);
  // A spot switched off while open (its section hidden) stops counting as open.
  void ForgetPendingHolder(const ItemHolder& holder);
  void AddFollowingHolder(const std::vector<engine::Handle<ItemHolder>>& nextHolders);
  void HolderUnlocked(ItemHolder& holder);
  void AddToZoom(engine::GameObject& zoomObj) override;
  void StartZoom();
  void CompleteZoom() override;
  void TargetPosArrived();
  void InWaitTargetPosArrive();
  void ObjectCompleted();
  void DebugSkip();
  // Empties both lists of spots (the debug panel's section skip).
  void ClearHolders();
  // Brings every following spot into view at once and empties the list.
  void ShowFollowers();

  [[nodiscard]] bool IsPending(const ItemHolder& holder) const;
  [[nodiscard]] bool IsFollowing(const ItemHolder& holder) const;

 private:
  void ScheduleBatch();
  void Prune();
  bool visitRunning_ = false;
};

template <class B>
void UnlockManager::Reflect(B& b) {
  b.Field("PendingUnlockHolders", &UnlockManager::PendingUnlockHolders);
  b.Field("NextSectionHolders", &UnlockManager::NextSectionHolders);
  b.Field("ZoomeHolders", &UnlockManager::ZoomeHolders);
  b.Field("isPendingZoom", &UnlockManager::isPendingZoom);
  b.Field("isWaitingPosArrive", &UnlockManager::isWaitingPosArrive);
  b.Field("completedCount", &UnlockManager::completedCount);
  b.Field("totalObject", &UnlockManager::totalObject);
  b.Operation("StartZoom", &UnlockManager::StartZoom);
  b.Operation("CompleteZoom", &UnlockManager::CompleteZoom);
  b.Operation("TargetPosArrived", &UnlockManager::TargetPosArrived);
  b.Operation("InWaitTargetPosArrive", &UnlockManager::InWaitTargetPosArrive);
  b.Operation("ObjectCompleted", &UnlockManager::ObjectCompleted);
  b.Operation("DebugSkip", &UnlockManager::DebugSkip);
}

}  // namespace game
