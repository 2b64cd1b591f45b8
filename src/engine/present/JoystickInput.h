#pragma once
// JoystickInput: the on-screen stick the player steers with, as a deflection in the unit
// disc (Horizontal right-positive, Vertical up-positive, each in [-1, 1]). The window front
// end feeds it from touches or the mouse before each frame, the headless runner and tests
// from a script with SetDeflection; game code only reads it.
//
// The stick floats: it centres where the pointer goes down and deflects by the drag over its
// radius, so a finger anywhere on the screen steers.

#include "engine/Math.h"

namespace engine {

class JoystickInput {
 public:
  // Clamped to the unit disc; non-finite parts read as 0.
  void SetDeflection(float horizontal, float vertical);
  void Release();

  // Screen pixels from the bottom-left corner, y up, as everywhere in the engine (the window
  // front end flips its y before calling).
  void PointerDown(Vec2 screen, float radiusPixels);
  void PointerMove(Vec2 screen);
  void PointerUp() { Release(); }

  [[nodiscard]] float Horizontal() const { return deflection_.x; }
  [[nodiscard]] float Vertical() const { return deflection_.y; }
  [[nodiscard]] Vec2 Direction() const { return deflection_; }
  [[nodiscard]] bool IsHeld() const { return held_; }
  // Where a touch stick is centred, for drawing it.
  [[nodiscard]] Vec2 Origin() const { return origin_; }

 private:
  Vec2 deflection_{0.0f};
  Vec2 origin_{0.0f};
  float radius_ = 1.0f;
  bool held_ = false;
};

}  // namespace engine
