// CornControl: a crop plot (corn, grain, grass, potatoes or flowers). While ripe, a player
// standing in its trigger volume harvests it onto the carried stack (a full stack shows the
// stack-full indicator instead and leaves the crop standing); helpers harvest it through
// CollectedByHelper. A harvested plot hides its crop model and regrows after its kind's time
// (15 s, flowers 25 s); the model pops back in through its WheatAppear.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class Player;

class CornControl : public engine::Component {
  HAYSTACK_COMPONENT(CornControl)

 public:
  engine::Handle<engine::GameObject> Corn_Ground;
  engine::Handle<engine::GameObject> CornObj;
  engine::Handle<engine::GameObject> Corn;
  bool isAvailable = false;
  bool isFlower = false;
  bool isGrass = false;
  bool isPotato = false;
  float rebornTime = 15.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Corn_Ground", &CornControl::Corn_Ground);
    b.Field("CornObj", &CornControl::CornObj);
    b.Field("Corn", &CornControl::Corn);
    b.Field("isAvailable", &CornControl::isAvailable);
    b.Field("isFlower", &CornControl::isFlower);
    b.Field("isGrass", &CornControl::isGrass);
    b.Field("isPotato", &CornControl::isPotato);
    b.Field("rebornTime", &CornControl::rebornTime);
    b.Operation("Reborn", &CornControl::Reborn);
    b.Operation("SetStartCorn", &CornControl::SetStartCorn);
  }

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerOnPlot(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  void BeingCollected(Player& player);
  // A helper harvests onto its own carried stack (the first one on it or its children).
  void CollectedByHelper(engine::GameObject& helper);
  void Reborn();
  void SetStartCorn();

 private:
  // The harvested item, or null when the plot has no item template.
  engine::GameObject* Harvest();
};

}  // namespace game
