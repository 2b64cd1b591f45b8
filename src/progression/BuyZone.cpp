/*
 * Sells an unlock to a player who stands in the zone long enough. Trigger events set the contact
 * state, OnFrame times the wait, and a stay past it starts a run of two routines: one lowers the
 * price and the wallet together, the other throws notes for show. Both watch `isCollecting`, which
 * leaving the zone clears. When the price reaches zero, Full opens what the zone sells, sends the
 * camera to it and switches the zone off; a part payment is recorded for a later run.
 */
#include "progression/BuyZone.h"

#include <algorithm>
#include <cmath>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "frame/SoundManager.h"
#include "presentation/AppearScript.h"
#include "presentation/MultipleTargetsCamera.h"

namespace game {

namespace {
constexpr engine::Vec3 kNoteLift{0.0f, 1.0f, 0.0f};  // notes leave from above the player's feet
constexpr float kNoteApex = 2.0f;
constexpr float kNoteLegFactor = 3.5f;  // a leg lasts this / objectMoveSpeed seconds
}  // namespace

void BuyZone::OnStart() {
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) {
    gameManager = hub->GetComponent<GameManager>();
    money_ = hub->GetComponent<MoneyManager>();
  }
  levelManger = engine().FindComponent<LevelManger>();
  if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  SetGraphic();
}

MoneyManager* BuyZone::Money() const { return money_.Get(); }

void BuyZone::OnFrame() {
  // The clock stands still during a run and keeps its value, so the next run needs no fresh wait
  // unless the player left in between.
  if (isInContact && !isCollecting && contactTime < requireTime) contactTime += time().deltaTime;
}

void BuyZone::OnTriggerEnter(engine::Collider& other) { TriggerEntered(other.gameObject()); }
void BuyZone::OnTriggerStay(engine::Collider& other) { TriggerStayed(other.gameObject()); }
void BuyZone::OnTriggerExit(engine::Collider& other) { TriggerLeft(other.gameObject()); }

void BuyZone::TriggerEntered(const engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = true;
  contactTime = 0.0f;
}

void BuyZone::TriggerStayed(const engine::GameObject& other) {
  // Checked on every stay, so a new run follows the last one while the player keeps standing.
  if (!isInContact || contactTime < requireTime || isCollecting || isFull) return;
  if (!other.CompareTag("Player")) return;
  const MoneyManager* money = Money();
  if (money == nullptr || money->currentMoney <= 0) return;
  StartReduceMoney();
}

void BuyZone::RecordRemaining() {
  // Written with every payment, so the money spent and the price left are saved together.
  if (LevelManger* record = levelManger.Get()) record->SetUnlockRemain(*this);
}

// Clearing `isCollecting` makes both routines stop at their next check; what was paid so far stays
// paid.
void BuyZone::TriggerLeft(const engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = false;
  contactTime = 0.0f;
  isCollecting = false;
  if (!isFull) RecordRemaining();
}

void BuyZone::SetGraphic() {
  if (engine::WorldText* label = numText_first.Get()) label->text = std::to_string(requiredNum_First);
}

void BuyZone::StartReduceMoney() {
  const MoneyManager* money = Money();
  if (money == nullptr) return;
  // Both routines loop on this flag, so it has to be set before they start.
  isCollecting = true;
  // A negative price from content would pay the player; it counts as nothing owed.
  requiredNum_First = std::max(requiredNum_First, 0);
  const int have = std::max(money->currentMoney, 0);
  const int owed = requiredNum_First;
  // The target is the price left after this run. With a price of 100 and 30 in the wallet it is
  // 70; with 100 or more in the wallet it is 0, which completes the zone.
  const int target = have < owed ? owed - have : 0;
  StartCoroutine(DeductMoneyCoro(target));
  StartCoroutine(ThrowMoneyObjectCoro());
}

