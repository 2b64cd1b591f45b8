/*
 * Resolves an element's rectangle by climbing the hierarchy: CanvasRect and ParentRectOf call each
 * other until a canvas or the top of the tree ends the climb.
 */
#include "engine/present/InterfaceRect.h"

#include "engine/GameObject.h"
#include "engine/present/Canvas.h"

namespace engine {

Rect InterfaceRect::ParentRectOf(const GameObject& object) {
  // On an object with both components the canvas wins, so its children start from the canvas's own
  // origin.
  if (auto* rect = object.GetComponent<InterfaceRect>(); rect && !object.GetComponent<Canvas>()) {
    return rect->CanvasRect();
  }
  if (auto* canvas = object.GetComponent<Canvas>()) {
    return canvas->CanvasRect();
  }
  // An object with neither is skipped, and its children use the next ancestor's rectangle.
  const Transform* parent = object.transform().Parent();
  return parent ? ParentRectOf(parent->gameObject()) : Rect{};
}

Rect InterfaceRect::CanvasRect() const {
  const Transform* parent = gameObject().transform().Parent();
  Rect p = parent ? ParentRectOf(parent->gameObject()) : Rect{};
  Vec2 anchorLow = p.min + p.size * anchorMin;
  Vec2 anchorHigh = p.min + p.size * anchorMax;
  // In a parent 200 wide from 0, anchors 0.25 and 0.75 with sizeDelta 20 give 100 + 20 = 120;
  // pivot 0.5 then puts the left edge at 40.
  Vec2 size = anchorHigh - anchorLow + sizeDelta;
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  return Rect{pivotAt - size * pivot, size};
}

Rect InterfaceRect::ScreenRect() const {
  Canvas* canvas = OwningCanvas();
  if (!canvas || canvas->renderMode != CanvasRenderMode::ScreenSpace) {
    return Rect{};
  }
  Rect r = CanvasRect();
  float scale = canvas->PixelScale();
  return Rect{r.min * scale, r.size * scale};
}

Canvas* InterfaceRect::OwningCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
