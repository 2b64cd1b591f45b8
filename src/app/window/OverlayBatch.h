// The interface drawn in screen pixels (y down) as one batch of coloured, textured triangles
// over the font atlas: text, rectangles, fill bars, discs and rings. Shapes without texture
// sample the atlas's white block; sprites sample the sprite sheet instead (each vertex says
// which), so a whole interface is still one draw call.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/assets/FontAtlas.h"

namespace app {

struct OverlayVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 colour{1.0f};
  float fromSprites = 0.0f;  // 1: uv is in the sprite sheet, not the font atlas
};

// Where a sprite lies in the sprite sheet: the texture coordinates of its top-left and
// bottom-right corners.
struct SpriteUv {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
};

class OverlayBatch {
 public:
  // `font` may be null: text is then skipped, shapes still draw.
  explicit OverlayBatch(const FontAtlas* font) : font_(font) {}

  void Clear() { vertices_.clear(); }
  void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour);
  // A bar filled from the left by `fill` (0..1).
  void AddFilledRect(glm::vec2 min, glm::vec2 max, float fill, glm::vec4 colour);
  // Filled from the bottom (y down: towards smaller y).
  void AddRisingRect(glm::vec2 min, glm::vec2 max, float fill, glm::vec4 colour);
  // A disc showing `fill` of itself clockwise from twelve o'clock (timers).
  void AddPie(glm::vec2 centre, float radius, float fill, glm::vec4 colour, int segments = 32);
  void AddDisc(glm::vec2 centre, float radius, glm::vec4 colour, int segments = 24);
  void AddRing(glm::vec2 centre, float radius, float thickness, glm::vec4 colour, int segments = 32);
  // A sprite tinted by `colour`, showing `fill` of itself from the left or, with `rising`,
  // from the bottom; the picture is cut, not squeezed.
  void AddSprite(glm::vec2 min, glm::vec2 max, SpriteUv uv, glm::vec4 colour, float fill = 1.0f,
                 bool rising = false);
  void AddLine(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour);
  void AddText(std::string_view utf8, glm::vec2 topLeft, float pixels, glm::vec4 colour);
  void AddTextCentred(std::string_view utf8, glm::vec2 centre, float pixels, glm::vec4 colour);

  // Cuts every triangle added since vertex `first` at the line y = `top`, keeping what lies
  // below it (texture and colour carried across the cut): the world's drawings slide under
  // the top bar instead of over it.
  void ClipAbove(std::size_t first, float top);

  [[nodiscard]] const std::vector<OverlayVertex>& Vertices() const { return vertices_; }

 private:
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
               float fromSprites = 0.0f);
  [[nodiscard]] glm::vec2 White() const { return font_ != nullptr ? font_->WhiteUv() : glm::vec2(0.0f); }

  const FontAtlas* font_;
  std::vector<OverlayVertex> vertices_;
  std::vector<OverlayVertex> clipped_;  // ClipAbove's scratch
};

}  // namespace app