// Interpolates the price from its start to `target` over `payDuration` and charges the difference
// from the last frame, so wallet and price move by the same amount. From 100 to 70, a quarter of
// the way gives 92.5, cut to 92: a step of 8.
engine::Routine BuyZone::DeductMoneyCoro(int target) {
  const int start = requiredNum_First;
  const float duration = payDuration;
  float t = 0.0f;
  int paid = 0;
  while (true) {
    t += time().deltaTime;
    // A duration of zero or less pays the whole share in the first pass.
    const float f = duration > 0.0f ? engine::Clamp01(t / duration) : 1.0f;
    // In doubles: a float cannot hold every price near the int limit.
    const int owed = static_cast<int>(static_cast<double>(start) + (static_cast<double>(target) - start) * f);
    const int step = requiredNum_First - owed;
    if (MoneyManager* money = Money()) money->ReduceMoney(step);
    paid += step;
    requiredNum_First = owed;
    RecordRemaining();
    SetGraphic();
    // The last payment completes the zone in the same frame, so the save never holds a zone
    // paid off but not yet completed (a restart would ask the whole price again).
    if (owed == 0) break;
    co_await engine::NextFrame();
    // Tested after the wait, so a player who has just left is not charged for another frame.
    if (t > duration || !isCollecting) break;
  }
  // Rounding may have left a unit or two; a finished run takes exactly its share.
  if (isCollecting && paid != start - target) {
    requiredNum_First = target;
    RecordRemaining();
    SetGraphic();
    if (MoneyManager* money = Money()) money->ReduceMoney(start - paid - target);
  }
  // A run that was short of money or broken off leaves a price above zero, and the zone stays
  // open.
  if (requiredNum_First == 0) Full();
  isCollecting = false;
}

// Throws one note at a time, each rising to an apex and then dropping to the zone's origin, until
// the run ends. The notes carry no value; payment is DeductMoneyCoro's work.
engine::Routine BuyZone::ThrowMoneyObjectCoro() {
  // At a speed of 7 the leg is 0.5 s; zero and negative speeds count as 1.
  const float leg = kNoteLegFactor / static_cast<float>(objectMoveSpeed > 0 ? objectMoveSpeed : 1);
  while (isCollecting) {
    const engine::GameObject* note = moneyObj.Get();
    const Player* p = player.Get();
    if (note == nullptr || p == nullptr) co_return;
    engine::GameObject& copy = engine().Instantiate(*note, &transform());
    copy.transform().SetPosition(p->transform().Position() + kNoteLift);
    engine::Handle<engine::GameObject> flying = &copy;
    ++notesInFlight_;
    const engine::Vec3 from = copy.transform().localPosition;
    // In local coordinates the zone's origin is zero, so halving x and z puts the apex midway
    // between the player and the zone.
    const engine::Vec3 apex{from.x * 0.5f, kNoteApex, from.z * 0.5f};
    for (float u = 0.0f; u < 1.0f && isCollecting;) {
      u += time().deltaTime / leg;
      if (engine::GameObject* n = flying.Get()) n->transform().localPosition = glm::mix(from, apex, engine::Clamp01(u));
      co_await engine::WaitForStep();
    }
    bool landed = true;
    for (float u = 0.0f; u < 1.0f;) {
      if (!isCollecting) {
        landed = false;
        break;
      }
      u += time().deltaTime / leg;
      if (engine::GameObject* n = flying.Get()) n->transform().localPosition = glm::mix(apex, engine::Vec3(0.0f), engine::Clamp01(u));
      co_await engine::WaitForStep();
    }
    // Reached after a landing and after a broken-off flight alike, so the note and its count are
    // cleared up either way.
    if (engine::GameObject* n = flying.Get()) engine().Destroy(*n);
    --notesInFlight_;
    if (!landed) co_return;
  }
}

