#include "presentation/ScrollingTexture.h"

#include "engine/Engine.h"

#include "engine/GameObject.h"
#include "engine/present/Renderer.h"

namespace game {

void ScrollingTexture::OnLateFrame() {
  uvOffset += uvAnimationRate * time().deltaTime;
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr || !renderer->enabled()) return;
  // Materials carry one texture each, so the name only documents which one moves.
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= renderer->materials.size()) return;
  renderer->materials[static_cast<std::size_t>(materialIndex)].textureOffset = uvOffset;
}

}  // namespace game
