// FigureLooks: how a customer figure is dressed when it appears: now and then one of its
// outfits shows, and its body and that outfit may take one of the skin materials. Every
// kind of customer (counter customers, market visitors, mart shoppers) dresses this way.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/Material.h"
#include "engine/system/Random.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

struct FigureLooks {
  const std::vector<engine::Handle<engine::GameObject>>& outfits;
  const std::vector<engine::Material>& skins;
  engine::Renderer* body = nullptr;
};

// Draws the figure's looks: maybe an outfit, then the body's skin.
void SetOutlookOf(const FigureLooks& looks, engine::Random& random);
// Shows outfit `index` (ignored outside the list), maybe in a skin material.
void EnableOutfit(const FigureLooks& looks, int index, engine::Random& random);

}  // namespace game
