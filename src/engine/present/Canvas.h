#pragma once
// Canvas: the root of a piece of interface. A screen canvas covers the whole screen; its
// size in interface units is the screen's size over its pixel scale (scaleMode, see
// CanvasScale.h, times scaleFactor), and elements under it are laid out by their InterfaceRect. A world canvas hangs in the scene (a label over a
// machine) with the size of its own InterfaceRect and takes no pointer input. Higher
// sortingOrder draws on top.

#include <array>
#include <span>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/present/CanvasScale.h"
#include "engine/present/Rect.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

template <>
struct EnumTraits<CanvasRenderMode> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 2> entries{{{"ScreenSpace", 0}, {"WorldSpace", 1}}};
    return entries;
  }
};

class Canvas final : public Component {
  HAYSTACK_COMPONENT(Canvas)

 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  float scaleFactor = 1.0f;
  int sortingOrder = 0;
  // The scaling rule's own defaults, so the two never drift apart.
  CanvasScaleMode scaleMode = CanvasScaleRule{}.mode;
  Vec2 referenceResolution = CanvasScaleRule{}.referenceResolution;
  float matchWidthOrHeight = CanvasScaleRule{}.matchWidthOrHeight;
  float referencePixelsPerInch = CanvasScaleRule{}.referencePixelsPerInch;

  template <class B>
  static void Reflect(B& b) {
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("scaleFactor", &Canvas::scaleFactor);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("scaleMode", &Canvas::scaleMode);
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, FieldRange{0.0, 1.0});
    b.Field("referencePixelsPerInch", &Canvas::referencePixelsPerInch, FieldRange{1.0, 10000.0});
  }

  // The canvas's own rectangle in interface units, its lower-left corner at the origin.
  [[nodiscard]] Rect CanvasRect() const;
  [[nodiscard]] Vec2 Size() const { return CanvasRect().size; }
  // Interface units to screen pixels (screen canvases): the scale mode's on the current
  // screen, times scaleFactor.
  [[nodiscard]] float PixelScale() const;
};

}  // namespace engine
