#include "machines/ConverterMachine.h"

namespace game {

void ConverterMachine::OnEnable() {
  if (!activated_) {
    activated_ = true;
    FirstActivation();
  }
  // Deactivation stops every sequence; production must not stay dead afterwards.
  KeepRunning(production_, [this] { return ProductionCoro(); });
}

void ConverterMachine::StartProduction() {
  // Two copies of the sequence would make every product twice.
  StopCoroutine(production_);
  production_ = StartCoroutine(ProductionCoro());
}

}  // namespace game
