/*
 * Computes pixels per interface unit for each scale mode, falling back to 1 where the inputs allow
 * no ratio.
 */
#include "engine/present/CanvasScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool UsableSide(float reference, float screen) {
  // Both values must be finite and positive, because they feed a division and then a logarithm.
  return std::isfinite(reference) && reference > 0.0f && std::isfinite(screen) && screen > 0.0f;
}

float ScreenSizeScale(const CanvasScaleRule& rule, Vec2 screen) {
  const bool byWidth = UsableSide(rule.referenceResolution.x, screen.x);
  const bool byHeight = UsableSide(rule.referenceResolution.y, screen.y);
  if (!byWidth && !byHeight) return 1.0f;
  // The 0 for an unusable side is a filler that is never returned or blended, as the two checks
  // below leave with the other side's scale.
  const float widthScale = byWidth ? screen.x / rule.referenceResolution.x : 0.0f;
  const float heightScale = byHeight ? screen.y / rule.referenceResolution.y : 0.0f;
  if (!byHeight) return widthScale;
  if (!byWidth) return heightScale;
  // A non-finite match follows the width. For 2160 x 1920 against 1080 x 1920 at 0.5, scales 2 and
  // 1 blend to about 1.41, not 1.5.
  const float match = std::isfinite(rule.matchWidthOrHeight) ? std::clamp(rule.matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
  // Blended in log space, so a screen twice as wide and half as tall scales by 1 at 0.5.
  return std::exp2(std::lerp(std::log2(widthScale), std::log2(heightScale), match));
}

}  // namespace

float CanvasPixelsPerUnit(const CanvasScaleRule& rule, Vec2 screenPixels, float screenPixelsPerInch) {
  switch (rule.mode) {
    case CanvasScaleMode::ScaleWithScreenSize:
      return ScreenSizeScale(rule, screenPixels);
    case CanvasScaleMode::ConstantPhysicalSize: {
      const bool known = std::isfinite(screenPixelsPerInch) && screenPixelsPerInch > 0.0f;
      const bool reference = std::isfinite(rule.referencePixelsPerInch) && rule.referencePixelsPerInch > 0.0f;
      // A screen of 320 pixels per inch against a reference of 160 gives 2.
      return known && reference ? screenPixelsPerInch / rule.referencePixelsPerInch : 1.0f;
    }
    case CanvasScaleMode::ConstantPixelSize:
      break;
  }
  return 1.0f;
}

}  // namespace engine
