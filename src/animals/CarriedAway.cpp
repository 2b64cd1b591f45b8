/*
 * Holds a list of caught animals without duplicates, which Add fills and which is trimmed only
 * when Count runs.
 */
#include "animals/CarriedAway.h"

#include <algorithm>

#include "player/CollectedResources.h"

namespace game {

using engine::GameObject;
using engine::Handle;

void CarriedAway::Add(GameObject& animal) {
  if (std::find(caught_.begin(), caught_.end(), &animal) == caught_.end()) caught_.emplace_back(&animal);
}

int CarriedAway::Count(const std::vector<Handle<GameObject>>& home) {
  std::erase_if(caught_, [&](const Handle<GameObject>& h) {
    return !h || std::find(home.begin(), home.end(), h) != home.end();
  });
  // Dead handles are gone by now, so each can be followed. An animal on no stack stays listed, and
  // counts again if it is later carried.
  return static_cast<int>(std::count_if(caught_.begin(), caught_.end(), [](const Handle<GameObject>& h) {
    return h->GetComponentInParent<CollectedResources>() != nullptr;
  }));
}

}  // namespace game
