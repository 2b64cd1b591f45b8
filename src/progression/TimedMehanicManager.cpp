/*
 * Runs a repeating drop: a countdown, a ready spot, and a balloon once the player steps on it. Two
 * saved entries carry the state between runs: the moment of the last take under prefString, and a
 * flag that a drop is waiting. OnStart picks the state from them, CheckCounterTime works out the
 * time left from the saved moment, and TMCounter ticks down to TMReady. PlayerOnSpot then releases
 * the balloon and SetTM begins the next wait.
 */
#include "progression/TimedMehanicManager.h"

#include <algorithm>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/system/LocalClock.h"
#include "frame/GameManager.h"
#include "presentation/MultipleTargetsCamera.h"
#include "progression/DropCountdown.h"
#include "progression/TMBalloon.h"

namespace game {

namespace {

// The moment of the last take, or nothing when absent or damaged.
std::optional<engine::LocalClock::Micros> LastTake(engine::Engine& e, const std::string& key) {
  return engine::LocalClock::Parse(e.store().GetString(key, ""));
}

}  // namespace

void TimedMehanicManager::OnStart() {
  engine::SaveStore& store = engine().store();
  // Tested first, so a drop that was ready but not taken is still ready in the next run, whatever
  // the saved moment says.
  if (store.HasKey(saved::kDropReady)) {
    Appear();
    TMReady();
  } else if (LastTake(engine(), prefString)) {
    CheckCounterTime();
  } else {
    // No drop ever taken: the first comes a little into the new game.
    Hide();
    Invoke("Appear", firstAppearTime);
    // The same delay as the marker's, so both come together. Nothing is saved before then, so
    // leaving earlier starts this wait afresh.
    Invoke("TMReady", firstAppearTime);
  }
}

void TimedMehanicManager::OnEnable() {
  // HasStarted keeps out the first enabling, when OnStart has not yet chosen a state.
  if (HasStarted() && isCounting) KeepRunning(counter_, [this] { return TMCounter(); });
}

void TimedMehanicManager::OnAppEvent(engine::AppEvent event) {
  // The time left is taken anew from the saved moment, so time spent in the background counts.
  if (event == engine::AppEvent::Foreground && !isReady && LastTake(engine(), prefString)) CheckCounterTime();
}

void TimedMehanicManager::CheckCounterTime() {
  const auto taken = LastTake(engine(), prefString);
  if (!taken) return;
  // A calendar set back counts as no time passed, never as a longer wait.
  const double elapsed = std::max(0.0, engine::LocalClock::SecondsBetween(*taken, engine().clock().Now()));
  // With TMOpenTime at 300, 100 s away leaves 200. Exactly 300 leaves 0, and the counter's first
  // tick makes the drop ready.
  if (elapsed > TMOpenTime) {
    // The old counter is stopped first, or it could call TMReady a second time.
    StopCoroutine(counter_);
    isCounting = false;
    timeRemin = 0.0;
    TMReady();
    return;
  }
  timeRemin = TMOpenTime - elapsed;
  ShowCountdown();
  KeepRunning(counter_, [this] { return TMCounter(); });
}

engine::Routine TimedMehanicManager::TMCounter() {
  isCounting = true;
  while (true) {
    // The first second is taken off before any wait: from 3, the ticks give 2, 1 and 0, with two
    // waits between them.
    timeRemin -= 1.0;
    ShowCountdown();
    if (timeRemin <= 0.0) {
      isCounting = false;
      TMReady();
      co_return;
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

void TimedMehanicManager::ShowCountdown() {
  if (engine::WorldText* text = CountDownText.Get()) text->text = DropCountdownText(timeRemin);
}

void TimedMehanicManager::TMReady() {
  if (engine::WorldText* text = CountDownText.Get()) text->text = "Ready";
  isReady = true;
  // Saved for OnStart in a later run; PlayerOnSpot removes it.
  engine().store().SetInt(saved::kDropReady, 1);
  if (GameManager* gm = engine().FindComponent<GameManager>()) gm->ShowParachuteButton();
}

void TimedMehanicManager::OnTriggerEnter(engine::Collider& other) { PlayerOnSpot(other.gameObject()); }

// The player may already be standing on the spot when the drop becomes ready, and then no new
// enter comes.
void TimedMehanicManager::OnTriggerStay(engine::Collider& other) { PlayerOnSpot(other.gameObject()); }

void TimedMehanicManager::PlayerOnSpot(engine::GameObject& other) {
  if (!isReady || !other.CompareTag("Player")) return;
  const engine::GameObject* point = BalloonPoint.Get();
  BalloonCome(point != nullptr ? point->transform().Position() : transform().Position(), num);
  // Clears isReady, so further trigger calls during the same visit release no second balloon.
  SetTM();
  Disappear();
  if (GameManager* gm = engine().FindComponent<GameManager>()) gm->HideParachuteButton();
  // Removed only after SetTM has saved the take; with both entries missing, OnStart would treat
  // the game as new.
  engine().store().DeleteKey(saved::kDropReady);
}

void TimedMehanicManager::BalloonCome(engine::Vec3 point, int count) {
  const engine::GameObject* source = Balloon.Get();
  if (source == nullptr) return;
  engine::GameObject& balloon = engine().Instantiate(*source);
  if (TMBalloon* b = balloon.GetComponent<TMBalloon>()) b->MoveIn(point, count);
}

void TimedMehanicManager::SetTM() {
  isReady = false;
  timeRemin = TMOpenTime;
  engine().store().SetString(prefString, engine().clock().NowText());
  // Two counters at once would both take seconds off timeRemin.
  StopCoroutine(counter_);
  counter_ = StartCoroutine(TMCounter());
}

void TimedMehanicManager::Appear() {
  Show();
  StartCoroutine(ScaleEffect(2.0f, false));
}

void TimedMehanicManager::Disappear() {
  StartCoroutine(ScaleEffect(2.0f, true));
  // The spot comes back soon, showing the countdown.
  Invoke("Appear", 10.0);
}

void TimedMehanicManager::Show() {
  if (engine::GameObject* o = bubble.Get()) o->SetActive(true);
  if (engine::GameObject* o = Effect.Get()) o->SetActive(true);
}

void TimedMehanicManager::Hide() {
  if (engine::GameObject* o = bubble.Get()) o->SetActive(false);
  if (engine::GameObject* o = Effect.Get()) o->SetActive(false);
}

void TimedMehanicManager::ZoomTo() {
  if (MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine())) camera->TempZoomTo(gameObject(), 0.0f, 0.0f, false);
}

engine::Routine TimedMehanicManager::ScaleEffect(float speed, bool disappearing) {
  // A squash and a stretch, then the final size; the marker is what grows and shrinks, so the
  // spot's own trigger stays where it is.
  engine::GameObject* marker = bubble.Get();
  if (marker == nullptr) co_return;
  // Held by handle because the marker may be destroyed during the waits below.
  engine::Handle<engine::GameObject> held = marker;
  const engine::Vec3 steps[] = {{0.9f, 1.2f, 0.9f}, {1.1f, 0.9f, 1.1f}, disappearing ? engine::Vec3(0.0f) : engine::Vec3(1.0f)};
  for (const engine::Vec3& to : steps) {
    engine::GameObject* o = held.Get();
    if (o == nullptr) co_return;
    const engine::Vec3 from = o->transform().localScale;
    float t = 0.0f;
    while (t < 1.0f) {
      // At speed 2 progress grows by 6 a second, so a step lasts a sixth of a second and all three
      // about half a second, well before Disappear's delayed Appear.
      t = std::min(1.0f, t + time().deltaTime * speed * 3.0f);
      if (engine::GameObject* now = held.Get()) now->transform().localScale = from + (to - from) * t;
      co_await engine::WaitForEndOfFrame();
    }
  }
  if (disappearing) {
    if (engine::GameObject* o = held.Get()) {
      // Back to full size as it is hidden, so a later Show does not bring up a marker of zero
      // size.
      o->transform().localScale = engine::Vec3(1.0f);
      o->SetActive(false);
    }
  }
}

}  // namespace game
