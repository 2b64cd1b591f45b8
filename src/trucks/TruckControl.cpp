/*
 * Fills an order for one kind of goods from the player's stack, then clears the spot for the next
 * truck. PlayerStays leads to CheckResources, which records an item in firstMats, and Take brings
 * it to the bed, normally by a flight that ends in Land and its payment. The size of firstMats
 * against maxGoods decides when OrderCompleted schedules the departure and the gift, whose
 * collection returns through GiftCollected. Flight and drive targets are kept in members so that
 * OnEnable can resume what switching off stopped.
 */
#include "trucks/TruckControl.h"

#include <algorithm>

#include "animals/BeeControl.h"
#include "animals/ChickenControl.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Outline.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/SoundManager.h"
#include "frame/Vibration.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"
#include "trucks/TruckGift.h"
#include "trucks/TruckRules.h"
#include "trucks/VehicleDrive.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// Eggs land scattered over the bed around the reference point.
constexpr float kEggSpreadX = 1.4f;
constexpr float kEggSpreadZ = 0.7f;
// A jumping item rises this far above the midpoint; each of its two legs lasts this long
// divided by the speed.
constexpr float kJumpHeight = 2.0f;
constexpr float kJumpLegTime = 2.5f;
// A copied payment burst lives this long.
constexpr double kBlastLife = 3.0;

Vec3 LocalPositionOf(const Handle<GameObject>& point) {
  return point ? point->transform().localPosition : Vec3(0.0f);
}

// None stands for both a null item and one without a ResourcesItem, so Land can switch on the
// result without further checks.
ResourcesType KindOf(const GameObject* item) {
  const auto* r = item != nullptr ? item->GetComponent<ResourcesItem>() : nullptr;
  return r != nullptr ? r->resourcesType : ResourcesType::None;
}

}  // namespace

std::string TruckControl::OrderKey() const { return saved::Named(saved::kTruckOrder, TruckName); }

// The tag search runs only while the handle is empty, so a player set beforehand is kept. The
// result can still be null, and callers must check it.
Player* TruckControl::FindPlayer() {
  if (!player) {
    if (GameObject* o = engine().FindWithTag("Player")) player = o->GetComponent<Player>();
  }
  return player.Get();
}

GameManager* TruckControl::FindGameManager() {
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  return gameManager.Get();
}

void TruckControl::OnStart() {
  static_cast<void>(FindPlayer());
  if (GameManager* manager = FindGameManager(); manager != nullptr && !moneyManager) {
    moneyManager = manager->GetComponent<MoneyManager>();
  }
  const engine::SaveStore& store = engine().store();
  const std::string key = OrderKey();
  if (store.HasKey(key)) {
    // The rest of an order left open; a damaged value still orders something.
    maxGoods = std::clamp(store.GetInt(key, 1), 1, kMostItems);
  } else {
    // Here maxGoods goes in as the base size and comes out as the order. The new size is not saved
    // until an item is taken or the player leaves, so until then another load draws again.
    const int shift = engine().random().Range(truckrules::kOrderShiftMin, truckrules::kOrderShiftMaxExclusive);
    maxGoods = std::min(truckrules::OrderSize(maxGoods, shift), kMostItems);
  }
  ShowMissing();
  // Recorded before the truck shakes or drives, because the gift and the next truck are both
  // placed by it.
  startPos = transform().Position();
  SetGraphic();
}

void TruckControl::OnEnable() {
  if (!HasStarted()) return;
  // Switching off stopped the flight short of the bed: the item was already taken from the
  // player, so it lands now and is paid for, and the truck takes items again.
  if (isCollecting && !IsRunning(flight_)) Land(inFlight_.Get(), inFlightTarget_);
  // The drive restarts towards the stored driveTarget_, so an interruption does not lengthen the
  // way.
  if (driving_ && !IsRunning(drive_)) StartDriving();
}

void TruckControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void TruckControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void TruckControl::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player") || !IsActiveAndEnabled() || !Ready()) return;
  CheckResources();
}

