/*
 * Turns a count of waiting chicks into live ones at a steady pace and swaps each grown chick for a
 * chicken. BornChick normally just raises the count; the loop begun in OnStart spends it through
 * ChickAppear, which hands the chick this field so that it can later report back to ChickGrowth.
 * Queueing hides the hint bubble, and hatching the last waiting chick shows it again.
 */
#include "animals/ChickField.h"

#include <algorithm>

#include "animals/ChickControl.h"
#include "animals/ChickenControl.h"
#include "animals/ChickenField.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"

namespace game {

using engine::GameObject;

namespace {

// Presentation mode spawns chicks until a draw of 1 to 4 (upper bound exclusive, drawn anew
// after each chick) is reached, so a show pen gets a loose handful.
constexpr int kShowChicksMin = 1;
constexpr int kShowChicksMax = 5;

}  // namespace

void ChickField::OnStart() { hatching_ = StartCoroutine(HatchingCoro()); }

void ChickField::OnEnable() {
  // Switched off and on, the pen hatches its queue again; the first start is OnStart's.
  if (HasStarted()) KeepRunning(hatching_, [this] { return HatchingCoro(); });
}

engine::Routine ChickField::HatchingCoro() {
  for (;;) {
    // The check comes before the wait: a chick already queued at the start appears at once, while
    // one queued just after a check waits almost the full hatchingTime.
    if (pendingChicks > 0) ChickAppear();
    co_await engine::WaitForSeconds(hatchingTime);
  }
}

void ChickField::BornChick() {
  if (isCreative) {
    BornPhysicChick();
    return;
  }
  ++pendingChicks;
  if (isBubbleShowing) {
    if (bubble) bubble->SetActive(false);
    isBubbleShowing = false;
  }
}

GameObject& ChickField::SpawnChick() {
  GameObject& chick = engine().Instantiate(*ChickObj, &transform());
  chick.transform().localPosition = chickAppearPoint ? chickAppearPoint->transform().localPosition : engine::Vec3(0.0f);
  FaceRandomly(chick.transform(), engine().random());
  return chick;
}

void ChickField::ChickAppear() {
  // Leaving before the decrement keeps the queue intact while no template is set.
  if (!ChickObj) return;
  GameObject& chick = SpawnChick();
  if (auto* control = chick.GetComponent<ChickControl>()) control->SetField(*this);
  Chicks.emplace_back(&chick);
  --pendingChicks;
  if (pendingChicks <= 0 && !isBubbleShowing) {
    if (bubble) bubble->SetActive(true);
    isBubbleShowing = true;
  }
}

void ChickField::BornPhysicChick() {
  if (!ChickObj) return;
  int made = 0;
  do {
    GameObject& chick = SpawnChick();
    if (auto* control = chick.GetComponent<ChickControl>()) control->StartWalk();
    // With even draws, a second chick follows in 3 of 4 cases, a third in 2 of 4 and a fourth in 1
    // of 4; no draw exceeds 4.
    ++made;
  } while (made < engine().random().Range(kShowChicksMin, kShowChicksMax));
}

void ChickField::ChickGrowth(GameObject& chick) {
  GameObject* chicken = nullptr;
  if (ChickenObj) {
    chicken = &engine().Instantiate(*ChickenObj, &transform());
    // Both birds are children of this pen, so the local position carries over as it is; it is read
    // before the chick is destroyed.
    chicken->transform().localPosition = chick.transform().localPosition;
  }
  auto it = std::find_if(Chicks.begin(), Chicks.end(),
                         [&](const engine::Handle<GameObject>& h) { return h.Get() == &chick; });
  if (it != Chicks.end()) Chicks.erase(it);
  engine().Destroy(chick);
  if (chicken == nullptr || !chickenField) return;
  chickenField->AddChicken(*chicken);
  auto* control = chicken->GetComponent<ChickenControl>();
  if (control != nullptr && transformA && transformB) control->MoveToChickenField(*chickenField, *transformA, *transformB);
}

}  // namespace game
