/*
 * Takes a build spot from hidden through open to completed, resuming from its saved state.
 * Whenever the object is switched on, OnEnable() reads that state and follows the delivery branch
 * or the push branch. A delivery runs from the trigger through PlayerStays() and CheckResources()
 * into a flight routine, and the last one also through ObjectAssgin(); a push runs PushingCoro()
 * up to PushingCompleted(). Both meet in Unlocked(), which closes the spot. Counts and saved keys
 * change as an item leaves the player's stack, while its piece appears on landing.
 */
#include "building/ItemHolder.h"

#include <algorithm>
#include <cmath>

#include "building/BoxStockControl.h"
#include "building/ItemCaller.h"
#include "building/PushableControl.h"
#include "building/SectionManager.h"
#include "building/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Outline.h"
#include "engine/present/ParticleEffect.h"
#include "frame/GameManager.h"
#include "player/ResourcesItem.h"
#include "presentation/AppearScript.h"

namespace game {

namespace {
// The turn closes in on its goal by a fraction per step, so it needs a tolerance to end;
// PushingCompleted() then sets the exact pose.
constexpr float kRotatedDoneDegrees = 2.0f;
constexpr float kSlideDoneDistance = 0.1f;
constexpr float kEffectLift = 2.0f;
constexpr double kEffectLife = 5.0;

// Triggers keep their state, so volumes that only detect the player go on working while the solid
// ones are off.
void SetSolidColliders(engine::GameObject& piece, bool on) {
  for (engine::Collider* c : piece.GetComponentsInChildren<engine::Collider>(true))
    if (!c->isTrigger) c->SetEnabled(on);
}

void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void AssignIfItem(engine::GameObject& piece) {
  if (auto* item = piece.GetComponent<ResourcesItem>()) item->SetAssigned();
}
}  // namespace

// Roles are settled before the spot's state is first read. A spot that has nested spots and also
// lies inside another counts as a parent only, because the search upward is skipped.
void ItemHolder::OnCreate() {
  // A first value from the list size; NotUnlocked() lowers it by the pieces already saved as
  // built.
  if (isMultipleHolder) requiredCount = static_cast<int>(holderObjs.size());
  // Nested spots: a spot with more than one spot in its subtree is a parent; one with more than
  // one among its ancestors is a child of the nearest.
  if (gameObject().GetComponentsInChildren<ItemHolder>(true).size() > 1) {
    isParent = true;
    return;
  }
  for (engine::Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
    if (ItemHolder* above = t->gameObject().GetComponent<ItemHolder>()) {
      isChild = true;
      parentHolder = above;
      return;
    }
  }
}

void ItemHolder::OnStart() {
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) moneyManager = hub->GetComponent<MoneyManager>();
}

// The handle is looked up again as long as it is empty, so a manager that turns up later is still
// found; callers must cope with null.
UnlockManager* ItemHolder::Unlocks() {
  if (!unlockManager_) unlockManager_ = UnlockManager::Find(engine());
  return unlockManager_.Get();
}

// Runs at each switching on, not just at scene load, so whoever activates a spot must have saved
// its state first, as SetAppear() does.
void ItemHolder::OnEnable() {
  if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  if (isPushable) {
    CheckIfPushed();
  } else {
    CheckIfUnlocked();
  }
}

void ItemHolder::OnDisable() {
  // A spot hidden with its section stops counting as open; it reports again when shown.
  if (holderStatus == HolderStatus::Available)
    if (UnlockManager* unlocks = Unlocks()) unlocks->ForgetPendingHolder(*this);
  // The push ends with the spot; without this the player would be left in the pushing state, since
  // OnFinishPushing() ignores a spot that is not being pushed.
  if (isPushing) {
    isPushing = false;
    if (Player* p = player.Get()) p->StartUnPush();
  }
}

// A spot without a key reads as 0, so it hides itself when enabled unless ifFisrtHolder is set.
int ItemHolder::CheckIndex() const {
  return objKey.empty() ? 0 : engine().store().GetInt(objKey, 0);
}

int ItemHolder::PiecesBuilt() const {
  if (!isMultipleHolder) return 0;
  return static_cast<int>(holderObjs.size()) - requiredCount;
}

