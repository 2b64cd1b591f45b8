// Door: a door that swings open for customers and workers walking through its trigger
// volume and closes once the last of them has left. It counts who is inside, so two
// customers one after the other keep it open until the second is through. The clips
// "OpenDoorAni" and "CloseDoorAni" play on the LegacyAnimation of its own object.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/LegacyAnimation.h"

namespace game {

class Door : public engine::Component {
  HAYSTACK_COMPONENT(Door)

 public:
  engine::Handle<engine::LegacyAnimation> _animation;
  bool isOpened = false;
  int stayCount = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isOpened", &Door::isOpened);
    b.Field("stayCount", &Door::stayCount);
    b.Operation("OpenDoor", &Door::OpenDoor);
    b.Operation("CloseDoor", &Door::CloseDoor);
  }

  void OnStart() override { _animation = GetComponent<engine::LegacyAnimation>(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void OpenDoor();
  void CloseDoor();

 private:
  void Play(std::string_view clip);
};

}  // namespace game