void TruckControl::PlayerLeft(GameObject& other) {
  // A filled order has had its key deleted. Saving here would write 0, which the next OnStart
  // would clamp to an order of one item.
  if (!other.CompareTag("Player") || isFull) return;
  SaveOrder();
}

void TruckControl::SaveOrder() { engine().store().SetInt(OrderKey(), Missing()); }

void TruckControl::CheckResources() {
  if (!Ready() || Missing() <= 0) return;
  Player* carrier = FindPlayer();
  CollectedResources* stack = carrier != nullptr ? carrier->collected.Get() : nullptr;
  if (stack == nullptr) return;
  const CollectedResources::Taken taken = stack->TakeTopmost([this](ResourcesType kind) { return kind == goodsType ? 1 : 0; });
  GameObject* item = taken.item.Get();
  if (item == nullptr) return;
  // Parented before Take, which works in the truck's local space.
  item->transform().SetParent(&transform());
  stack->isFull = false;
  // Added before Take and ShowMissing, since both the stacking place and Missing count this item.
  firstMats.emplace_back(item);
  carrier->DropAction();
  Take(*item);
  stack->RepositionResource();
  ShowMissing();
  // The order is complete once its last item is taken, so the engine can start while that item is
  // still in the air.
  if (Missing() <= 0) {
    if (firstBubble) firstBubble->gameObject().SetActive(false);
    if (RequireNumText) RequireNumText->gameObject().SetActive(false);
    isFull = true;
    OrderCompleted();
  } else {
    SaveOrder();
  }
  // The pause runs alongside the flight, not after it: the next item waits for whichever ends
  // later.
  if (withInterval) Block();
}

void TruckControl::Take(GameObject& item) {
  const Vec3 P = LocalPositionOf(firstPos);
  const Handle<GameObject> handle(&item);
  // Eggs scatter instead of stacking: with the reference point at x = 2 they land between 0.6 and
  // 3.4.
  if (goodsType == ResourcesType::Egg) {
    if (auto* outline = item.GetComponent<engine::Outline>()) outline->SetEnabled(false);
    engine::Random& random = engine().random();
    const float x = random.Range(-kEggSpreadX, kEggSpreadX);
    const float z = random.Range(-kEggSpreadZ, kEggSpreadZ);
    flight_ = StartCoroutine(ResourcesMoveCorotine(objectMoveSpeed, handle, Vec3(P.x + x, P.y, P.z + z)));
  } else if (goodsType == ResourcesType::Chicken || goodsType == ResourcesType::Pig) {
    // Chickens and pigs share the reference point itself as target; no place is worked out from
    // the count.
    flight_ = StartCoroutine(ResourcesMoveCorotine(objectMoveSpeed, handle, P));
  } else if (isFastStacking) {
    // Stacked at once, with the burst and the feedback of a sale, but nothing is paid.
    const Vec3 place = GetPosition();
    // No flight runs here, so isCollecting stays false and the next item can follow at once unless
    // Block holds it back.
    item.transform().localPosition = place;
    if (const engine::ParticleEffect* blast = MoneyBlastEffect.Get()) BlastAt(blast->transform().localPosition);
    engine().GetService<engine::HapticsService>().PlayLightSelection();
    if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayDropSound();
  } else {
    flight_ = StartCoroutine(ResourcesMoveCorotine(objectMoveSpeed, handle, GetPosition()));
  }
}

// The count includes the item being placed, so the first one asks for place 1, not 0.
Vec3 TruckControl::GetPosition() const {
  return truckrules::StackingPlace(goodsType, static_cast<int>(firstMats.size()), LocalPositionOf(firstPos));
}

