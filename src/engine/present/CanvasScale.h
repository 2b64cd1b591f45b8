#pragma once
// CanvasScale: how many screen pixels one interface unit of a screen canvas covers, so one
// layout reads the same on a small window and a large phone.
//   ConstantPixelSize     one unit is one pixel (times the canvas's scaleFactor).
//   ScaleWithScreenSize   the layout is made for referenceResolution; the screen's width and
//                         height against it give two scales, blended by matchWidthOrHeight
//                         (0 follows the width, 1 the height, between: a geometric blend).
//   ConstantPhysicalSize  one unit is 1/referencePixelsPerInch of an inch on the screen, by
//                         the screen's own pixels per inch (a dense screen gets more pixels).
// High-density windows need nothing more: the screen size is in drawable pixels, so a window
// with two pixels a point scales its interface twice as large by screen size alone.

#include <array>
#include <span>

#include "engine/FieldCodec.h"
#include "engine/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

template <>
struct EnumTraits<CanvasScaleMode> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 3> entries{
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}}};
    return entries;
  }
};

struct CanvasScaleRule {
  CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerInch = 160.0f;
};

// Pixels per interface unit before the canvas's own scaleFactor. A reference side that is not
// a positive number plays no part (the other side decides; neither: 1); an unknown screen
// density (0 or less) counts as the reference density.
[[nodiscard]] float CanvasPixelsPerUnit(const CanvasScaleRule& rule, Vec2 screenPixels, float screenPixelsPerInch);

}  // namespace engine
