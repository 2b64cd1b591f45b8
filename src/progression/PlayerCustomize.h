// PlayerCustomize: the pieces the farmer can wear, on the player's model: hats, clothes and
// tools. The saved choice of each category decides which pieces show (hats and tools: piece
// i for item i + 1, 0 none; clothes: some outfits are several pieces, see ClothPieces).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "frame/CustomizeType.h"

namespace game {

class PlayerCustomize : public engine::Component {
  HAYSTACK_COMPONENT(PlayerCustomize)

 public:
  std::vector<engine::Handle<engine::GameObject>> Hats;
  std::vector<engine::Handle<engine::GameObject>> Cloths;
  std::vector<engine::Handle<engine::GameObject>> Tools;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Hats", &PlayerCustomize::Hats);
    b.Field("Cloths", &PlayerCustomize::Cloths);
    b.Field("Tools", &PlayerCustomize::Tools);
  }

  void OnStart() override;
  void UpdateCustomize(CustomizeType type);

  // The clothes pieces outfit `selected` shows; false for a choice that changes nothing.
  [[nodiscard]] static bool ClothPieces(int selected, std::vector<int>& pieces);
};

}  // namespace game
