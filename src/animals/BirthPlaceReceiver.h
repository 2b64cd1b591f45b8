// BirthPlaceReceiver: the zone where the player (or a cow hand) brings caught cows to give
// birth. While the player stands in its trigger volume it takes the topmost cow of the
// carried stack (other items stay), one every delayTime seconds, and hands it to the first
// free holder (BirthPlaceHolder, among its children). Its label shows the occupied holders
// out of all of them; with none free it takes nothing. Calves go to youngField, cows back
// to cowField over youngField's two points.
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/WorldText.h"

namespace game {

class BirthPlaceHolder;
class CollectedResources;
class HerdAnimal;
class HerdField;
class YoungField;

class BirthPlaceReceiver : public engine::Component {
  HAYSTACK_COMPONENT(BirthPlaceReceiver)

 public:
  std::vector<engine::Handle<BirthPlaceHolder>> BirthPlaces;
  bool isFull = false;
  engine::Handle<engine::WorldText> TextCurrent;
  int currentUsage = 0;
  ResourcesType firstType = ResourcesType::Cow;
  bool inDelay = false;
  float delayTime = 0.2f;
  engine::Handle<engine::GameObject> LittleCowObj;
  engine::Handle<HerdField> cowField;
  engine::Handle<YoungField> youngField;

  template <class B>
  static void Reflect(B& b) {
    b.Field("BirthPlaces", &BirthPlaceReceiver::BirthPlaces);
    b.Field("isFull", &BirthPlaceReceiver::isFull);
    b.Field("TextCurrent", &BirthPlaceReceiver::TextCurrent);
    b.Field("currentUsage", &BirthPlaceReceiver::currentUsage);
    b.Field("firstType", &BirthPlaceReceiver::firstType);
    b.Field("inDelay", &BirthPlaceReceiver::inDelay);
    b.Field("delayTime", &BirthPlaceReceiver::delayTime);
    b.Field("LittleCowObj", &BirthPlaceReceiver::LittleCowObj);
    b.Field("cowField", &BirthPlaceReceiver::cowField);
    b.Field("youngField", &BirthPlaceReceiver::youngField);
    b.Operation("UpdateVacancy", &BirthPlaceReceiver::UpdateVacancy);
    b.Operation("Undelay", &BirthPlaceReceiver::Undelay);
  }

  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;

  // One cow off the player's stack; false when none moved.
  bool CheckResources(engine::GameObject& playerObject);
  // A cow hand's load: its topmost cow, if it carries one and a holder is free.
  bool DropFromHelper(engine::GameObject& helper);
  // Hands `cow` (off its stack) to the first free holder; false, leaving it, when it is no
  // cow or no holder is free.
  bool CheckFreePlace(engine::GameObject& cow, bool isFromPlayer);
  void UpdateVacancy();
  void Undelay();

 private:
  // The topmost cow of `stack`, taken off it; null when it holds none or nothing is free.
  engine::GameObject* TakeCow(CollectedResources& stack);
  [[nodiscard]] BirthPlaceHolder* FreeHolder() const;
};

}  // namespace game
