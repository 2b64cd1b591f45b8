#pragma once
// Landing: opens the last level at once when its scene starts, for a start scene that shows
// no loading screen. The level is the game data's build index, or scene 1 when that number
// is not below the number of scenes.

#include "engine/Component.h"

namespace game {

class Landing : public engine::Component {
  HAYSTACK_COMPONENT(Landing)

 public:
  template <class B>
  static void Reflect(B& b) {
    b.Operation("LoadLastLevel", &Landing::LoadLastLevel);
  }

  void OnStart() override;
  void LoadLastLevel();
};

}  // namespace game
