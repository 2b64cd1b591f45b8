// CustomerOrder: how a customer point draws its next order. The point's working mode and
// which producing machines or pens are active in the scene pick a row of the order table;
// the row gives one or two kinds and the random counts. Kept apart from the point so the
// table can be checked draw by draw with a seeded generator.
#pragma once

#include <string_view>

#include "customers/CustomerEnums.h"
#include "base/ResourcesType.h"

namespace engine {
class Engine;
class Random;
}  // namespace engine

namespace game {

class DataManager;

struct CustomerOrder {
  ResourcesType firstType = ResourcesType::None;
  ResourcesType secondType = ResourcesType::None;
  int firstInputCap = 0;
  int secondInputCap = 0;
  bool isOnly1Product = true;
  int totalProductPrice = 0;

  // Which of the order table's producers are active in the scene.
  struct Producers {
    bool nuggetsMachine = false;
    bool friedEggCooker = false;
    bool chickenField = false;
    bool cheeseMachine = false;
    bool steakCooker = false;
    bool cowField = false;
  };

  [[nodiscard]] static Producers FindProducers(const engine::Engine& engine);
  // True when an active object in the scene carries a component of that registered type.
  [[nodiscard]] static bool SceneHasActive(const engine::Engine& engine, std::string_view typeName);
  // Draws an order; the price is left at 0 (see Price).
  [[nodiscard]] static CustomerOrder Draw(CustomerType type, const Producers& producers, int maxProductNum,
                                          bool isInCreative, engine::Random& random);
  // The current price of one item of a kind in the game data; 0 without game data.
  [[nodiscard]] static int PriceOf(ResourcesType kind, const DataManager* data);
  // Sum of count x price over the ordered kinds, times 4 for a creative single order.
  void Price(const DataManager* data);

  bool creativeSingle = false;  // the row's creative count applied (and so the price x4)
};

}  // namespace game
