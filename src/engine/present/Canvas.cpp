#include "engine/present/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/InterfaceService.h"

namespace engine {

float Canvas::PixelScale() const {
  return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

Rect Canvas::CanvasRect() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    auto* rect = gameObject().GetComponent<InterfaceRect>();
    return Rect{Vec2(0.0f), rect ? rect->sizeDelta : Vec2(100.0f)};
  }
  return Rect{Vec2(0.0f), engine().GetService<InterfaceService>().ScreenSize() / PixelScale()};
}

}  // namespace engine
