// BulkResources: a pile to pick from. When the scene starts it fills its output stack with
// `amount` ready copies of the item template, inert (no pick-up by walking into them), so
// the player takes them off the stack like any product. With `refillInterval` above 0 it
// tops the pile back up to `amount` that often (a stockroom that never runs dry).
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"

namespace game {

class FinishProduct;
class GameManager;

class BulkResources : public engine::Component {
  HAYSTACK_COMPONENT(BulkResources)

 public:
  ResourcesType outputType = ResourcesType::None;
  engine::Handle<FinishProduct> finishProduct;
  int amount = 0;
  engine::Handle<engine::GameObject> OutputObject;
  engine::Handle<GameManager> gameManager;
  float refillInterval = 0.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("outputType", &BulkResources::outputType);
    b.Field("finishProduct", &BulkResources::finishProduct);
    b.Field("amount", &BulkResources::amount, engine::Count(kMostItems));
    b.Field("OutputObject", &BulkResources::OutputObject);
    b.Field("gameManager", &BulkResources::gameManager);
    b.Field("refillInterval", &BulkResources::refillInterval, engine::NotNegative());
    b.Operation("GenProduct", &BulkResources::GenProduct);
    b.Operation("SetFinishProduction", &BulkResources::SetFinishProduction);
    b.Operation("Refill", &BulkResources::Refill);
  }

  void OnStart() override;

  void GenProduct();
  // Adds what the pile lacks to be `amount` again.
  void Refill();
  void SetFinishProduction();

 private:
  void MakeItems(int count);
};

}  // namespace game