// Index 0 is what a single spot passes, though any index gives HolderObj there. Out of range gives
// null, which the flight accepts.
engine::GameObject* ItemHolder::Piece(int index) const {
  if (!isMultipleHolder) return HolderObj.Get();
  if (index < 0 || index >= static_cast<int>(holderObjs.size())) return nullptr;
  return holderObjs[static_cast<std::size_t>(index)].Get();
}

// Callers that set or delete further keys right afterwards pass flush as false; SetAppear() and
// PushingCompleted() have nothing to add and flush at once.
void ItemHolder::SaveState(HolderStatus status, bool flush) {
  if (objKey.empty()) return;
  engine::SaveStore& store = engine().store();
  store.SetInt(objKey, static_cast<int>(status));
  if (flush) store.Flush();
}

// Restores a delivery spot. A completed one goes through Unlocked() but not through
// HolderUnlocked(), so a restart does not announce the completion a second time.
void ItemHolder::CheckIfUnlocked() {
  const int state = CheckIndex();
  if (isDebugCompleted || state == static_cast<int>(HolderStatus::Completed)) {
    isUnlock = true;
    ShowPieces(static_cast<int>(holderObjs.size()));
    Unlocked();
    if (BoxStockControl* box = BoxStock ? BoxStock->GetComponent<BoxStockControl>() : nullptr) {
      if (isDebugCompleted) {
        box->BoxDisappear();
      } else {
        // The box is told once per piece, matching the one request per piece that OrderMaterial()
        // places.
        for (int i = 0, n = isMultipleHolder ? static_cast<int>(holderObjs.size()) : 1; i < n; ++i)
          box->ReduceUnlockedCount();
      }
    }
    ShowObject(itemGroup, false);
    // A restart between completion and payment still pays, once.
    if (!objKey.empty() && engine().store().HasKey(RewardKey())) Invoke("AddMoney", kRewardDelay);
    return;
  }
  // State 0 means nothing was saved yet; the first spot opens by itself, the others wait for
  // SetAppear().
  if (state == static_cast<int>(HolderStatus::Available) || (state == 0 && ifFisrtHolder)) {
    NotUnlocked();
  } else if (state == 0) {
    Hide();
  }
}

void ItemHolder::Hide() {
  // Set before the object goes off, so that OnDisable() does not see an open spot and withdraw it
  // from the unlock manager.
  holderStatus = HolderStatus::Hide;
  ShowPieces(0);
  gameObject().SetActive(false);
}

// Built pieces are a prefix of the list: with 2 built out of 5, indexes 0 and 1 are shown and 2 to
// 4 hidden. A single spot shows HolderObj for any count above zero.
void ItemHolder::ShowPieces(int built) {
  if (!isMultipleHolder) {
    ShowObject(HolderObj, built > 0);
    return;
  }
  for (std::size_t i = 0; i < holderObjs.size(); ++i) ShowObject(holderObjs[i], static_cast<int>(i) < built);
}

void ItemHolder::NotUnlocked() {
  holderStatus = HolderStatus::Available;
  // An ending spot takes no deliveries: opening it wins the game, and ObjectAssgin() then just
  // records the completion.
  if (isEndingHolder) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager"))
      if (auto* manager = hub->GetComponent<GameManager>()) manager->GameWin();
    ObjectAssgin();
    return;
  }
  int built = 0;
  if (isMultipleHolder) {
    const int total = static_cast<int>(holderObjs.size());
    // The clamp keeps a saved count within the list, should the list have changed size. With 5
    // pieces and 3 saved, built is 3 and requiredCount becomes 2.
    built = std::clamp(objKey.empty() ? 0 : engine().store().GetInt(PiecesKey(), 0), 0, total);
    requiredCount = total - built;
  }
  ShowPieces(built);
  ShowObject(FrameObj, true);
  ShowCount();
  if (UnlockManager* unlocks = Unlocks()) unlocks->ReceivePendingHolder(*this);
  // Material is ordered for the missing pieces alone, so this has to follow the restoring of
  // requiredCount.
  OrderMaterial(isMultipleHolder ? requiredCount : 1);
  ShowObject(itemGroup, true);
}

// Each missing piece places one request with the caller and one with the box, where these exist.
// The flag matters because NotUnlocked() runs again whenever an open spot is switched back on.
void ItemHolder::OrderMaterial(int pieces) {
  if (materialOrdered_) return;
  materialOrdered_ = true;
  BoxStockControl* box = BoxStock ? BoxStock->GetComponent<BoxStockControl>() : nullptr;
  for (int i = 0; i < pieces; ++i) {
    if (ItemCaller* caller = itemCaller.Get()) caller->AddRequest();
    if (box != nullptr) box->AddRequest(*this);
  }
}