// Moves the item step by step and hands it to Land. The in-flight members are set before the first
// wait, so OnEnable can finish the landing if the routine is stopped midway.
engine::Routine TruckControl::ResourcesMoveCorotine(int speed, Handle<GameObject> item, Vec3 targetPos) {
  isCollecting = true;
  inFlight_ = item;
  inFlightTarget_ = targetPos;
  // Keeps a zero or negative speed from dividing by zero or running the flight backwards.
  const float pace = static_cast<float>(std::max(speed, 1));
  if (item) {
    const Vec3 start = item->transform().localPosition;
    if (isJumpDrop) {
      // From y = 0 to y = 1 the midpoint is 0.5, so the apex lies at 2.5.
      Vec3 apex = (start + targetPos) * 0.5f;
      apex.y += kJumpHeight;
      // The jump takes the same time over any distance: at speed 15 a leg lasts about 0.17
      // seconds, the whole jump about 0.33.
      const float legTime = kJumpLegTime / pace;
      const Vec3 legs[2][2] = {{start, apex}, {apex, targetPos}};
      for (const auto& leg : legs) {
        for (float t = 0.0f; t < 1.0f && item;) {
          co_await engine::WaitForStep();
          t += time().deltaTime / legTime;
          if (item) item->transform().localPosition = glm::mix(leg[0], leg[1], engine::Clamp01(t));
        }
      }
    } else {
      // A straight flight has constant speed: 3 units at speed 15 give a step of 5 per second, so
      // 0.2 seconds. The small floor avoids dividing by zero when the item is already at its
      // target.
      const float step = pace / std::max(glm::distance(start, targetPos), 1e-4f);
      for (float t = 0.0f; t < 1.0f && item;) {
        co_await engine::WaitForStep();
        t += step * time().deltaTime;
        // The item may have been destroyed during the wait, so the handle is tested again before
        // use.
        if (item) item->transform().localPosition = glm::mix(start, targetPos, engine::Clamp01(t));
      }
    }
  }
  Land(item.Get(), targetPos);
}

void TruckControl::Land(GameObject* item, Vec3 target) {
  // Cleared before the null check, so that losing an item in flight does not leave the truck
  // refusing all others.
  inFlight_ = {};
  isCollecting = false;
  // An item destroyed in flight is neither settled nor paid.
  if (item == nullptr) return;
  item->transform().localPosition = target;
  if (engine::ParticleEffect* blast = MoneyBlastEffect.Get()) blast->Play();
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  // Settling goes by the item's own kind, whereas Pay goes by goodsType. Without a walkable area,
  // chickens and bees just stay where they landed.
  switch (KindOf(item)) {
    case ResourcesType::Chicken:
      if (auto* chicken = item->GetComponent<ChickenControl>(); chicken != nullptr && ChickenWalkableArea) {
        chicken->OnTruck(*ChickenWalkableArea);
      }
      break;
    case ResourcesType::Bee:
      if (auto* bee = item->GetComponent<BeeControl>(); bee != nullptr && ChickenWalkableArea) bee->OnTruck(*ChickenWalkableArea);
      break;
    case ResourcesType::Milk:
    case ResourcesType::Honey: item->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f); break;
    default: break;
  }
  Pay();
}

// When the market has no price for the kind, the price already held is paid, be it from content or
// an earlier sale.
void TruckControl::Pay() {
  if (const std::optional<int> market = truckrules::MarketPrice(goodsType, engine().registry().Get<DataManager>())) {
    price = *market;
  }
  if (MoneyManager* counter = moneyManager.Get()) counter->AddMoney(price);
}

void TruckControl::BlastAt(Vec3 localPosition) {
  const engine::ParticleEffect* blast = MoneyBlastEffect.Get();
  if (blast == nullptr) return;
  // The copy hangs from the truck's parent, so it does not move with the truck, and localPosition
  // is read in that parent's space.
  GameObject& copy = engine().Instantiate(blast->gameObject(), transform().Parent());
  copy.transform().localPosition = localPosition;
  if (auto* particles = copy.GetComponent<engine::ParticleEffect>()) particles->Play();
  engine().Destroy(copy, kBlastLife);
}

void TruckControl::ShowMissing() {
  if (engine::WorldText* label = RequireNumText.Get()) label->text = std::to_string(std::max(Missing(), 0));
}

