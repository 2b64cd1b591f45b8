#pragma once
// ScrollingTexture: moves a material's texture along at a steady rate (water, conveyor
// belts). After every frame's updates the offset grows by the rate times the frame time and,
// while the object's renderer is enabled, becomes the texture offset of material number
// `materialIndex`.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class ScrollingTexture : public engine::Component {
  HAYSTACK_COMPONENT(ScrollingTexture)

 public:
  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1.0f, 0.0f};
  std::string textureName = "_MainTex";
  engine::Vec2 uvOffset{0.0f, 0.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("materialIndex", &ScrollingTexture::materialIndex);
    b.Field("uvAnimationRate", &ScrollingTexture::uvAnimationRate);
    b.Field("textureName", &ScrollingTexture::textureName);
    b.Field("uvOffset", &ScrollingTexture::uvOffset);
  }

  void OnLateFrame() override;
};

}  // namespace game
