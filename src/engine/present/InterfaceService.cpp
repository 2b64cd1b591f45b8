/*
 * Finds the graphic under a screen point and passes presses on to buttons. Both PressAt and the
 * pointer query go through GraphicAt, which searches the engine's graphics afresh on each call and
 * caches nothing. The setters only store what they are given; a rejected size or density leaves
 * the previous value in place and is reported through Warn.
 */
#include "engine/present/InterfaceService.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/present/Button.h"
#include "engine/present/Canvas.h"
#include "engine/present/InterfaceGraphic.h"
#include "engine/present/InterfaceRect.h"

namespace engine {
namespace {

// Sibling indices from the root down: comparing these orders objects as drawn.
std::vector<std::size_t> DrawPath(const Transform& t) {
  // The walk goes from the object up to its root, so the indices come out leaf first and must be
  // reversed before paths can be compared.
  std::vector<std::size_t> path;
  for (const Transform* at = &t; at != nullptr; at = at->Parent()) {
    path.push_back(at->SiblingIndex());
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

void InterfaceService::SetScreenSize(Vec2 pixels) {
  if (std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1.0f && pixels.y >= 1.0f) {
    screenSize_ = pixels;
  } else {
    Warn("screen size ignored: it must be at least one pixel each way");
  }
}

void InterfaceService::SetPixelsPerInch(float pixelsPerInch) {
  if (std::isfinite(pixelsPerInch) && pixelsPerInch >= 0.0f) {
    pixelsPerInch_ = pixelsPerInch;
  } else {
    Warn("screen density ignored: it must be 0 (unknown) or more pixels per inch");
  }
}

void InterfaceService::SetPointer(Vec2 screen, bool down) {
  pointer_ = screen;
  pointerDown_ = down;
}

InterfaceGraphic* InterfaceService::GraphicAt(Vec2 screen) const {
  InterfaceGraphic* best = nullptr;
  int bestOrder = 0;
  std::vector<std::size_t> bestPath;
  for (InterfaceGraphic* g : engine().FindComponents<InterfaceGraphic>()) {
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) {
      continue;
    }
    // A graphic with no rectangle or no owning canvas can never be hit.
    auto* rect = g->GetComponent<InterfaceRect>();
    Canvas* canvas = rect ? rect->OwningCanvas() : nullptr;
    if (!canvas || !canvas->IsActiveAndEnabled() ||
        canvas->renderMode != CanvasRenderMode::ScreenSpace || !rect->ScreenRect().Contains(screen)) {
      continue;
    }
    auto path = DrawPath(g->transform());
    // Vectors compare element by element and a prefix sorts first, so a child at {0, 2, 1} beats
    // its parent at {0, 2}, and {0, 3} beats both. Paths matter only between canvases of equal
    // order; on a full tie the first graphic found stays.
    if (!best || canvas->sortingOrder > bestOrder ||
        (canvas->sortingOrder == bestOrder && path > bestPath)) {
      best = g;
      bestOrder = canvas->sortingOrder;
      bestPath = std::move(path);
    }
  }
  return best;
}

bool InterfaceService::PressAt(Vec2 screen) {
  InterfaceGraphic* hit = GraphicAt(screen);
  if (!hit) {
    return false;
  }
  // The nearest button at or above the graphic takes the press, even one that refuses it,
  // as a disabled button still covers what lies beneath.
  Button* button = hit->gameObject().GetComponentInParent<Button>();
  return button != nullptr && button->Click();
}

void InterfaceService::Warn(std::string message) {
  engine().diagnostics().Report(DiagnosticCategory::Interface, std::move(message));
}

}  // namespace engine
