// A farm for the time-away features, built in code: game data, the game manager with its
// money counter and a player, on a build list of six empty scenes with farm `farm` loaded. The
// calendar is fixed at kAwayNow in UTC and moves only by Later(); frames are 0.02 s.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/present/PresentationTypes.h"
#include "engine/system/LocalClock.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "progression/RegisterProgressionTypes.h"

namespace progressiontest {

inline constexpr engine::LocalClock::Micros kAwayNow = 1'748'768'400'000'000;  // 2025-06-01T09:00:00Z
inline constexpr engine::LocalClock::Micros kSecond = engine::LocalClock::kMicrosPerSecond;

struct AwayScene {
  engine::Engine e;
  game::DataManager* data = nullptr;
  game::GameManager* gm = nullptr;
  game::MoneyManager* money = nullptr;
  engine::GameObject* player = nullptr;

  explicit AwayScene(int farm = 1) {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterProgressionTypes(e.types());
    for (int i = 0; i < 6; ++i)
      e.scenes().AddScene({"scene" + std::to_string(i), [](engine::Engine&) { return std::nullopt; }});
    e.scenes().LoadSceneImmediately(farm);
    e.clock().SetZoneOffset(0);
    e.clock().SetFixedNow(kAwayNow);
    engine::Engine::BuildScope scope(e);
    data = &e.CreateObject("DataManager").AddComponent<game::DataManager>();
    data->isDebug = true;
    auto& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    gm = &hub.AddComponent<game::GameManager>();
    money = &hub.AddComponent<game::MoneyManager>();
    player = &e.CreateObject("Player");
    player->tag = "Player";
  }

  // The calendar's text `seconds` from now (negative: before).
  [[nodiscard]] std::string At(double seconds) {
    return e.clock().Format(e.clock().Now() + static_cast<engine::LocalClock::Micros>(seconds * 1e6));
  }
  void Later(double seconds) {
    e.clock().SetFixedNow(e.clock().Now() + static_cast<engine::LocalClock::Micros>(seconds * 1e6));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.RunFrame(0.02);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
};

}  // namespace progressiontest
