// DoorControl: a door that opens for the player and students. A door animation always plays
// to its end: a request that comes while one is running waits for it (checked every 0.3 s)
// and the newest request wins (someone stepping back in cancels a waiting close). With `withDelayCheck` it counts who is inside and closes only
// when nobody has come back within `OpenDelayCheck` seconds of the last one leaving.
// Enter() is offered to level content (a button, a scripted walk-in).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/LegacyAnimation.h"

namespace game {

class DoorControl : public engine::Component {
  HAYSTACK_COMPONENT(DoorControl)

 public:
  engine::Handle<engine::LegacyAnimation> doorAni;
  std::string OpenAniName;
  std::string CloseAniName;
  bool isOpen = false;
  bool withDelayCheck = false;
  int contantCount = 0;
  int OpenDelayCheck = 6;

  template <class B>
  static void Reflect(B& b) {
    b.Field("doorAni", &DoorControl::doorAni);
    b.Field("OpenAniName", &DoorControl::OpenAniName);
    b.Field("CloseAniName", &DoorControl::CloseAniName);
    b.Field("isOpen", &DoorControl::isOpen);
    b.Field("withDelayCheck", &DoorControl::withDelayCheck);
    b.Field("contantCount", &DoorControl::contantCount);
    b.Field("OpenDelayCheck", &DoorControl::OpenDelayCheck);
    b.Operation("Enter", &DoorControl::Enter);
    b.Operation("Leave", &DoorControl::Leave);
    b.Operation("CheckShouldClose", &DoorControl::CheckShouldClose);
    b.Operation("Open", &DoorControl::Open);
    b.Operation("Close", &DoorControl::Close);
  }

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Enter();
  void Leave();
  void CheckShouldClose();
  void Open();
  void Close();

 private:
  enum class Pending { None, Open, Close };
  [[nodiscard]] bool Animating() const;
  void Request(bool open);
  engine::Routine DoorCoro(bool open);
  void Finish(bool open);

  Pending pending_ = Pending::None;
  engine::RoutineHandle waiting_;
};

}  // namespace game
