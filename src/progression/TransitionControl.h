// TransitionControl: the vehicle that carries the player to another farm. It stands in the
// level only once that farm is open (the way back to farm 1 always); the player who steps on
// walks aboard along three points, the engine starts, the vehicle drives off and the farm
// loads 3 s later. It fires once per scene load.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/ParticleEffect.h"

namespace game {

class GameManager;
class Player;

class TransitionControl : public engine::Component {
  HAYSTACK_COMPONENT(TransitionControl)

 public:
  int GoingFarmIndex = 1;
  engine::Handle<engine::GameObject> Point_A;
  engine::Handle<engine::GameObject> Point_B;
  engine::Handle<engine::GameObject> Point_C;
  engine::Handle<engine::GameObject> GreyArea;
  engine::Handle<engine::GameObject> bubble;
  engine::Handle<engine::GameObject> BackBoard;
  engine::Handle<engine::ParticleEffect> dust;
  bool isTriggered = false;
  engine::Handle<GameManager> gameManager;

  static constexpr double kFinishDelay = 3.0;
  static constexpr double kEngineWarmUp = 1.0;
  static constexpr float kDriveSpeed = 5.0f;
  static constexpr float kDriveDistance = 20.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("GoingFarmIndex", &TransitionControl::GoingFarmIndex);
    b.Field("Point_A", &TransitionControl::Point_A);
    b.Field("Point_B", &TransitionControl::Point_B);
    b.Field("Point_C", &TransitionControl::Point_C);
    b.Field("GreyArea", &TransitionControl::GreyArea);
    b.Field("bubble", &TransitionControl::bubble);
    b.Field("BackBoard", &TransitionControl::BackBoard);
    b.Field("dust", &TransitionControl::dust);
    b.Field("isTriggered", &TransitionControl::isTriggered);
    b.Field("gameManager", &TransitionControl::gameManager);
    b.Operation("MoveOut", &TransitionControl::MoveOut);
    b.Operation("StartEngine", &TransitionControl::StartEngine);
    b.Operation("CallFinish", &TransitionControl::CallFinish);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;

  void MovePlayer(Player& player);
  void MoveOut();
  void StartEngine();
  void CallFinish();

 private:
  engine::Routine MoveOutCorotine(float speed, engine::Vec3 targetPos);
};

}  // namespace game
