// Draws an OverlayBatch over the world in one call, from two textures: the font atlas and the
// sprite sheet (each vertex says which it samples). Needs a current GL 3.3 context for its
// whole life.
#pragma once

#include <memory>
#include <string>

#include "app/assets/FontAtlas.h"
#include "app/window/OverlayBatch.h"
#include "app/window/ShaderProgram.h"
#include "app/assets/SpriteSheet.h"

namespace app {

class OverlayRenderer {
 public:
  // `font` may be null (no font found): shapes still draw against a white texture.
  [[nodiscard]] static std::unique_ptr<OverlayRenderer> Create(const FontAtlas* font, std::string& error);
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  // Uploads the sheet's picture; until then sprites sample a single white pixel.
  void SetSprites(const SpriteSheet& sheet);
  void Draw(const OverlayBatch& batch, glm::ivec2 viewport);

 private:
  OverlayRenderer() = default;
  std::unique_ptr<ShaderProgram> shader_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  unsigned texture_ = 0;
  unsigned sprites_ = 0;
};

}  // namespace app
