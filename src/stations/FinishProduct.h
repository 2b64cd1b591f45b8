// FinishProduct: an output stack. Its machine or field hands it each new product
// (ReceiveProduct), which jumps to its slot of the stack's layout (AlignType, StackLayout.h);
// restored output is placed at once (SetInitalFinishProduct). While the player stands in its
// trigger volume it gives the top product, one per physics step, or one per `interval` with
// withInterval; a player whose stack is full sees the stack-full indicator instead. Workers
// and helpers take through explicit calls that say whether a product moved.
//
// Products stay children of whatever made them (the machine), so slots are local positions
// in that frame, around this stack's own local position.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"
#include "stations/AlignType.h"

namespace game {

class CollectedResources;
class Player;

class FinishProduct : public engine::Component {
  HAYSTACK_COMPONENT(FinishProduct)

 public:
  int Capacity = 0;
  int currentLoad = 0;
  std::vector<engine::Handle<engine::GameObject>> Outputs;
  ResourcesType finishProductType = ResourcesType::None;
  AlignType alignType = AlignType::Ver;
  float alignSpeed = 10.0f;
  float PosMargin = 0.7f;
  float hor_margin = 0.65f;
  float ver_margin = 0.65f;
  bool isFastStacking = false;
  bool withInterval = false;
  float interval = 0.3f;
  bool blocking = false;
  bool isSellable = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Capacity", &FinishProduct::Capacity, engine::Count(kMostItems));
    b.Field("currentLoad", &FinishProduct::currentLoad);
    b.Field("Outputs", &FinishProduct::Outputs);
    b.Field("finishProductType", &FinishProduct::finishProductType);
    b.Field("alignType", &FinishProduct::alignType);
    b.Field("alignSpeed", &FinishProduct::alignSpeed);
    b.Field("PosMargin", &FinishProduct::PosMargin);
    b.Field("hor_margin", &FinishProduct::hor_margin);
    b.Field("ver_margin", &FinishProduct::ver_margin);
    b.Field("isFastStacking", &FinishProduct::isFastStacking);
    b.Field("withInterval", &FinishProduct::withInterval);
    b.Field("interval", &FinishProduct::interval);
    b.Field("blocking", &FinishProduct::blocking);
    b.Field("isSellable", &FinishProduct::isSellable);
    b.Operation("Block", &FinishProduct::Block);
    b.Operation("Unblock", &FinishProduct::Unblock);
  }

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // The trigger reactions, by the other collider's object.
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  void ReceiveProduct(engine::GameObject& product);
  void SetInitalFinishProduct(int amount, engine::GameObject& product);
  [[nodiscard]] bool IsFull() const { return currentLoad >= Capacity; }
  void SetFinishProduct(ResourcesType type) { finishProductType = type; }
  // Local position of the k-th (1-based) product.
  [[nodiscard]] engine::Vec3 GetProductPos(int k) const;

  // True when a product went to the worker's (its Player's) or helper's carried stack.
  bool CheckResourcesFromWorker(engine::GameObject& worker);
  bool CheckResourcesFromHelper(engine::GameObject& helper);

  void Block();
  void Unblock();

 private:
  // The top product, taken off the stack with its movement stopped; null when empty.
  engine::GameObject* TakeTop();
  bool GiveTo(CollectedResources* stack);
  [[nodiscard]] Player* Carrier(engine::GameObject& other) const;
};

}  // namespace game
