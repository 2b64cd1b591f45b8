// NextSectionControl: the gate at the end of a level. Standing on it for `requireTime` leaves
// the level once per stay: through the win sequence (`withWinPanel`) or straight to the next
// farm. Its floor marking pulses as the player steps on.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "progression/LevelManger.h"

namespace game {

class NextSectionControl : public engine::Component {
  HAYSTACK_COMPONENT(NextSectionControl)

 public:
  float contactTime = 0.0f;
  float requireTime = 0.5f;
  bool isInContact = false;
  bool isMenuShow = false;
  engine::Handle<engine::GameObject> greyArea;
  bool withWinPanel = false;
  engine::Handle<LevelManger> levelManger;

  template <class B>
  static void Reflect(B& b) {
    b.Field("contactTime", &NextSectionControl::contactTime);
    b.Field("requireTime", &NextSectionControl::requireTime);
    b.Field("isInContact", &NextSectionControl::isInContact);
    b.Field("isMenuShow", &NextSectionControl::isMenuShow);
    b.Field("greyArea", &NextSectionControl::greyArea);
    b.Field("withWinPanel", &NextSectionControl::withWinPanel);
    b.Field("levelManger", &NextSectionControl::levelManger);
    b.Field("firedCount", &NextSectionControl::firedCount);
    b.Operation("NextSection", &NextSectionControl::NextSection);
    b.Operation("AreaEnterEffect", &NextSectionControl::AreaEnterEffect);
  }

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void PlayerEntered(engine::GameObject& other);
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  void NextSection();
  void AreaEnterEffect();
  engine::Routine ScaleEffect(float speed, engine::Handle<engine::GameObject> target);

  // How many times the gate fired (for the state dump and tests).
  int firedCount = 0;
};

}  // namespace game
