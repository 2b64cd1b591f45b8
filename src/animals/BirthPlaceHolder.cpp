/*
 * One cow passes through a chain of steps: ReceiveCow claims the place and starts the flight,
 * Landed begins the lying time, and CowGiveBirth starts the routine that makes the calf and later
 * frees the place. The claim is made before the flight, so no second cow is accepted meanwhile.
 * The cow is kept as a handle and looked up again after each wait. The CountAway(1) made on
 * landing is taken back when the cow goes home.
 */
#include "animals/BirthPlaceHolder.h"

#include "animals/BirthPlaceReceiver.h"
#include "animals/HerdAnimal.h"
#include "animals/HerdField.h"
#include "animals/RoamLeg.h"
#include "animals/YoungAnimal.h"
#include "animals/YoungField.h"
#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "player/ItemMotion.h"

namespace game {

namespace {

// The cow lies facing back along the row; the calf is born facing the same way.
const engine::Vec3 kLyingAngles{0.0f, -180.0f, 0.0f};
// Whole seconds added to the lying time, drawn below this.
constexpr int kBirthJitter = 5;
// The cow gets up 2 or 3 s after the calf is born.
constexpr int kGetUpMin = 2;
constexpr int kGetUpMax = 4;

}  // namespace

void BirthPlaceHolder::OnCreate() {
  if (!birthPlaceReceiver) birthPlaceReceiver = gameObject().GetComponentInParent<BirthPlaceReceiver>();
}

bool BirthPlaceHolder::ReceiveCow(HerdAnimal& cow, bool isFromPlayer) {
  if (isOccupied) return false;
  isOccupied = true;
  OccupiedCow = &cow;
  cow.LieDown();
  // The angles and the flight to (0, 0, 0) are both local, so the cow must become a child of this
  // place first.
  cow.transform().SetParent(&transform());
  cow.transform().SetLocalEulerAngles(kLyingAngles);
  StartCoroutine(FlyLocal(&cow.gameObject(), static_cast<float>(objectMoveSpeed), engine::Vec3(0.0f),
                          [this, isFromPlayer] { Landed(isFromPlayer); }));
  return true;
}

void BirthPlaceHolder::Landed(bool isFromPlayer) {
  HerdAnimal* cow = OccupiedCow.Get();
  // The cow vanished in flight. It was not yet counted away, so only the place has to be given
  // back.
  if (cow == nullptr) {
    isOccupied = false;
    if (birthPlaceReceiver) birthPlaceReceiver->UpdateVacancy();
    return;
  }
  if (isFromPlayer) engine().GetService<engine::HapticsService>().PlayLightSelection();
  cow->transform().SetLocalEulerAngles(kLyingAngles);
  if (cow->animator) cow->animator->CrossFade("Birth", kCrossFade);
  if (birthPlaceReceiver && birthPlaceReceiver->cowField) birthPlaceReceiver->cowField->CountAway(1);
  Invoke("CowGiveBirth", DataManager::CowGiveBirthTime + static_cast<float>(engine().random().Range(0, kBirthJitter)));
}

void BirthPlaceHolder::CowGiveBirth() { StartCoroutine(GiveBirthCoro()); }

engine::Routine BirthPlaceHolder::GiveBirthCoro() {
  BirthPlaceReceiver* receiver = birthPlaceReceiver.Get();
  // Without a receiver, calf prefab or young field no calf is born, but the cow still gets up and
  // frees the place.
  if (receiver != nullptr && receiver->LittleCowObj && receiver->youngField) {
    engine::GameObject& calf = engine().Instantiate(*receiver->LittleCowObj, &transform());
    calf.transform().localPosition = engine::Vec3(0.0f);
    calf.transform().SetLocalEulerAngles(kLyingAngles);
    receiver->youngField->AddYoung(calf);
    if (auto* control = calf.GetComponent<YoungAnimal>()) control->JustBorn(*receiver->youngField);
  }
  co_await engine::WaitForSeconds(static_cast<float>(engine().random().Range(kGetUpMin, kGetUpMax)));
  // Fetched again because the pointer taken before the wait may no longer be valid.
  receiver = birthPlaceReceiver.Get();
  HerdAnimal* cow = OccupiedCow.Get();
  // Freed even when the cow is gone, and before UpdateVacancy below, which counts the occupied
  // places.
  isOccupied = false;
  OccupiedCow = nullptr;
  if (cow != nullptr && receiver != nullptr && receiver->cowField) {
    HerdField& home = *receiver->cowField;
    home.CountAway(-1);
    cow->SetEnabled(true);
    YoungField* young = receiver->youngField.Get();
    // Without a first point the way home starts from the herd field's own position; without a
    // second one, both points are the same.
    const engine::Vec3 pointA = young && young->transformA ? young->transformA->transform().Position()
                                                           : home.transform().Position();
    const engine::Vec3 pointB = young && young->transformB ? young->transformB->transform().Position() : pointA;
    cow->MoveToField(home, pointA, pointB);
  }
  if (receiver != nullptr) receiver->UpdateVacancy();
}

}  // namespace game
