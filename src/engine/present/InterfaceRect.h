#pragma once
// InterfaceRect: where an interface element sits inside its parent's rectangle (the parent
// element's, or the canvas's at the top). Anchors are fractions of the parent rectangle; with
// both anchors at one point the element keeps its size (sizeDelta) and sits at
// anchoredPosition from that point; with anchors apart it stretches and sizeDelta is what it
// adds to the anchored area. The pivot is the point of the element that anchoredPosition
// places. Rotation and scale of the transform play no part in the layout.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/present/Rect.h"

namespace engine {

class Canvas;

class InterfaceRect final : public Component {
  HAYSTACK_COMPONENT(InterfaceRect)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("anchorMin", &InterfaceRect::anchorMin);
    b.Field("anchorMax", &InterfaceRect::anchorMax);
    b.Field("anchoredPosition", &InterfaceRect::anchoredPosition);
    b.Field("sizeDelta", &InterfaceRect::sizeDelta);
    b.Field("pivot", &InterfaceRect::pivot);
  }

  // In the canvas's interface units, lower-left of the canvas at the origin.
  [[nodiscard]] Rect CanvasRect() const;
  [[nodiscard]] Vec2 Size() const { return CanvasRect().size; }
  // In screen pixels; empty for an element outside a screen canvas.
  [[nodiscard]] Rect ScreenRect() const;
  // The nearest canvas above (or on) this object; null outside any canvas.
  [[nodiscard]] Canvas* OwningCanvas() const;

  // The rectangle children lay themselves out in: this element's, or the canvas's when the
  // object carries a canvas and no rect of its own.
  [[nodiscard]] static Rect ParentRectOf(const GameObject& object);
};

}  // namespace engine