// The zone deactivates itself last, once the records, reveals and camera visits have been
// requested. The visits run as routines of the camera component, not of this zone.
void BuyZone::Full() {
  isFull = true;
  if (isLastItem) OpenNextFarm();
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayUnlockSound();
  LevelManger* record = levelManger.Get();
  if (record != nullptr) record->UnlockZoneCompleted(gameObject());
  for (const auto& handle : UnlockObjs) {
    engine::GameObject* object = handle.Get();
    if (object == nullptr) continue;
    Reveal(*object);
    if (record != nullptr) record->ObjectUnlocked(*object);
  }
  if (MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine())) {
    engine::GameObject* first = ZoomObjs.empty() ? nullptr : ZoomObjs[0].Get();
    engine::GameObject* second = ZoomObjs.size() >= 2 ? ZoomObjs[1].Get() : nullptr;
    if (first != nullptr && second != nullptr) {
      camera->TempZoomToDouble(*first, *second, kZoomDelay);
    } else if (first != nullptr) {
      camera->TempZoomTo(*first, kZoomDelay, 0.0f, false);
    }
  }
  // The level record tells whether these are already open, so without one they are skipped. Each
  // newly opened object asks for its own visit.
  if (record != nullptr) {
    for (const auto& handle : UnlockObjs_FurtherCheck) {
      engine::GameObject* object = handle.Get();
      if (object == nullptr || record->CheckIfUnlocked(*object)) continue;
      record->ObjectUnlocked(*object);
      Reveal(*object);
      ZoomTo(*object);
    }
  }
  // Chicken takes precedence over pig; cow is checked by itself.
  if (UnlockSellChicken) {
    CallOn(chickenField, "SetCatchChickenAvaviable");
  } else if (UnlockSellPig) {
    CallOn(pigField, "SetCatchPigAvaviable");
  }
  if (UnlockSellCow) CallOn(cowField, "SetCatchCowAvaviable");
  gameObject().SetActive(false);
}

void BuyZone::OpenNextFarm() {
  // The next farm's vehicle and its map button open, and this farm counts as passed (which
  // starts the next farm's offline clock).
  if (DataManager* data = engine().registry().Get<DataManager>()) {
    data->SetLevelUnlocked(unlockedIndex);
    data->SetLevelPassed(engine().scenes().ActiveSceneIndex());
  }
  engine::SaveStore& store = engine().store();
  const std::string mapKey = saved::Numbered(saved::kMapUnlock, unlockedIndex);
  // An existing entry is left as it is, whatever its value.
  if (!store.HasKey(mapKey)) store.SetInt(mapKey, 1);
}

void BuyZone::Reveal(engine::GameObject& object) {
  object.SetActive(true);
  if (auto* appear = object.GetComponent<AppearScript>()) appear->SetEnabled(true);
}

void BuyZone::ZoomTo(engine::GameObject& object) {
  if (MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine())) {
    camera->TempZoomTo(object, kZoomDelay, 0.0f, false);
  }
}

// Operations are called by name through the component base, so the zone does not depend on the
// field types; an unset field is skipped.
void BuyZone::CallOn(const engine::Handle<engine::Component>& target, std::string_view operation) {
  if (engine::Component* c = target.Get()) c->CallOperation(operation);
}

void BuyZone::Appear() { StartCoroutine(AppearEffect(5.0f, &gameObject())); }

// Grows from the current scale to 1 in 1 / `speed` seconds, so the 5 used by Appear takes about
// 0.2 s. The handle is looked up again each frame, since the target can go away during the wait.
engine::Routine BuyZone::AppearEffect(float speed, engine::Handle<engine::GameObject> target) {
  engine::GameObject* object = target.Get();
  if (object == nullptr) co_return;
  const engine::Vec3 from = object->transform().localScale;
  for (float u = 0.0f; u < 1.0f;) {
    u += time().deltaTime * speed;
    if (engine::GameObject* o = target.Get()) o->transform().localScale = glm::mix(from, engine::Vec3(1.0f), engine::Clamp01(u));
    co_await engine::WaitForEndOfFrame();
  }
  engine().GetService<engine::HapticsService>().PlaySuccess();
}

}  // namespace game
