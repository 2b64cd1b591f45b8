// PlayedFarmClock: the farm being played earns no offline income while it is played. When the
// player leaves it (another farm, the background, quitting) its income clock moves on by the
// time played, so what it had earned before is kept and the time played adds nothing.
#pragma once

#include "engine/Component.h"
#include "engine/system/LocalClock.h"

namespace game {

class PlayedFarmClock : public engine::Component {
  HAYSTACK_COMPONENT(PlayedFarmClock)

 public:
  template <class B>
  static void Reflect(B& b) {
    b.Operation("Leave", &PlayedFarmClock::Leave);
  }

  void OnStart() override;
  void OnDestroy() override;
  void OnAppEvent(engine::AppEvent event) override;

  // Moves the farm's clock on by the time played since the farm was entered or came back.
  void Leave();

 private:
  engine::LocalClock::Micros playedSince_ = 0;
  int farm_ = 0;
};

}  // namespace game
