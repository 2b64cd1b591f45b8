// Draws an OverlayBatch over the world in one call, with the font atlas as its only texture.
// Needs a current GL 3.3 context for its whole life.
#pragma once

#include <memory>
#include <string>

#include "app/window/FontAtlas.h"
#include "app/window/OverlayBatch.h"
#include "app/window/ShaderProgram.h"

namespace app {

class OverlayRenderer {
 public:
  // `font` may be null (no font found): shapes still draw against a white texture.
  [[nodiscard]] static std::unique_ptr<OverlayRenderer> Create(const FontAtlas* font, std::string& error);
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  void Draw(const OverlayBatch& batch, glm::ivec2 viewport);

 private:
  OverlayRenderer() = default;
  std::unique_ptr<ShaderProgram> shader_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  unsigned texture_ = 0;
};

}  // namespace app
