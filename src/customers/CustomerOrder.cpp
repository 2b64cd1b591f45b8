/*
 * Turns a customer type and the set of active producers into a random order, then prices it.
 * FindProducers walks the scene's object trees once per producer name. Draw picks a row by type
 * and producers and fills in kinds and counts, taking its randomness from the generator passed in,
 * so the sequence of draws decides the result. Price runs after Draw, since it multiplies the
 * drawn counts by the prices in the game data.
 */
#include "customers/CustomerOrder.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "frame/DataManager.h"

namespace game {

namespace {

constexpr float kTwoKindChance = 0.8f;
constexpr float kChoiceThreshold = 0.66f;

using Kinds = std::array<ResourcesType, 3>;

ResourcesType Choice(const Kinds& kinds, engine::Random& random) {
  if (random.Value() > kChoiceThreshold) return kinds[0];
  if (random.Value() > kChoiceThreshold) return kinds[1];
  return kinds[2];
}

bool HasActive(const engine::GameObject& object, std::string_view typeName) {
  // An inactive object ends the search of its whole branch, because its children cannot be active
  // in the hierarchy either.
  if (!object.ActiveInHierarchy()) return false;
  if (object.GetComponentByType(typeName) != nullptr) return true;
  for (const engine::Transform* child : object.transform().Children()) {
    if (HasActive(child->gameObject(), typeName)) return true;
  }
  return false;
}

}  // namespace

bool CustomerOrder::SceneHasActive(const engine::Engine& engine, std::string_view typeName) {
  for (const engine::GameObject* root : engine.RootObjects()) {
    if (HasActive(*root, typeName)) return true;
  }
  return false;
}

// Makes up to six full scene walks, so take the result once per order rather than once per test.
CustomerOrder::Producers CustomerOrder::FindProducers(const engine::Engine& engine) {
  Producers p;
  p.nuggetsMachine = SceneHasActive(engine, "NuggetsCookingMachine");
  p.friedEggCooker = SceneHasActive(engine, "FriedEggCooker");
  p.chickenField = SceneHasActive(engine, "ChickenField");
  p.cheeseMachine = SceneHasActive(engine, "CheeseMachine");
  p.steakCooker = SceneHasActive(engine, "SteakCooker");
  p.cowField = SceneHasActive(engine, "CowField");
  return p;
}

CustomerOrder CustomerOrder::Draw(CustomerType type, const Producers& producers, int maxProductNum, bool isInCreative,
                                  engine::Random& random) {
  const int m = maxProductNum;
  CustomerOrder order;
  // Drawn before the row is known, so rows that can give just one kind use up this value too.
  // Moving it would shift the later draws of a seeded generator.
  const bool twoKinds = random.Value() <= kTwoKindChance;

  auto single = [&](ResourcesType kind) {
    order.isOnly1Product = true;
    order.firstType = kind;
    order.firstInputCap = m - random.Range(0, m);
  };
  auto creativeSingle = [&](ResourcesType kind) {
    order.isOnly1Product = true;
    order.firstType = kind;
    if (isInCreative) {
      // This count ignores maxProductNum, and the flag set with it makes Price multiply the total
      // by 4.
      order.firstInputCap = random.Range(4, 7);
      order.creativeSingle = true;
    } else {
      order.firstInputCap = m - random.Range(0, m);
    }
  };
  auto pair = [&](ResourcesType first, ResourcesType second) {
    order.isOnly1Product = false;
    order.firstType = first;
    order.secondType = second;
    // c is the part of m left unordered, and d splits the rest. With m = 5, c = 1 and d = 2 the
    // order is 2 + 2, four items in all.
    const int c = random.Range(0, m - 1);
    const int d = random.Range(1, m - c);
    order.firstInputCap = d;
    order.secondInputCap = m - c - d;
  };
  auto distinctPair = [&](const Kinds& kinds) {
    const ResourcesType first = Choice(kinds, random);
    // Redraws until the kinds differ, which ends only because the arrays passed in hold different
    // kinds.
    ResourcesType second = Choice(kinds, random);
    while (second == first) second = Choice(kinds, random);
    pair(first, second);
  };
  auto either = [&](ResourcesType a, ResourcesType b) { single(random.Value() > 0.5f ? a : b); };

  switch (type) {
    case CustomerType::KFC: {
      const Kinds kinds{ResourcesType::KFC_Chicken, ResourcesType::FriedEgg, ResourcesType::Nugget};
      // The nuggets machine is tested first, so it opens all three kinds whatever the egg cooker's
      // state.
      if (producers.nuggetsMachine) {
        twoKinds ? distinctPair(kinds) : single(Choice(kinds, random));
      } else if (!producers.friedEggCooker) {
        creativeSingle(ResourcesType::KFC_Chicken);
      } else {
        twoKinds ? pair(ResourcesType::KFC_Chicken, ResourcesType::FriedEgg)
                 : either(ResourcesType::KFC_Chicken, ResourcesType::FriedEgg);
      }
      break;
    }
    case CustomerType::EggAndChicken:
      if (producers.chickenField) {
        twoKinds ? pair(ResourcesType::Egg, ResourcesType::Chicken) : either(ResourcesType::Chicken, ResourcesType::Egg);
      } else {
        single(ResourcesType::Egg);
      }
      break;
    case CustomerType::secondFarm: {
      const Kinds kinds{ResourcesType::Sausage, ResourcesType::Cheese, ResourcesType::Steak};
      if (producers.cheeseMachine) {
        twoKinds ? distinctPair(kinds) : single(Choice(kinds, random));
      } else if (!producers.steakCooker) {
        creativeSingle(ResourcesType::Sausage);
      } else {
        twoKinds ? pair(ResourcesType::Sausage, ResourcesType::Steak)
                 : either(ResourcesType::Sausage, ResourcesType::Steak);
      }
      break;
    }
    case CustomerType::PigAndMilk:
      if (producers.cowField) {
        twoKinds ? pair(ResourcesType::Pig, ResourcesType::Milk) : either(ResourcesType::Pig, ResourcesType::Milk);
      } else {
        single(ResourcesType::Pig);
      }
      break;
  }
  return order;
}

int CustomerOrder::PriceOf(ResourcesType kind, const DataManager* data) {
  if (data == nullptr) return 0;
  switch (kind) {
    case ResourcesType::KFC_Chicken: return data->KFCPrice;
    case ResourcesType::FriedEgg: return data->FriedEggPrice;
    case ResourcesType::Nugget: return data->NuggetPrice;
    case ResourcesType::Egg: return data->EggPrice;
    case ResourcesType::Chicken: return data->ChickenPrice;
    case ResourcesType::Cheese: return data->CheesePrice;
    case ResourcesType::Steak: return data->SteakPrice;
    case ResourcesType::Sausage: return data->SausagePrice;
    case ResourcesType::Pig: return data->PigPrice;
    case ResourcesType::Milk: return data->MilkPrice;
    default: return 0;
  }
}

void CustomerOrder::Price(const DataManager* data) {
  using engine::AddSaturated;
  using engine::MultiplySaturated;
  // Assigns rather than adds, so pricing the same order again gives the same total. The saturating
  // helpers keep large products within int.
  totalProductPrice = MultiplySaturated(firstInputCap, PriceOf(firstType, data));
  if (!isOnly1Product)
    totalProductPrice = AddSaturated(totalProductPrice, MultiplySaturated(secondInputCap, PriceOf(secondType, data)));
  // Applied last, to the finished total: 5 items at 10 make 50, then 200.
  if (creativeSingle) totalProductPrice = MultiplySaturated(totalProductPrice, 4);
}

}  // namespace game
