/*
 * Funnels open and close requests through Request, which plays the clip at once, parks it behind a
 * running animation, or drops it. The trigger events and the counted Enter and Leave both end
 * there. Finish sets isOpen as it starts a clip, and pending_ records what is still waiting so
 * that OnEnable can resume it.
 */
#include "customers/DoorControl.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
constexpr double kAnimationCheck = 0.3;
bool ControlOpensFor(const engine::GameObject& walker) { return walker.CompareTag("Player") || walker.CompareTag("Student"); }
}  // namespace

void DoorControl::OnTriggerEnter(engine::Collider& other) {
  if (!ControlOpensFor(other.gameObject())) return;
  if (withDelayCheck) ++contantCount;
  Open();
}

void DoorControl::OnTriggerExit(engine::Collider& other) {
  if (!ControlOpensFor(other.gameObject())) return;
  if (withDelayCheck) {
    Leave();
  } else {
    Close();
  }
}

void DoorControl::OnEnable() {
  // A request waiting for the running animation is not dropped by a switch off.
  if (pending_ != Pending::None) KeepRunning(waiting_, [this] { return DoorCoro(pending_ == Pending::Open); });
}

void DoorControl::Enter() {
  ++contantCount;
  Open();
}

void DoorControl::Leave() {
  --contantCount;
  // The count is read again after the delay, since someone may have stepped in meanwhile; with
  // OpenDelayCheck at 6 that is six seconds later.
  if (contantCount <= 0) Invoke("CheckShouldClose", OpenDelayCheck);
}

void DoorControl::CheckShouldClose() {
  if (contantCount <= 0) Close();
}

bool DoorControl::Animating() const { return doorAni && doorAni->IsPlaying(); }

void DoorControl::Open() { Request(true); }
void DoorControl::Close() { Request(false); }

void DoorControl::Request(bool open) {
  // isOpen tells the side last played, not the side last asked for: an open door with a close
  // waiting still counts as open, so asking to open only cancels the wait.
  if (isOpen == open) {
    // Already so, or about to be: a waiting request the other way is dropped.
    if (pending_ == (open ? Pending::Close : Pending::Open)) {
      StopAllCoroutines();
      pending_ = Pending::None;
    }
    return;
  }
  if (Animating()) {
    // The older wait is stopped first; two DoorCoro loops would each play their clip in the end.
    StopAllCoroutines();
    pending_ = open ? Pending::Open : Pending::Close;
    waiting_ = StartCoroutine(DoorCoro(open));
    return;
  }
  Finish(open);
}

void DoorControl::Finish(bool open) {
  pending_ = Pending::None;
  isOpen = open;
  if (doorAni) doorAni->Play(open ? OpenAniName : CloseAniName);
}

engine::Routine DoorControl::DoorCoro(bool open) {
  for (;;) {
    co_await engine::WaitForSeconds(kAnimationCheck);
    if (!Animating()) {
      Finish(open);
      co_return;
    }
  }
}

}  // namespace game