void ItemHolder::SetAppear(bool withDelay) {
  // A completed spot must not be put back to open, which the save below would do.
  if (CheckIndex() == static_cast<int>(HolderStatus::Completed)) return;
  if (GetComponent<AppearScript>() == nullptr) gameObject().AddComponent<AppearScript>();
  // Must come before the activation: OnEnable() reads the key, and a 0 there would make the spot
  // hide itself again.
  SaveState(HolderStatus::Available, true);
  if (withDelay) {
    Invoke("AppearDelay", kAppearDelay);
  } else {
    AppearDelay();
  }
}

void ItemHolder::AppearDelay() { gameObject().SetActive(true); }

void ItemHolder::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }

void ItemHolder::PlayerStays(engine::GameObject& other) {
  // The trigger reports continuously while the player stands here, so every condition is tested
  // again for each item; InDropDelay spaces the deliveries out.
  if (!other.CompareTag("Player") || isUnlock || isPushable || holderStatus != HolderStatus::Available) return;
  Player* who = other.GetComponent<Player>();
  if (who == nullptr || who->InDropDelay) return;
  CheckResources(*who);
}

// Takes one matching item per call. Nothing in the spot changes until an item has really been
// taken, so a player without the wanted kind can stand here without effect.
void ItemHolder::CheckResources(Player& who) {
  CollectedResources* stack = who.collected.Get();
  if (stack == nullptr || (isMultipleHolder && requiredCount <= 0)) return;
  const ResourcesType wanted = resourcesType;
  auto taken = stack->TakeTopmost([wanted](ResourcesType kind) { return kind == wanted ? 1 : 0; });
  engine::GameObject* item = taken.item.Get();
  if (item == nullptr) return;
  // The piece is chosen before the count drops, so pieces fill in list order.
  engine::GameObject* piece = Piece(isMultipleHolder ? static_cast<int>(holderObjs.size()) - requiredCount : 0);
  // With NonSyncParent the item flies under the spot's parent, so it does not follow the spot's
  // own movement or scale.
  engine::Transform* parent = NonSyncParent && transform().Parent() != nullptr ? transform().Parent() : &transform();
  item->transform().SetParent(parent, true);
  stack->isFull = false;
  stack->RepositionResource();
  stack->CheckCapacityAfterReduce();
  who.Delay();
  // The flight and the collider routine run on their own; the bookkeeping below does not wait for
  // the landing.
  StartCoroutine(ResourcesMoveCorotine(objectMoveSpeed, item, piece));
  if (piece != nullptr) StartCoroutine(DistanceCheck(piece));
  // With 5 pieces and 3 missing, the piece chosen above is index 2; the count then drops to 2 and
  // PiecesBuilt() saves 3. A restart during the flight therefore shows that piece as built.
  if (isMultipleHolder) {
    --requiredCount;
    ShowCount();
    if (!objKey.empty()) engine().store().SetInt(PiecesKey(), PiecesBuilt());
    if (requiredCount > 0) return;
  }
  ObjectAssgin();
}

