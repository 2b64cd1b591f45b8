/*
 * Shows the saved hat, clothes and tool on the model by switching whole lists of pieces on and
 * off. UpdateCustomize handles one category at a time, and OnStart runs it for all three.
 */
#include "progression/PlayerCustomize.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frame/DataManager.h"

namespace game {

void PlayerCustomize::OnStart() {
  for (const CustomizeType type : {CustomizeType::Hat, CustomizeType::Cloth, CustomizeType::Tool}) UpdateCustomize(type);
}

bool PlayerCustomize::ClothPieces(int selected, std::vector<int>& pieces) {
  switch (selected) {
    case 0: pieces = {}; return true;
    case 1: pieces = {0}; return true;
    case 2: pieces = {1}; return true;
    case 3: pieces = {2, 3}; return true;
    case 4: pieces = {4}; return true;
    case 5: pieces = {5}; return true;
    case 6: pieces = {6}; return true;
    case 7: pieces = {7, 8, 9}; return true;
    case 8: pieces = {10}; return true;
    default: return false;
  }
}

void PlayerCustomize::UpdateCustomize(CustomizeType type) {
  const DataManager* data = engine().registry().Get<DataManager>();
  // Without a data manager each category falls back to item 1.
  const int selected = data != nullptr ? data->GetSelectedCustomize(type) : 1;
  const auto showOnly = [](std::vector<engine::Handle<engine::GameObject>>& list, const std::vector<int>& shown) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (engine::GameObject* piece = list[i].Get()) {
        piece->SetActive(std::find(shown.begin(), shown.end(), static_cast<int>(i)) != shown.end());
      }
    }
  };
  if (type == CustomizeType::Cloth) {
    std::vector<int> pieces;
    // An outfit number outside 0 to 8 leaves the clothes as they are.
    if (ClothPieces(selected, pieces)) showOnly(Cloths, pieces);
    return;
  }
  // Choice 3 shows index 2; choice 0 gives -1, which matches no index, so every piece is hidden.
  showOnly(type == CustomizeType::Hat ? Hats : Tools, {selected - 1});
}

}  // namespace game
