/*
 * Keeps the young of a herd as handles in Youngs and brings them in, counts them and turns them
 * into adults. Spawn only creates and places an instance; its callers then set up the YoungAnimal
 * and record the handle, through AddYoung or, for restored young, directly. BornYoung raises
 * pendingYoung and hides the bubble, and YoungAppear lowers it and shows the bubble again at zero.
 * A handle in Youngs can go empty, so counts come from YoungCount and not from the vector's size.
 */
#include "animals/YoungField.h"

#include <algorithm>

#include "animals/HerdAnimal.h"
#include "animals/HerdField.h"
#include "animals/RoamLeg.h"
#include "animals/YoungAnimal.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

// Restored and free young appear within this many metres of their point.
constexpr float kYoungSpread = 2.0f;
constexpr float kFullTurnDegrees = 360.0f;

}  // namespace

// Restoring must come first: a hatched newcomer saves the current count and would overwrite the
// stored one before it was read.
void YoungField::OnStart() {
  AddSavedYoung();
  hatching_ = StartCoroutine(HatchingCoro());
}

void YoungField::OnEnable() {
  if (HasStarted()) KeepRunning(hatching_, [this] { return HatchingCoro(); });
}

std::string YoungField::CountKey() const {
  return saved::FieldKey(engine().scenes().ActiveSceneName(), gameObject().name, YoungCountSuffix(kind));
}

int YoungField::YoungCount() const {
  return static_cast<int>(
      std::count_if(Youngs.begin(), Youngs.end(), [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

// Returns null when YoungObj is not set, so callers must check. The new object is a child of this
// field and takes the point's local position as it is; an empty point means the field's own
// origin. Scattering moves it on x and z only and keeps the height.
GameObject* YoungField::Spawn(const Handle<GameObject>& point, bool scatter) {
  if (!YoungObj) return nullptr;
  engine::Random& random = engine().random();
  GameObject& young = engine().Instantiate(*YoungObj, &transform());
  engine::Vec3 local = point ? point->transform().localPosition : engine::Vec3(0.0f);
  if (scatter) {
    const glm::vec2 offset = random.InsideUnitCircle() * kYoungSpread;
    local += engine::Vec3(offset.x, 0.0f, offset.y);
  }
  young.transform().localPosition = local;
  FaceRandomly(young.transform(), random);
  return &young;
}

void YoungField::AddSavedYoung() {
  // A negative or oversized stored number is brought into 0 to kMostChickens before it drives the
  // loop.
  const int saved = std::clamp(engine().store().GetInt(CountKey(), 0), 0, kMostChickens);
  for (int i = 0; i < saved; ++i) {
    GameObject* young = Spawn(SavedAppearPoint ? SavedAppearPoint : AppearPoint, true);
    if (young == nullptr) return;
    // Goes past AddYoung on purpose of order: with 5 saved, AddYoung would store 1 after the
    // first, and leaving midway would lose the rest.
    Youngs.emplace_back(young);
    if (auto* control = young->GetComponent<YoungAnimal>()) {
      control->tumbles = false;
      control->SetField(*this);
    }
  }
}

engine::Routine YoungField::HatchingCoro() {
  for (;;) {
    // One pass takes at most one item and lets out at most one young, so three queued births need
    // three passes.
    if (hatchInput && !hatchInput->firstInputs.empty()) {
      hatchInput->RemoveMat(1);
      BornYoung();
    }
    if (pendingYoung > 0) YoungAppear();
    co_await engine::WaitForSeconds(hatchingTime);
  }
}

void YoungField::BornYoung() {
  ++pendingYoung;
  if (isBubbleShowing) {
    if (bubble) bubble->SetActive(false);
    isBubbleShowing = false;
  }
}

void YoungField::YoungAppear() {
  GameObject* young = Spawn(AppearPoint, false);
  // Leaving here keeps pendingYoung as it was, so the birth stays queued for the next pass.
  if (young == nullptr) return;
  if (tumbleIn) {
    // Tumbles in head over heels: one random angle on every axis.
    const float r = engine().random().Value() * kFullTurnDegrees;
    young->transform().SetLocalEulerAngles(engine::Vec3(r, r, r));
    if (auto* body = young->GetComponent<engine::CapsuleCollider>()) body->SetEnabled(true);
    if (auto* body = young->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  }
  if (auto* control = young->GetComponent<YoungAnimal>()) {
    control->tumbles = tumbleIn;
    control->SetField(*this);
  }
  AddYoung(*young);
  // YoungAppear is also exposed as an operation and may run with nothing queued; the floor keeps
  // the count from going negative.
  pendingYoung = std::max(pendingYoung - 1, 0);
  if (pendingYoung == 0 && !isBubbleShowing) {
    if (bubble) bubble->SetActive(true);
    isBubbleShowing = true;
  }
}

void YoungField::AddFakeYoung() { AddWalkingYoung(); }

GameObject* YoungField::AddWalkingYoung() {
  GameObject* young = Spawn(AppearPoint, true);
  if (young == nullptr) return nullptr;
  if (auto* control = young->GetComponent<YoungAnimal>()) {
    control->tumbles = false;
    control->SetField(*this);
  }
  AddYoung(*young);
  return young;
}

void YoungField::AddYoung(GameObject& young) {
  // Empty handles go first so that the front entry is the oldest living one and can be
  // dereferenced below.
  DropDeadEntries();
  Youngs.emplace_back(&young);
  if (YoungCount() > MaxYoung) {
    // Copied before the erase, which would leave a reference to the front entry dangling.
    Handle<GameObject> oldest = Youngs.front();
    Youngs.erase(Youngs.begin());
    if (auto* control = oldest->GetComponent<YoungAnimal>()) {
      control->StopAllCoroutines();
      control->CancelInvoke();
    }
    engine().Destroy(*oldest);
  }
  if (savesNewcomers_) SaveCount();
}

void YoungField::YoungGrowth(GameObject& young) {
  GameObject* adult = nullptr;
  if (AdultObj) {
    adult = &engine().Instantiate(*AdultObj, &transform());
    adult->transform().SetPosition(young.transform().Position());
    adult->transform().SetRotation(young.transform().Rotation());
  }
  // The entry is removed by hand before SaveCount, so the stored number no longer includes the
  // young one that grew up, even when AdultObj is empty.
  std::erase_if(Youngs, [&](const Handle<GameObject>& h) { return !h || h.Get() == &young; });
  engine().Destroy(young);
  SaveCount();
  if (adult != nullptr) SendHome(*adult);
}

void YoungField::SendHome(GameObject& adult) {
  auto* control = adult.GetComponent<HerdAnimal>();
  if (control == nullptr || !adultField) return;
  // Without transformA the walk passes through the adult field's own position; without transformB
  // the first point is used twice.
  const engine::Vec3 pointA = transformA ? transformA->transform().Position() : adultField->transform().Position();
  const engine::Vec3 pointB = transformB ? transformB->transform().Position() : pointA;
  control->MoveToField(*adultField, pointA, pointB);
}

void YoungField::SaveCount() { engine().store().SetInt(CountKey(), YoungCount()); }

void YoungField::DropDeadEntries() {
  std::erase_if(Youngs, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace game
