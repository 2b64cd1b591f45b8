/*
 * Runs a one-way trip that starts with a trigger contact and ends in a request for the other farm.
 * MovePlayer hands this component to the player's boarding walk or, lacking a point, goes straight
 * to MoveOut. MoveOut starts the CallFinish timer and the drive-off side by side, and neither
 * waits for the other.
 */
#include "progression/TransitionControl.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/Vibration.h"
#include "player/Player.h"
#include "presentation/AppearScript.h"
#include "trucks/VehicleDrive.h"

namespace game {

namespace {

void Hide(const engine::Handle<engine::GameObject>& object) {
  if (engine::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void TransitionControl::OnCreate() {
  // Farm 1 returns before the lookup, so its vehicle stays even with no DataManager registered.
  if (GoingFarmIndex == 1) return;
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !data->GetIfLevelUnlocked(GoingFarmIndex)) gameObject().SetActive(false);
}

void TransitionControl::OnEnable() {
  if (auto* appear = GetComponent<AppearScript>()) appear->SetEnabled(true);
}

void TransitionControl::OnTriggerStay(engine::Collider& other) {
  if (isTriggered || !other.gameObject().CompareTag("Player")) return;
  if (auto* p = other.gameObject().GetComponent<Player>()) {
    // Set before boarding begins, because this callback can repeat while the player stands in the
    // trigger.
    isTriggered = true;
    MovePlayer(*p);
  }
}

void TransitionControl::MovePlayer(Player& player) {
  Hide(GreyArea);
  Hide(bubble);
  // The board leaves the vehicle and the player joins it, so the drive carries the player but not
  // the board.
  if (engine::GameObject* board = BackBoard.Get()) board->transform().SetParent(transform().Parent());
  player.transform().SetParent(&transform());
  engine::GameObject* a = Point_A.Get();
  engine::GameObject* b = Point_B.Get();
  engine::GameObject* c = Point_C.Get();
  if (a == nullptr || b == nullptr || c == nullptr) {
    // Without its boarding path the vehicle still leaves with the player.
    MoveOut();
    return;
  }
  player.MoveToTruckTransition(*a, *b, *c, *this);
}

void TransitionControl::MoveOut() {
  // Of these 3 s the engine warm-up takes 1 s, which leaves about 2 s of driving before the load.
  Invoke("CallFinish", kFinishDelay);
  StartEngine();
}

void TransitionControl::StartEngine() {
  if (engine::ParticleEffect* effect = dust.Get()) effect->Play();
  if (auto* shake = GetComponent<Vibration>()) shake->KeepVibrate();
  StartCoroutine(MoveOutCorotine(kDriveSpeed, transform().Position() + kDriveDistance * transform().Forward()));
}

engine::Routine TransitionControl::MoveOutCorotine(float speed, engine::Vec3 targetPos) {
  co_await engine::WaitForSeconds(kEngineWarmUp);
  if (auto* shake = GetComponent<Vibration>()) shake->StopAllCoroutines();
  co_await DriveTo(time(), &gameObject(), targetPos, speed);
}

void TransitionControl::CallFinish() {
  // Tries the wired manager, then one found by tag, and last loads the scene whose index equals
  // GoingFarmIndex.
  if (GameManager* gm = gameManager.Get()) {
    gm->GoToFarm(GoingFarmIndex);
    return;
  }
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) {
    if (auto* gm = hub->GetComponent<GameManager>()) {
      gm->GoToFarm(GoingFarmIndex);
      return;
    }
  }
  engine().scenes().LoadScene(GoingFarmIndex);
}

}  // namespace game
