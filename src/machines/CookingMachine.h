// Production machines: cooking machines turn items delivered to their input stack
// (Receiver) into products on their output stack (FinishProduct) on a clock, with a cook
// (Chef), particle effects and a cooking-food visual (FriedEgg) shown while they work.
//
// CookingMachine is the family's shared skeleton; two clocks derive from it:
//   IntervalCookingMachine     every interval: consume one set, make one product that waits
//                              on the machine (FriedEggCooker, KFCBaker)
//   CookThenDeliverMachine     consume a set when cooking starts, deliver one interval later,
//                              look for input once a second while idle (CheeseMachine,
//                              SausageMachine, SteakCooker)
// A made product waits on the machine until the content calls ProductionFinishPositioning
// (an animation event at the end of its move), which hands it to the output stack. Machine
// upgrades reach it from content too: UpdateSpeed and UpdateCapacity take the level.
//
// The clock starts when the machine first becomes active and never stops; it only idles.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/ParticleEffect.h"
#include "machines/Chef.h"
#include "machines/FriedEgg.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class CookingMachine : public engine::Component {
 public:
  engine::Handle<FinishProduct> finishProduct;
  engine::Handle<Receiver> receiver;
  bool isRequiredInput = true;
  ResourcesType firstInputType = ResourcesType::None;
  ResourcesType secondInputType = ResourcesType::None;
  int capacity = 1;
  float productionInterval = 1.0f;
  float productionInterval_Adj = 0.0f;
  float productMovingSpeed = 5.0f;
  engine::Handle<engine::GameObject> OutputObject;
  engine::Handle<engine::GameObject> productFirstAppearPoint;
  int currentLoad = 0;
  std::vector<engine::Handle<engine::GameObject>> CurrentProductions;
  bool isProductionEffectOn = false;
  std::vector<engine::Handle<engine::ParticleEffect>> particlesEffects;
  bool hasInitalFinishProduct = false;
  engine::Handle<Chef> chef;
  int capacity_Orignal = 0;
  // Only the members with a cooking-food visual register this field.
  engine::Handle<FriedEgg> cookingEgg;

  template <class B>
  static void Reflect(B& b) {
    b.Field("finishProduct", &CookingMachine::finishProduct);
    b.Field("receiver", &CookingMachine::receiver);
    b.Field("isRequiredInput", &CookingMachine::isRequiredInput);
    b.Field("firstInputType", &CookingMachine::firstInputType);
    b.Field("secondInputType", &CookingMachine::secondInputType);
    b.Field("capacity", &CookingMachine::capacity, engine::Count(kMostItems));
    b.Field("productionInterval", &CookingMachine::productionInterval);
    b.Field("productionInterval_Adj", &CookingMachine::productionInterval_Adj);
    b.Field("productMovingSpeed", &CookingMachine::productMovingSpeed);
    b.Field("OutputObject", &CookingMachine::OutputObject);
    b.Field("productFirstAppearPoint", &CookingMachine::productFirstAppearPoint);
    b.Field("currentLoad", &CookingMachine::currentLoad);
    b.Field("CurrentProductions", &CookingMachine::CurrentProductions);
    b.Field("isProductionEffectOn", &CookingMachine::isProductionEffectOn);
    b.Field("particlesEffects", &CookingMachine::particlesEffects);
    b.Field("hasInitalFinishProduct", &CookingMachine::hasInitalFinishProduct);
    b.Field("chef", &CookingMachine::chef);
    b.Field("capacity_Orignal", &CookingMachine::capacity_Orignal);
    b.Operation("GenProduct", &CookingMachine::GenProduct);
    b.Operation("ProductionFinishPositioning", &CookingMachine::ProductionFinishPositioning);
    b.Operation("StartProductionEffect", &CookingMachine::StartProductionEffect);
    b.Operation("StopProductionEffect", &CookingMachine::StopProductionEffect);
    b.Operation("KFCMachineMove", &CookingMachine::KFCMachineMove);
    b.Operation("KFCMachineStop", &CookingMachine::KFCMachineStop);
    b.Operation("UpdateSpeed", &CookingMachine::UpdateSpeed);
    b.Operation("UpdateCapacity", &CookingMachine::UpdateCapacity);
    b.Operation("SetReceiver", &CookingMachine::SetReceiver);
    b.Operation("SetFinishProduction", &CookingMachine::SetFinishProduction);
    b.Operation("SetProduct", &CookingMachine::SetProduct);
  }

  void OnEnable() override;

  void SetInitalFinishProduct(int amount);
  virtual engine::Routine ProductionIteration() = 0;
  virtual void GenProduct();
  [[nodiscard]] engine::Vec3 GetProductPos(int productIndex) const;
  void ProductionFinishPositioning();
  virtual void StartProductionEffect();
  void StopProductionEffect();
  virtual void KFCMachineMove();
  virtual void KFCMachineStop();
  void UpdateSpeed(int lv);
  void UpdateCapacity(int lv);
  void SetReceiver();
  void SetFinishProduction();
  // The level editor's check whenever the machine's settings change; never run in play.
  void OnValidate();
  void SetProduct() {}

  // The kind this member's output stack carries.
  [[nodiscard]] virtual ResourcesType OutputKind() const = 0;

 protected:
  // Members whose food colours come from their materials read them at first activation.
  [[nodiscard]] virtual bool ReadsFoodColours() const { return false; }
  // Members whose editor check first finds the receiver among the machine's children.
  [[nodiscard]] virtual bool ValidationFindsReceiver() const { return false; }
  void SwitchOffIfOn();
  // A new product at the appear point, sliding to its place on the machine.
  void MakeProduct();
  // Stops every sequence of the machine and starts its clock anew: the next check comes one
  // full interval from now.
  void RestartClock();

 private:
  void FirstActivation();
  void SendRemainingToPlace();

  bool activated_ = false;
  engine::RoutineHandle clock_;
};

}  // namespace game
