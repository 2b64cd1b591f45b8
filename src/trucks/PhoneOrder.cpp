/*
 * Works out what a phone order asks for, using only its arguments. PhoneOrderPool gathers the
 * kinds a farm can order, and DrawPhoneOrder draws amount, price, kinds and split from that pool.
 * The draws share one generator, so changing their order changes what a given seed yields.
 */
#include "trucks/PhoneOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/Saturating.h"

namespace game {

using R = ResourcesType;

std::vector<ResourcesType> PhoneOrderAlwaysKinds(int farm) {
  switch (farm) {
    case 1: return {R::Egg, R::Chicken, R::Corn};
    case 2: return {R::Pig, R::Potato, R::PigFood};
    case 3: return {R::Bee, R::Honey, R::Propolis, R::Flower};
    // The dance studio has no goods of its own before its corners open.
    case 4: return {};
    // Nor has the city before its diner opens.
    case 5: return {};
    default: return {R::Bee, R::Honey};
  }
}

std::vector<ResourcesType> PhoneOrderMadeKinds(int farm) {
  switch (farm) {
    case 1: return {R::Grain, R::Rice, R::Egg_Brown, R::Chicken_Brown, R::FriedEgg, R::Nugget};
    case 2: return {R::Sausage, R::Steak, R::Cow, R::Milk, R::Grass, R::Cheese};
    case 3: return {R::Candle, R::HoneyCake};
    case 4: return {R::Coke, R::Egg, R::FriedEgg};
    case 5: return {R::FriedEgg, R::KFC_Chicken, R::Nugget};
    default: return {};
  }
}

std::vector<ResourcesType> PhoneOrderPool(int farm, const std::vector<ResourcesType>& made) {
  std::vector<ResourcesType> pool = PhoneOrderAlwaysKinds(farm);
  for (const ResourcesType kind : PhoneOrderMadeKinds(farm)) {
    // Walking the farm's own list, not made, means several stacks of one kind add it once and
    // kinds foreign to the farm stay out.
    if (std::find(made.begin(), made.end(), kind) != made.end()) pool.push_back(kind);
  }
  return pool;
}

PhoneOrder DrawPhoneOrder(engine::Random& random, const std::vector<ResourcesType>& pool, int standAmount,
                          int standPrice, bool onlyOneKind) {
  PhoneOrder order;
  if (pool.empty()) return order;
  // A stand amount of 2 with a draw of -3 would give -1; the floor makes it 1.
  const int items = std::max(1, engine::AddSaturated(standAmount, random.Range(-3, 4)));
  const double price = std::trunc(static_cast<double>(standPrice) * random.Range(0.7f, 1.5f));
  // The product is held in double and capped below the int limit, so the cast cannot overflow.
  order.price = static_cast<int>(std::clamp(price, 0.0, 2.0e9));
  // Value() comes first so that it is drawn even when a single kind is forced.
  const bool single = random.Value() > 0.5f || onlyOneKind || pool.size() < 2 || items < 2;
  const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random.Range(0, static_cast<int>(count))); };
  const std::size_t first = pick(pool.size());
  order.first = pool[first];
  if (single) {
    order.firstCap = items;
    return order;
  }
  // Any kind but the first, each as likely.
  std::size_t second = pick(pool.size() - 1);
  // Steps over the first kind: with three kinds and first at 1, draws 0 and 1 become 0 and 2.
  if (second >= first) ++second;
  order.second = pool[second];
  // There are at least 2 items here and the upper bound is exclusive, so both kinds get at least
  // one.
  order.firstCap = random.Range(1, items);
  order.secondCap = items - order.firstCap;
  return order;
}

}  // namespace game
