#pragma once
// DevKeys: the two development keys the camera tools listen to (Space and A). The window
// front end reports a key going down with Press before the frame runs; components ask
// WasPressed during the frame; the presses are forgotten after every frame's late updates.
//
//   engine.GetService<DevKeys>().Press(DevKeys::Key::Space);

#include <array>

#include "engine/Service.h"

namespace game {

class DevKeys final : public engine::Service {
 public:
  enum class Key { Space, A };

  explicit DevKeys(engine::Engine& engine) : Service(engine) {}

  void Press(Key key) { pressed_[Index(key)] = true; }
  [[nodiscard]] bool WasPressed(Key key) const { return pressed_[Index(key)]; }
  void AfterLateFrame(float /*deltaTime*/) override { pressed_.fill(false); }

 private:
  [[nodiscard]] static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  std::array<bool, 2> pressed_{};
};

}  // namespace game