// Flies the item in two straight legs, up to an apex and down onto the piece, then swaps it for
// the piece. Both objects are held by handle and looked up again after each wait, since either may
// be destroyed in between.
engine::Routine ItemHolder::ResourcesMoveCorotine(int speed, engine::Handle<engine::GameObject> item,
                                                  engine::Handle<engine::GameObject> piece) {
  engine::GameObject* flying = item.Get();
  if (flying == nullptr) co_return;
  // One space: the piece's world pose, seen from the item's own parent.
  auto targetPose = [&](engine::Vec3& position, engine::Quat& rotation) {
    engine::GameObject* p = piece.Get();
    engine::GameObject* i = item.Get();
    if (p == nullptr || i == nullptr) return false;
    engine::Transform* parent = i->transform().Parent();
    position = parent != nullptr ? parent->InverseTransformPoint(p->transform().Position()) : p->transform().Position();
    const engine::Quat world = p->transform().Rotation();
    rotation = parent != nullptr ? glm::inverse(parent->Rotation()) * world : world;
    return true;
  };
  engine::Vec3 target{0.0f};
  engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Without a piece to aim at, the item rises and drops back to where it started.
  if (!targetPose(target, targetRotation)) {
    target = flying->transform().localPosition;
    targetRotation = flying->transform().localRotation;
  }
  const engine::Vec3 start = flying->transform().localPosition;
  const engine::Quat startRotation = flying->transform().localRotation;
  // Halfway between the ends and lifted by kApexLift: from height 1 to height 0 the apex is at 0.5
  // + 4 = 4.5.
  const engine::Vec3 apex = (start + target) * 0.5f + engine::Vec3(0.0f, kApexLift, 0.0f);
  // A speed of 0 is allowed by the field's range but would make no progress, and the loops below
  // would not end.
  const float speedF = static_cast<float>(std::max(speed, 1));
  // Progress per second of a leg: both legs take the same time whatever their length.
  auto leg = [speedF](engine::Vec3 from, engine::Vec3 to) {
    const float length = glm::length(to - from);
    // A leg of length 6 at speed 30 gains 60 / 6 = 10 per second and lasts 0.1 s; one twice as
    // long lasts 0.2 s. A zero length would divide by zero, so it gets a rate that finishes in
    // about one step.
    return length > 0.0f ? 2.0f * speedF / length : 1.0e6f;
  };
  float step = leg(start, apex);
  for (float t = 0.0f; t < 1.0f;) {
    t = std::min(1.0f, t + step * time().deltaTime);
    if (engine::GameObject* i = item.Get()) {
      i->transform().localPosition = glm::mix(start, apex, t);
      // The first leg makes half of the turn; the second starts from the rotation reached here and
      // makes the rest.
      i->transform().localRotation = glm::slerp(startRotation, targetRotation, t * 0.5f);
    } else {
      co_return;
    }
    co_await engine::WaitForStep();
  }
  // The piece or the parent may have moved during the climb, so the goal is read afresh. If the
  // piece is gone, the earlier target is left untouched.
  targetPose(target, targetRotation);
  const engine::Quat apexRotation = item ? item->transform().localRotation : targetRotation;
  step = leg(apex, target);
  for (float t = 0.0f; t < 1.0f;) {
    t = std::min(1.0f, t + step * time().deltaTime);
    if (engine::GameObject* i = item.Get()) {
      i->transform().localPosition = glm::mix(apex, target, t);
      i->transform().localRotation = glm::slerp(apexRotation, targetRotation, t);
    } else {
      co_return;
    }
    co_await engine::WaitForStep();
  }
  if (engine::GameObject* i = item.Get()) engine().Destroy(*i);
  if (engine::GameObject* p = piece.Get()) {
    p->SetActive(true);
    AssignIfItem(*p);
  }
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  // A child's isUnlock was set when its last item was taken, so the parent can judge the group
  // here, at the landing.
  if (isChild)
    if (ItemHolder* above = parentHolder.Get()) above->ChildrenUnlocked();
}

// Polls the player's distance from the spot, not from the piece. Counting the first wait and the
// one after the loop, the colliders stay off for at least 0.6 s; a missing player ends the
// polling.
engine::Routine ItemHolder::DistanceCheck(engine::Handle<engine::GameObject> piece) {
  if (engine::GameObject* p = piece.Get()) SetSolidColliders(*p, false);
  while (true) {
    co_await engine::WaitForSeconds(kClearCheck);
    const Player* who = player.Get();
    if (who == nullptr || glm::length(who->transform().Position() - transform().Position()) > kClearDistance) break;
  }
  co_await engine::WaitForSeconds(kClearCheck);
  if (engine::GameObject* p = piece.Get()) SetSolidColliders(*p, true);
}

void ItemHolder::ObjectAssgin() {
  // The state and the reward owed are saved together: a restart in between still pays.
  SaveState(HolderStatus::Completed, false);
  if (!objKey.empty()) engine().store().DeleteKey(PiecesKey());
  isUnlock = true;
  // An ending spot stops here: no reward, no effects and no following spots.
  if (isEndingHolder) return;
  if (!objKey.empty() && MoneyAmount > 0) engine().store().SetInt(RewardKey(), MoneyAmount);
  Unlocked();
  if (withReaction && reactionObj)
    if (auto* sections = engine().FindComponent<SectionManager>()) sections->ObjectShown(*reactionObj);
  if (BoxStockControl* box = BoxStock ? BoxStock->GetComponent<BoxStockControl>() : nullptr) box->SpotCompleted(*this);
  Invoke("AddMoney", kRewardDelay);
  if (withDropEffect) Invoke("AddEffect", kEffectDelay);
  // A parent can be the last of its group to finish, so it runs the same check that its children
  // trigger.
  if (isParent) ChildrenUnlocked();
  if (UnlockManager* unlocks = Unlocks()) unlocks->HolderUnlocked(*this);
}

