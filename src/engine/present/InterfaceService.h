#pragma once
// InterfaceService: the screen and the interface on it. The window front end reports the
// screen size and the pointer (pixels from the bottom-left corner, y up) before each frame;
// the headless runner and tests do the same from a script. Game code asks whether the
// pointer is over the interface (so a touch on a panel does not also steer the player), and
// a press at a point reaches the button under it.
//
// The element under a point is the topmost raycast-target graphic on an active screen
// canvas whose rectangle holds the point: the canvas with the highest sortingOrder, and on
// it the element drawn last (later in the hierarchy, children after their parents).

#include <string>

#include "engine/Math.h"
#include "engine/Service.h"

namespace engine {

class InterfaceGraphic;

class InterfaceService final : public Service {
 public:
  explicit InterfaceService(Engine& engine) : Service(engine) {}

  void SetScreenSize(Vec2 pixels);
  [[nodiscard]] Vec2 ScreenSize() const { return screenSize_; }
  // The screen's density in pixels per inch; 0 while nobody has said (canvases that keep a
  // physical size then use their reference density).
  void SetPixelsPerInch(float pixelsPerInch);
  [[nodiscard]] float PixelsPerInch() const { return pixelsPerInch_; }

  void SetPointer(Vec2 screen, bool down);
  [[nodiscard]] Vec2 PointerPosition() const { return pointer_; }
  [[nodiscard]] bool IsPointerDown() const { return pointerDown_; }

  [[nodiscard]] bool IsPointerOverInterface() const { return GraphicAt(pointer_) != nullptr; }
  [[nodiscard]] InterfaceGraphic* GraphicAt(Vec2 screen) const;
  // True when a button took the press.
  bool PressAt(Vec2 screen);

  // To the engine's diagnostics.
  void Warn(std::string message);

 private:
  Vec2 screenSize_{1080.0f, 1920.0f};  // a portrait phone until the front end says otherwise
  float pixelsPerInch_ = 0.0f;
  Vec2 pointer_{0.0f};
  bool pointerDown_ = false;
};

}  // namespace engine
