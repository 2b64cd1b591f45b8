/*
 * Collects the interface's shapes and text as one list of triangles, three vertices each, in the
 * order they were added, which is also the order they are drawn. The Add methods turn their shape
 * into vertices straight away and keep nothing else, so ClipAbove can later rework any tail of the
 * list without knowing what it holds. Untextured shapes use the atlas's white point for all their
 * corners, which leaves just their colour.
 */
#include "app/window/OverlayBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app {

// Corners run a, b, c, d from the top left, clockwise on screen; the two triangles share the
// diagonal from a to c.
void OverlayBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
                           float fromSprites) {
  const OverlayVertex a{min, uvMin, colour, fromSprites};
  const OverlayVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, colour, fromSprites};
  const OverlayVertex c{max, uvMax, colour, fromSprites};
  const OverlayVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, colour, fromSprites};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void OverlayBatch::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
  if (max.x <= min.x || max.y <= min.y) return;
  AddQuad(min, max, White(), White(), colour);
}

void OverlayBatch::AddFilledRect(glm::vec2 min, glm::vec2 max, float fill, glm::vec4 colour) {
  // std::clamp passes NaN through, so it has to be stopped here; an infinite fill also draws
  // nothing rather than a full bar.
  if (!std::isfinite(fill)) return;
  fill = std::clamp(fill, 0.0f, 1.0f);
  // A fill of 0 makes both edges meet, and AddRect drops the empty rectangle.
  AddRect(min, {min.x + (max.x - min.x) * fill, max.y}, colour);
}

void OverlayBatch::AddRisingRect(glm::vec2 min, glm::vec2 max, float fill, glm::vec4 colour) {
  if (!std::isfinite(fill)) return;
  fill = std::clamp(fill, 0.0f, 1.0f);
  AddRect({min.x, max.y - (max.y - min.y) * fill}, max, colour);
}

// Cuts the rectangle and its texture coordinates by the same share, so the visible part keeps its
// scale. Rising with a fill of 0.25, a sprite from y 100 to 140 keeps 130 to 140, and v from 0 to
// 1 keeps 0.75 to 1.
void OverlayBatch::AddSprite(glm::vec2 min, glm::vec2 max, SpriteUv uv, glm::vec4 colour, float fill, bool rising) {
  if (!std::isfinite(fill) || max.x <= min.x || max.y <= min.y) return;
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  if (rising) {
    // Screen y grows downwards and so does the sheet's v: keep the bottom of both.
    min.y = max.y - (max.y - min.y) * fill;
    uv.min.y = uv.max.y - (uv.max.y - uv.min.y) * fill;
  } else {
    max.x = min.x + (max.x - min.x) * fill;
    uv.max.x = uv.min.x + (uv.max.x - uv.min.x) * fill;
  }
  AddQuad(min, max, uv.min, uv.max, colour, 1.0f);
}

// Draws the sector as a fan of equal slices that ends exactly at `fill`, rather than at a multiple
// of a fixed slice. A fill of 0.3 with 32 segments sweeps 108 degrees in ceil(9.6) = 10 slices of
// 10.8 degrees each.
void OverlayBatch::AddPie(glm::vec2 centre, float radius, float fill, glm::vec4 colour, int segments) {
  if (!(radius > 0.0f) || !std::isfinite(fill) || fill <= 0.0f) return;
  fill = std::min(fill, 1.0f);
  segments = std::max(segments, 3);
  // At least one slice, so a very small fill still shows.
  const int shown = std::max(1, static_cast<int>(std::ceil(fill * static_cast<float>(segments))));
  const float sweep = 2.0f * std::numbers::pi_v<float> * fill;
  const glm::vec2 w = White();
  // Angle 0 at twelve o'clock, growing clockwise on a y-down screen.
  auto at = [&](float a) { return centre + radius * glm::vec2(std::sin(a), -std::cos(a)); };
  for (int i = 0; i < shown; ++i) {
    const float a0 = sweep * static_cast<float>(i) / shown;
    const float a1 = sweep * static_cast<float>(i + 1) / shown;
    vertices_.push_back({centre, w, colour});
    vertices_.push_back({at(a0), w, colour});
    vertices_.push_back({at(a1), w, colour});
  }
}

void OverlayBatch::AddDisc(glm::vec2 centre, float radius, glm::vec4 colour, int segments) {
  if (!(radius > 0.0f)) return;
  segments = std::max(segments, 3);
  const glm::vec2 w = White();
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
    vertices_.push_back({centre, w, colour});
    vertices_.push_back({centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), w, colour});
    vertices_.push_back({centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), w, colour});
  }
}