// The stored reward marks the debt, while the sum paid is MoneyAmount. Deleting the mark before
// paying makes a second call return early; a spot without a key has no such mark and pays on each
// call.
void ItemHolder::AddMoney() {
  if (!objKey.empty()) {
    if (!engine().store().HasKey(RewardKey()) && !isDebugCompleted) return;  // paid already
    engine().store().DeleteKey(RewardKey());
  }
  if (MoneyManager* money = moneyManager.Get()) money->AddMoneyWithCount(MoneyAmount);
}

void ItemHolder::AddEffect() {
  const engine::GameObject* effect = dropEffect.Get();
  if (effect == nullptr) return;
  engine::GameObject& copy =
      engine().Instantiate(*effect, transform().Position() + engine::Vec3(0.0f, kEffectLift, 0.0f), effect->transform().Rotation());
  // Makes the copy show even when the effect object it came from is switched off.
  copy.SetActive(true);
  if (auto* particles = copy.GetComponent<engine::ParticleEffect>()) particles->Play();
  engine().Destroy(copy, kEffectLife);
}

void ItemHolder::ShowCount() {
  engine::WorldText* label = countText.Get();
  if (label == nullptr) return;
  // A single spot has no counter of its own: it misses 1 until unlocked.
  const int missing = isMultipleHolder ? requiredCount : (isUnlock ? 0 : 1);
  label->gameObject().SetActive(missing > 0);
  label->text = "x" + std::to_string(missing);
}

// The common end for spots that were delivered, pushed, unlocked by debug or loaded as completed.
// Rewards and effects stay with the callers, so loading does not repeat them.
void ItemHolder::Unlocked() {
  holderStatus = HolderStatus::Completed;
  ShowObject(FrameObj, false);
  if (engine::WorldText* label = countText.Get()) label->gameObject().SetActive(false);
  if (isMultipleHolder) {
    for (const auto& piece : holderObjs)
      if (engine::GameObject* p = piece.Get()) AssignIfItem(*p);
  } else if (engine::GameObject* p = HolderObj.Get()) {
    AssignIfItem(*p);
  }
  // The delivery volume goes; the finished piece keeps its own.
  if (auto* box = GetComponent<engine::BoxCollider>()) engine().Destroy(*box);
  if (withReaction) ShowObject(reactionObj, true);
  if (UnlockManager* unlocks = Unlocks()) unlocks->AddFollowingHolder(NextSectionHolders);
}

// Reached from every landing child and from the parent itself. The search covers the parent too,
// so a parent with two children waits for all three; isAllUnlock keeps the effect from playing
// twice.
void ItemHolder::ChildrenUnlocked() {
  if (!isParent || isAllUnlock) return;
  for (ItemHolder* h : gameObject().GetComponentsInChildren<ItemHolder>(true))
    if (!h->isUnlock) return;
  isAllUnlock = true;
  AddEffect();
}

void ItemHolder::DebugUnlock() {
  SaveState(HolderStatus::Completed, false);
  if (!objKey.empty()) engine().store().DeleteKey(PiecesKey());
  isUnlock = true;
  Unlocked();
  ShowPieces(static_cast<int>(holderObjs.size()));
  // AddMoney() looks for this key, so it must be set first; here the payment follows at once,
  // without kRewardDelay.
  if (!objKey.empty() && MoneyAmount > 0) engine().store().SetInt(RewardKey(), MoneyAmount);
  AddMoney();
}

// ---------------------------------------------------------------- pushing

