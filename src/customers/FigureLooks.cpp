/*
 * Dresses a figure by random draws: SetOutlookOf may show one outfit through EnableOutfit and then
 * gives the body a skin, each skin being drawn on its own through AnySkin.
 */
#include "customers/FigureLooks.h"

#include "engine/present/Renderer.h"

namespace game {

namespace {
constexpr float kLooksOutlookChance = 0.4f;  // an outfit shows when a draw lands above it

// Needs at least one skin; both callers check that first.
const engine::Material& AnySkin(const FigureLooks& looks, engine::Random& random) {
  return looks.skins[static_cast<std::size_t>(random.Range(0, static_cast<int>(looks.skins.size())))];
}
}  // namespace

void SetOutlookOf(const FigureLooks& looks, engine::Random& random) {
  // A draw of 0.5 shows an outfit, one of 0.3 shows none.
  if (random.Value() > kLooksOutlookChance && !looks.outfits.empty()) {
    EnableOutfit(looks, random.Range(0, static_cast<int>(looks.outfits.size())), random);
  }
  if (looks.body != nullptr && !looks.skins.empty()) looks.body->material() = AnySkin(looks, random);
}

void EnableOutfit(const FigureLooks& looks, int index, engine::Random& random) {
  if (index < 0 || index >= static_cast<int>(looks.outfits.size())) return;
  engine::GameObject* outfit = looks.outfits[static_cast<std::size_t>(index)].Get();
  if (outfit == nullptr) return;
  outfit->SetActive(true);
  // A separate draw, so a shown outfit may keep its own material or take a different skin from the
  // body.
  if (random.Value() > kLooksOutlookChance && !looks.skins.empty()) {
    if (auto* renderer = outfit->GetComponent<engine::Renderer>()) renderer->material() = AnySkin(looks, random);
  }
}

}  // namespace game