// `radius` is the outer edge and the thickness grows inwards. A thickness of at least the radius
// brings the inner edge to 0, which fills the disc.
void OverlayBatch::AddRing(glm::vec2 centre, float radius, float thickness, glm::vec4 colour, int segments) {
  if (!(radius > 0.0f) || !(thickness > 0.0f)) return;
  segments = std::max(segments, 3);
  const float inner = std::max(radius - thickness, 0.0f);
  const glm::vec2 w = White();
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
    const glm::vec2 d0(std::cos(a0), std::sin(a0));
    const glm::vec2 d1(std::cos(a1), std::sin(a1));
    const OverlayVertex o0{centre + radius * d0, w, colour};
    const OverlayVertex o1{centre + radius * d1, w, colour};
    const OverlayVertex i0{centre + inner * d0, w, colour};
    const OverlayVertex i1{centre + inner * d1, w, colour};
    vertices_.insert(vertices_.end(), {i0, o0, o1, i0, o1, i1});
  }
}

// A rectangle around the segment, with square ends exactly at `from` and `to`. From (0, 0) to (10,
// 0) with width 4, n is (0, 2), so the corners lie at y -2 and 2.
void OverlayBatch::AddLine(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  // A segment this short has no usable direction, and the next step divides by its length.
  if (!(length > 1e-4f) || !(width > 0.0f)) return;
  const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
  const glm::vec2 w = White();
  const OverlayVertex a{from - n, w, colour};
  const OverlayVertex b{to - n, w, colour};
  const OverlayVertex c{to + n, w, colour};
  const OverlayVertex e{from + n, w, colour};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, e});
}

void OverlayBatch::AddText(std::string_view utf8, glm::vec2 topLeft, float pixels, glm::vec4 colour) {
  if (font_ == nullptr) return;
  for (const GlyphQuad& q : font_->Layout(utf8, topLeft, pixels)) AddQuad(q.min, q.max, q.uvMin, q.uvMax, colour);
}

void OverlayBatch::AddTextCentred(std::string_view utf8, glm::vec2 centre, float pixels, glm::vec4 colour) {
  if (font_ == nullptr) return;
  // Measure uses the same scale and advances as Layout, so half its size leads from the centre to
  // the top left corner.
  const glm::vec2 size = font_->Measure(utf8, pixels);
  AddText(utf8, centre - size * 0.5f, pixels, colour);
}

// Clips each triangle on its own and puts the results back in the same order, so what covers what
// does not change. `first` has to fall between triangles, for example the vertex count taken
// before adding the drawings to cut.
void OverlayBatch::ClipAbove(std::size_t first, float top) {
  if (first >= vertices_.size() || !std::isfinite(top)) return;
  const auto between = [](const OverlayVertex& a, const OverlayVertex& b, float t) {
    // The sprite flag is copied, not blended: it picks a texture, and the Add methods give all
    // corners of a triangle the same one.
    return OverlayVertex{glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.colour, b.colour, t),
                         a.fromSprites};
  };
  // The clipped triangles go to a buffer kept between frames, so a frame allocates nothing.
  clipped_.clear();
  for (std::size_t i = first; i + 2 < vertices_.size(); i += 3) {
    // One edge of the screen cuts a triangle into at most a quadrilateral.
    std::array<OverlayVertex, 4> shape;
    int corners = 0;
    // Walks the three edges, keeping corners below the line and adding a point where an edge
    // crosses it. One corner kept gives a triangle, two give a quadrilateral, none gives nothing.
    for (int k = 0; k < 3; ++k) {
      const OverlayVertex& from = vertices_[i + static_cast<std::size_t>(k)];
      const OverlayVertex& to = vertices_[i + static_cast<std::size_t>((k + 1) % 3)];
      const bool fromKept = from.position.y > top;
      if (fromKept) shape[static_cast<std::size_t>(corners++)] = from;
      if (fromKept != (to.position.y > top)) {
        // One end is above `top` in value and the other is not, so the divisor cannot be zero. An
        // edge from y 10 to 30 cut at 15 gives t = 0.25.
        shape[static_cast<std::size_t>(corners++)] = between(from, to, (top - from.position.y) / (to.position.y - from.position.y));
      }
    }
    // Splits the outline into a fan from its first corner: one triangle for three corners, two for
    // four, no pass for none.
    for (int k = 1; k + 1 < corners; ++k) {
      clipped_.insert(clipped_.end(), {shape[0], shape[static_cast<std::size_t>(k)], shape[static_cast<std::size_t>(k + 1)]});
    }
  }
  vertices_.resize(first);
  vertices_.insert(vertices_.end(), clipped_.begin(), clipped_.end());
}

}  // namespace app
