#include "progression/PlayedFarmClock.h"

#include <algorithm>

#include "base/SavedKeys.h"
#include "engine/Engine.h"

namespace game {

void PlayedFarmClock::OnStart() {
  farm_ = engine().scenes().ActiveSceneIndex();
  playedSince_ = engine().clock().Now();
}

void PlayedFarmClock::OnDestroy() {
  if (HasStarted()) Leave();
}

void PlayedFarmClock::OnAppEvent(engine::AppEvent event) {
  if (event == engine::AppEvent::Foreground) {
    playedSince_ = engine().clock().Now();
  } else {
    Leave();
  }
}

void PlayedFarmClock::Leave() {
  using engine::LocalClock;
  const LocalClock::Micros now = engine().clock().Now();
  const LocalClock::Micros since = playedSince_;
  playedSince_ = now;
  engine::SaveStore& store = engine().store();
  const std::string key = saved::Numbered(saved::kOfflineSince, farm_);
  const auto started = LocalClock::Parse(store.GetString(key, ""));
  // A clock not started yet, or a calendar set back, has no played time to take out.
  if (!started || now <= since) return;
  // A collect while playing restarted the clock: only the time since then was played.
  const LocalClock::Micros from = std::max(*started, since);
  if (now <= from) return;
  store.SetString(key, engine().clock().Format(*started + (now - from)));
}

}  // namespace game
