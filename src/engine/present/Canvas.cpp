/*
 * Works out a canvas's pixel scale and, from it, the rectangle its elements are laid out in.
 */
#include "engine/present/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/InterfaceService.h"

namespace engine {

float Canvas::PixelScale() const {
  // A zero, negative or non-finite factor counts as 1, since CanvasRect divides by the scale.
  const float factor = std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return factor;
  const auto& screen = engine().GetService<InterfaceService>();
  const CanvasScaleRule rule{scaleMode, referenceResolution, matchWidthOrHeight, referencePixelsPerInch};
  return factor * CanvasPixelsPerUnit(rule, screen.ScreenSize(), screen.PixelsPerInch());
}

Rect Canvas::CanvasRect() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    auto* rect = gameObject().GetComponent<InterfaceRect>();
    // Without an InterfaceRect a world canvas is 100 by 100 units.
    return Rect{Vec2(0.0f), rect ? rect->sizeDelta : Vec2(100.0f)};
  }
  // A 1920 x 1080 screen at scale 2 is 960 x 540 units.
  return Rect{Vec2(0.0f), engine().GetService<InterfaceService>().ScreenSize() / PixelScale()};
}

}  // namespace engine