void TruckControl::OrderCompleted() {
  // Removed so that a truck starting later under this key draws a new order instead of resuming
  // this one.
  engine().store().DeleteKey(OrderKey());
  engine().GetService<engine::HapticsService>().PlaySuccess();
  StartEngine();
  // Invoke takes the method's name as text, matching the operation names in Reflect; renaming a
  // method means changing both.
  Invoke("MoveOut", kMoveOutDelay);
  Invoke("AddGift", kGiftDelay);
}

void TruckControl::StartEngine() {
  if (engine::ParticleEffect* smoke = SmokeEffect.Get()) smoke->Play();
  if (auto* shake = GetComponent<Vibration>()) shake->KeepVibrate();
}

void TruckControl::MoveOut() {
  if (goodsType == ResourcesType::Chicken) {
    for (const auto& item : firstMats) {
      if (auto* chicken = item ? item->GetComponent<ChickenControl>() : nullptr) chicken->Moving();
    }
  }
  // The default follows the truck's own right axis, while Right and Left are fixed world
  // directions along x, however the truck is turned.
  Vec3 direction = transform().Right();
  if (moveOutDirection == MoveOutDirection::Right) direction = Vec3(1.0f, 0.0f, 0.0f);
  if (moveOutDirection == MoveOutDirection::Left) direction = Vec3(-1.0f, 0.0f, 0.0f);
  if (auto* shake = GetComponent<Vibration>()) {
    // The shaking ends where it started, not wherever the last jolt left the truck.
    const bool wasShaking = shake->IsShaking();
    shake->StopAllCoroutines();
    shake->isKeepVibrate = false;
    if (wasShaking) transform().SetPosition(shake->_startPos);
  }
  // Measured after the shake is undone, so a jolt does not shift the destination. Target and flag
  // are set before the drive starts because OnEnable relies on both.
  driveTarget_ = transform().Position() + kMoveOutDistance * direction;
  driving_ = true;
  StartDriving();
}

void TruckControl::StartDriving() {
  drive_ = StartCoroutine(DriveTo(time(), Handle<GameObject>(&gameObject()), driveTarget_, kMoveOutSpeed));
}

// Uses startPos because the truck itself has already left. The link set on the crate is how its
// collection gets back to this truck; without a truckGift no crate is placed.
void TruckControl::AddGift() {
  const GameObject* source = truckGift.Get();
  if (source == nullptr) return;
  GameObject& gift = engine().Instantiate(*source, truckrules::GiftPlace(startPos, moveOutDirection),
                                          source->transform().Rotation());
  if (auto* crate = gift.GetComponent<TruckGift>()) crate->truckControl = this;
}

// The replacement is requested at once, while this object lives on for kRemoveDelay.
void TruckControl::GiftCollected() {
  AddNewCar();
  engine().Destroy(gameObject(), kRemoveDelay);
}

void TruckControl::AddNewCar() {
  GameManager* manager = FindGameManager();
  if (manager == nullptr) return;
  // A kind without a case, such as None, brings no new truck.
  switch (goodsType) {
    case ResourcesType::Egg: manager->AddNewTruckEggAt(startPos); break;
    case ResourcesType::Chicken: manager->AddNewTruckChickenAt(startPos); break;
    case ResourcesType::Milk: manager->AddNewTruckMilkAt(startPos); break;
    case ResourcesType::Pig: manager->AddNewTruckPigAt(startPos); break;
    case ResourcesType::Bee: manager->AddNewTruckBeeAt(startPos); break;
    case ResourcesType::Honey: manager->AddNewTruckHoneyAt(startPos); break;
    default: break;
  }
}

void TruckControl::Block() {
  blocking = true;
  Invoke("Unblock", interval);
}

void TruckControl::Unblock() { blocking = false; }

void TruckControl::SetGraphic() {
  const GameManager* manager = FindGameManager();
  engine::Image* bubble = firstBubble.Get();
  if (manager == nullptr || bubble == nullptr) return;
  // An empty sprite name leaves the bubble's present picture in place.
  if (std::string sprite = manager->BubbleWithSpaceFor(goodsType); !sprite.empty()) bubble->sprite = std::move(sprite);
}

}  // namespace game
