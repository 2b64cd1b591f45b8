#include "stations/BulkResources.h"

#include "engine/Engine.h"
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
}

void BulkResources::SetFinishProduction() {
  if (!finishProduct) return;
  finishProduct->finishProductType = outputType;
  finishProduct->Capacity = amount;
}

void BulkResources::GenProduct() {
  engine::GameObject* source = OutputObject.Get();
  if (source == nullptr || !finishProduct) return;
  for (int i = 0; i < amount; ++i) {
    engine::GameObject& copy = engine().Instantiate(*source, &transform());
    if (auto* item = copy.GetComponent<ResourcesItem>()) item->SetEnabled(false);
    finishProduct->ReceiveProduct(copy);
  }
}

}  // namespace game
