/*
 * Sets the map's buttons from the saved keys, animates them and loads the scene of the one
 * pressed. Opening the panel runs CheckLockingStatus, which starts a pulse through ButtonFlow for
 * a newly opened farm. The pulse and the panel's spin are coroutines that advance a fraction t by
 * frame time, so their speed does not depend on the frame rate.
 */
#include "progression/MapControl.h"

#include <cmath>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/present/Image.h"
#include "frame/DataManager.h"

namespace game {

namespace {

void ShowSprite(engine::Button& button, const std::string& sprite) {
  if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void MapControl::OnEnable() { CheckLockingStatus(); }

void MapControl::OnStart() {
  // Taken at start, not on each opening.
  if (const DataManager* data = engine().registry().Get<DataManager>()) currentUnlockLv = data->unlockedLv;
}

void MapControl::CheckLockingStatus() {
  engine::SaveStore& store = engine().store();
  for (std::size_t i = 0; i < MapButtons.size(); ++i) {
    engine::Button* button = MapButtons[i].Get();
    if (button == nullptr) continue;
    // A pulse cut short by closing the map leaves no button oversized.
    button->transform().localScale = engine::Vec3(1.0f);
    // Keys are numbered from 1, so the button at index 2 reads number 3.
    const std::string key = saved::Numbered(saved::kMapUnlock, static_cast<int>(i) + 1);
    // The first farm is open from the start, as the way back to it always is.
    if (!store.HasKey(key) && i != 0) {
      button->interactable = false;
      ShowSprite(*button, LockImage);
      continue;
    }
    button->interactable = true;
    // A button with no entry in orginalSprites keeps the picture it has.
    if (i < orginalSprites.size()) ShowSprite(*button, orginalSprites[i]);
    if (store.GetInt(key, 0) == 1) {
      ButtonFlow(*button);
      store.SetInt(key, 0);
    }
  }
  if (store.HasKey(saved::Numbered(saved::kMapUnlock, kComingSoonKey))) {
    if (engine::Button* soon = comingSoonButton.Get()) ShowSprite(*soon, ComingSoonImage);
  }
}

void MapControl::UnlockEffect(engine::Button& button) { ButtonFlow(button); }

void MapControl::ButtonFlow(engine::Button& button) { StartCoroutine(ButtonFlowCoro(&button, true, false)); }

void MapControl::FirstButtonEffect() {
  if (MapButtons.empty() || MapButtons.front().Get() == nullptr) return;
  // Pulses without the opening wait and on unscaled time, so slowing or stopping game time does
  // not slow it.
  StartCoroutine(ButtonFlowCoro(MapButtons.front(), false, true));
}

engine::Routine MapControl::ButtonFlowCoro(engine::Handle<engine::Button> button, bool waitFirst, bool unscaled) {
  if (waitFirst) {
    if (engine::Button* close = closeButton.Get()) close->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(kPulseDelay);
  }
  // Grows and shrinks for as long as the map is open; a button gone ends it.
  bool growing = true;
  while (true) {
    const float from = growing ? kPulseSmall : kPulseLarge;
    const float to = growing ? kPulseLarge : kPulseSmall;
    for (float t = 0.0f; t < 1.0f;) {
      t += (unscaled ? time().unscaledDeltaTime : time().deltaTime) / kPulseHalfSeconds;
      // The handle is resolved again each frame, because the button may be destroyed while the
      // coroutine is suspended.
      engine::Button* b = button.Get();
      if (b == nullptr) co_return;
      // Growing from 0.9 to 1.1, t = 0.25 gives 0.95. The clamp makes the last step land exactly
      // on the end size even when a long frame carries t past 1.
      const float s = from + (to - from) * engine::Clamp01(t);
      b->transform().localScale = engine::Vec3(s);
      co_await engine::WaitForEndOfFrame();
    }
    growing = !growing;
  }
}

void MapControl::Disappear(float duration) { StartCoroutine(DisappearCoro(duration)); }

engine::Routine MapControl::DisappearCoro(float duration) {
  const engine::Vec3 start = transform().EulerAngles();
  for (float t = 0.0f; t < duration;) {
    t += time().deltaTime;
    // One full turn about y, kept below 360: from 90 degrees, halfway gives 270 and three quarters
    // gives 0.
    const float y = std::fmod(start.y + 360.0f * engine::Clamp01(t / duration), 360.0f);
    transform().SetEulerAngles(engine::Vec3(start.x, y, start.z));
    co_await engine::NextFrame();
  }
  // Puts back the starting angle, and is the only step when duration is zero or less, as the loop
  // and its division are then skipped.
  transform().SetEulerAngles(engine::Vec3(start.x, std::fmod(start.y + 360.0f, 360.0f), start.z));
}

void MapControl::ButtonPressed(int index) {
  engine::SceneManager& scenes = engine().scenes();
  const int scene = index + 1;
  // Scene 0 cannot be opened from the map, and the scene count is itself one past the last index.
  if (scene < 1 || scene >= scenes.SceneCount()) return;
  scenes.LoadScene(scene);
}

}  // namespace game