void ItemHolder::CheckIfPushed() {
  const int state = CheckIndex();
  if (state == static_cast<int>(HolderStatus::Completed)) {
    isUnlock = true;
    if (engine::GameObject* piece = HolderObj.Get()) {
      // The local origin is the finished pose, the same goal that PushingCoro() moves towards.
      piece->transform().localPosition = engine::Vec3(0.0f);
      piece->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    Unlocked();
    ShowObject(pushTip, false);
    return;
  }
  // Only an open spot (or the first) waits for a push; others stay hidden like any spot.
  if (state != static_cast<int>(HolderStatus::Available) && !(state == 0 && ifFisrtHolder)) {
    if (state == 0) {
      holderStatus = HolderStatus::Hide;
      gameObject().SetActive(false);
    }
    return;
  }
  ShowObject(pushTip, true);
  holderStatus = HolderStatus::Available;
  if (UnlockManager* unlocks = Unlocks()) {
    unlocks->ReceivePendingHolder(*this);
    // A pushable spot hands over its followers as soon as it opens; a delivery spot does so on
    // completion.
    unlocks->AddFollowingHolder(NextSectionHolders);
  }
}

// May be called repeatedly during contact: isPushing lets one routine run at a time.
void ItemHolder::OnPushing() {
  if (isUnlock || isPushing || holderStatus != HolderStatus::Available) return;
  isPushing = true;
  push_ = StartCoroutine(PushingCoro());
  ShowObject(pushTip, false);
  if (Player* p = player.Get()) p->StartPush();
}

// The piece stays where it was left, so the next push carries on from there. After completion this
// does nothing, as PushingCompleted() has already released the player.
void ItemHolder::OnFinishPushing() {
  if (isUnlock || !isPushing) return;
  isPushing = false;
  StopCoroutine(push_);
  ShowObject(pushTip, true);
  if (Player* p = player.Get()) p->StartUnPush();
}

engine::Routine ItemHolder::PushingCoro() {
  const engine::Quat identity{1.0f, 0.0f, 0.0f, 0.0f};
  while (!isUnlock) {
    engine::GameObject* piece = HolderObj.Get();
    if (piece == nullptr) co_return;
    engine::Transform& t = piece->transform();
    const float dt = time().deltaTime;
    const bool rotated = direction == PushDirection::Rotated;
    // With pushSpeed 1 and a step of 0.02 s, a sliding piece moves 0.04 and a rotating one 0.02.
    const float reach = (rotated ? 1.0f : 2.0f) * pushSpeed * dt;
    const engine::Vec3 toZero = -t.localPosition;
    const float distance = glm::length(toZero);
    // Snapping within reach prevents overshoot and also keeps a distance of zero out of the
    // division.
    t.localPosition = distance <= reach ? engine::Vec3(0.0f) : t.localPosition + toZero / distance * reach;
    if (rotated) {
      // Turns by a share of what is left: from 90 degrees at a share of 0.02 the next angle is
      // 88.2, so it slows towards the end.
      t.localRotation = glm::slerp(t.localRotation, identity, std::clamp(pushSpeed * dt, 0.0f, 1.0f));
      const float angle = glm::degrees(glm::angle(t.localRotation * glm::inverse(identity)));
      // The same rotation can read as a small angle or as nearly a full circle; 359 degrees counts
      // as 1.
      if (std::min(angle, 360.0f - angle) < kRotatedDoneDegrees) {
        PushingCompleted();
        co_return;
      }
    } else if (glm::length(t.localPosition) < kSlideDoneDistance) {
      PushingCompleted();
      co_return;
    }
    co_await engine::WaitForStep();
  }
}

// Called from inside PushingCoro(), which returns right after, so the routine is not stopped here.
// Clearing isPushing keeps OnDisable() from releasing the player a second time.
void ItemHolder::PushingCompleted() {
  if (Player* p = player.Get()) p->StartUnPush();
  isUnlock = true;
  isPushing = false;
  if (engine::GameObject* piece = HolderObj.Get()) {
    if (auto* outline = piece->GetComponent<engine::Outline>()) engine().Destroy(*outline);
    piece->transform().localPosition = engine::Vec3(0.0f);
    piece->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* pushable = piece->GetComponentInChildren<PushableControl>(true)) pushable->PushingCompleted();
  }
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  SaveState(HolderStatus::Completed, true);
  Unlocked();
  if (withDropEffect) Invoke("AddEffect", kEffectDelay);
  ShowObject(pushTip, false);
  if (UnlockManager* unlocks = Unlocks()) unlocks->HolderUnlocked(*this);
}

}  // namespace game
