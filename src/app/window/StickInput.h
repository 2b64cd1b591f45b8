// Turns what the devices report into one steering deflection in the unit disc (x right,
// y up), the way the game reads the joystick. Three sources, first held wins:
//   the floating touch stick: a press outside the interface centres a ring where it lands,
//     dragging deflects by distance over the ring's radius;
//   a gamepad's left stick, past a dead zone;
//   the keyboard's WASD / arrow keys (diagonals normalised).
// Pure logic so it is tested without a window; the window feeds it events.
#pragma once

#include <glm/glm.hpp>

namespace app {

struct KeyState {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
};

class StickInput {
 public:
  static constexpr float kPadDeadZone = 0.2f;

  explicit StickInput(float radiusPixels = 80.0f) : radius_(radiusPixels) {}

  void SetRadius(float radiusPixels);
  void PointerDown(glm::vec2 screen);
  void PointerMove(glm::vec2 screen);
  void PointerUp();
  void SetKeys(const KeyState& keys) { keys_ = keys; }
  // Raw axes in -1..1, y down as pads report it.
  void SetPad(glm::vec2 axes) { pad_ = axes; }

  [[nodiscard]] glm::vec2 Deflection() const;
  [[nodiscard]] bool PointerHeld() const { return held_; }
  [[nodiscard]] glm::vec2 Origin() const { return origin_; }
  // Where the knob is drawn: the origin moved by the deflection, at most one radius away.
  [[nodiscard]] glm::vec2 Knob() const;
  [[nodiscard]] float Radius() const { return radius_; }

 private:
  [[nodiscard]] glm::vec2 PointerDeflection() const;
  [[nodiscard]] glm::vec2 PadDeflection() const;
  [[nodiscard]] glm::vec2 KeyDeflection() const;

  float radius_;
  bool held_ = false;
  glm::vec2 origin_{0.0f};
  glm::vec2 pointer_{0.0f};
  glm::vec2 pad_{0.0f};
  KeyState keys_;
};

}  // namespace app
