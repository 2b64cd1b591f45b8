#include "customers/Door.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
bool OpensFor(const engine::GameObject& walker) { return walker.CompareTag("Customer") || walker.CompareTag("Worker"); }
}  // namespace

void Door::OnTriggerEnter(engine::Collider& other) {
  if (!OpensFor(other.gameObject())) return;
  ++stayCount;
  OpenDoor();
}

void Door::OnTriggerExit(engine::Collider& other) {
  if (!OpensFor(other.gameObject())) return;
  --stayCount;
  if (stayCount <= 0) CloseDoor();
}

void Door::OpenDoor() {
  if (isOpened) return;
  isOpened = true;
  Play("OpenDoorAni");
}

void Door::CloseDoor() {
  if (!isOpened) return;
  isOpened = false;
  Play("CloseDoorAni");
}

void Door::Play(const char* clip) {
  if (_animation) _animation->Play(clip);
}

}  // namespace game
