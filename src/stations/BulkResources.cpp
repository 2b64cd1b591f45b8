/*
 * Stocks an output stack with inert copies of a template, once at the start and then on a timer if
 * refilling is on. The start picks the template and sets the stack's type and capacity before
 * making any copies.
 */
#include "stations/BulkResources.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "frame/GameManager.h"
#include "player/ResourcesItem.h"
#include "stations/FinishProduct.h"

namespace game {

void BulkResources::OnStart() {
  if (!gameManager) {
    if (engine::GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  // Without its own template the pile takes the game manager's template for the kind.
  if (!OutputObject && gameManager) OutputObject = gameManager->OutputFor(outputType);
  SetFinishProduction();
  GenProduct();
  if (refillInterval > 0.0f) InvokeRepeating("Refill", refillInterval, refillInterval);
}

void BulkResources::SetFinishProduction() {
  if (!finishProduct) return;
  finishProduct->finishProductType = outputType;
  finishProduct->Capacity = amount;
}

// Adds the full amount whatever the stack already holds, unlike Refill.
void BulkResources::GenProduct() { MakeItems(amount); }

void BulkResources::Refill() {
  if (!finishProduct) return;
  // With an amount of 10 and 7 left, 3 are made; a full pile gives 0 and the loop does not run.
  MakeItems(amount - finishProduct->currentLoad);
}

void BulkResources::MakeItems(int count) {
  engine::GameObject* source = OutputObject.Get();
  // Without a template or a stack nothing is made, so no copy is left without a place.
  if (source == nullptr || !finishProduct) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& copy = engine().Instantiate(*source, &transform());
    // A pile's items are taken off the stack, never picked up or pushed about.
    if (auto* item = copy.GetComponent<ResourcesItem>()) item->SetEnabled(false);
    if (auto* volume = copy.GetComponent<engine::Collider>()) volume->SetEnabled(false);
    if (auto* mesh = copy.GetComponent<engine::MeshCollider>()) engine().Destroy(*mesh);
    if (auto* body = copy.GetComponent<engine::Rigidbody>()) engine().Destroy(*body);
    finishProduct->ReceiveProduct(copy);
  }
}

}  // namespace game
