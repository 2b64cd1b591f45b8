/*
 * Keeps the level's open spots and the spots that follow them, and feeds batches of objects to the
 * main camera. A spot enters through ReceivePendingHolder, which also lists its followers, and
 * leaves through HolderUnlocked; once the open list runs empty, ShowFollowers brings the next
 * spots into view. Zooming runs beside this on its own list: AddToZoom gathers objects, StartZoom
 * hands them to the camera, and CompleteZoom schedules whatever came in meanwhile.
 */
#include "building/UnlockManager.h"

#include <algorithm>

#include "building/SectionManager.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "presentation/MultipleTargetsCamera.h"

namespace game {

namespace {
template <class T>
bool ListHolds(const std::vector<engine::Handle<T>>& list, const T& item) {
  // Compares addresses, so the handle of a destroyed object matches no item; such entries stay
  // until Prune drops them.
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &item; });
}
template <class T>
void ListRemove(std::vector<engine::Handle<T>>& list, const T& item) {
  std::erase_if(list, [&](const auto& h) { return h.Get() == &item; });
}
}  // namespace

UnlockManager* UnlockManager::Find(const engine::Engine& engine) {
  engine::GameObject* tagged = engine.FindWithTag("UnlockManager");
  return tagged != nullptr ? tagged->GetComponent<UnlockManager>() : nullptr;
}

bool UnlockManager::IsPending(const ItemHolder& holder) const { return ListHolds(PendingUnlockHolders, holder); }
bool UnlockManager::IsFollowing(const ItemHolder& holder) const { return ListHolds(NextSectionHolders, holder); }

// Without this a destroyed spot would keep PendingUnlockHolders from becoming empty, and the
// followers would stay hidden.
void UnlockManager::Prune() {
  std::erase_if(PendingUnlockHolders, [](const auto& h) { return !h; });
  std::erase_if(NextSectionHolders, [](const auto& h) { return !h; });
}

void UnlockManager::ReceivePendingHolder(ItemHolder& holder) {
  // A spot switched off and on again reports once more: it is listed once.
  if (!IsPending(holder)) PendingUnlockHolders.emplace_back(&holder);
  // An open spot must not stay a follower, or ShowFollowers would make it appear a second time.
  ListRemove(NextSectionHolders, holder);
  if (!holder.NextSectionHolders.empty()) AddFollowingHolder(holder.NextSectionHolders);
  if (holder.withZoom) AddToZoom(holder.gameObject());
}

void UnlockManager::ForgetPendingHolder(const ItemHolder& holder) { ListRemove(PendingUnlockHolders, holder); }

void UnlockManager::AddFollowingHolder(const std::vector<engine::Handle<ItemHolder>>& nextHolders) {
  for (const auto& handle : nextHolders) {
    ItemHolder* next = handle.Get();
    // Several spots may name the same follower; it is taken once, and not at all while it is open
    // itself.
    if (next == nullptr || IsFollowing(*next) || IsPending(*next)) continue;
    if (next->CheckIndex() == static_cast<int>(HolderStatus::Completed)) continue;
    NextSectionHolders.emplace_back(next);
  }
}

void UnlockManager::HolderUnlocked(ItemHolder& holder) {
  // A spot that is not listed as open is ignored, so a repeated report does not reach the
  // SectionManager twice.
  if (!IsPending(holder)) return;
  ListRemove(PendingUnlockHolders, holder);
  Prune();
  if (PendingUnlockHolders.empty()) ShowFollowers();
  // Told after ShowFollowers, so followers that report themselves open during that call are
  // already listed.
  if (SectionManager* sections = engine().FindComponent<SectionManager>()) sections->SpotCompleted();
}

void UnlockManager::AddToZoom(engine::GameObject& zoomObj) {
  ZoomeHolders.emplace_back(&zoomObj);
  // One timer serves the whole batch: objects added at 0 s and 0.3 s both go out at 0.5 s. While
  // the player is still on the way, objects are only collected.
  if (!isPendingZoom && !isWaitingPosArrive) ScheduleBatch();
}

void UnlockManager::ScheduleBatch() {
  isPendingZoom = true;
  Invoke("StartZoom", kBatchDelay);
}

void UnlockManager::StartZoom() {
  std::erase_if(ZoomeHolders, [](const auto& h) { return !h; });
  MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine());
  if (ZoomeHolders.empty() || camera == nullptr) {
    // The flag has to fall here too, since no visit will end and clear it; left set, it would keep
    // AddToZoom from scheduling again.
    isPendingZoom = false;
    ZoomeHolders.clear();
    return;
  }
  // The visit takes this batch; what arrives while it runs waits for the next one.
  std::vector<engine::Handle<engine::GameObject>> batch = std::move(ZoomeHolders);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. isPendingZoom
  // stays set until CompleteZoom, which keeps a second timer from starting during the visit.
  ZoomeHolders.clear();
  visitRunning_ = true;
  camera->ZoomToObjs(std::move(batch), kVisitDelay, kVisitHold, engine::Handle<engine::Component>(this));
}

void UnlockManager::CompleteZoom() {
  visitRunning_ = false;
  isPendingZoom = false;
  std::erase_if(ZoomeHolders, [](const auto& h) { return !h; });
  if (!ZoomeHolders.empty() && !isWaitingPosArrive) ScheduleBatch();
}

void UnlockManager::TargetPosArrived() {
  isWaitingPosArrive = false;
  if (visitRunning_) return;  // the running visit's end starts the next batch
  // A timer may already be running; it is replaced so that StartZoom runs once, a full delay after
  // the arrival.
  CancelInvoke("StartZoom");
  ScheduleBatch();
}

void UnlockManager::InWaitTargetPosArrive() { isWaitingPosArrive = true; }

void UnlockManager::ObjectCompleted() { ++completedCount; }

void UnlockManager::DebugSkip() {
  Prune();
  // Taken out first, so a HolderUnlocked call made during DebugUnlock finds its spot unlisted and
  // returns, leaving the list being walked unchanged.
  std::vector<engine::Handle<ItemHolder>> open = std::move(PendingUnlockHolders);
  PendingUnlockHolders.clear();
  for (const auto& handle : open)
    if (ItemHolder* h = handle.Get()) h->DebugUnlock();
  ShowFollowers();
}

void UnlockManager::ShowFollowers() {
  // Taken first: each follower reports itself open again as it comes into view.
  std::vector<engine::Handle<ItemHolder>> followers = std::move(NextSectionHolders);
  NextSectionHolders.clear();
  for (const auto& handle : followers)
    if (ItemHolder* next = handle.Get()) next->SetAppear(true);
}

void UnlockManager::ClearHolders() {
  PendingUnlockHolders.clear();
  NextSectionHolders.clear();
}

}  // namespace game
