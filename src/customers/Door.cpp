/*
 * Turns trigger events into a head count of tagged walkers and plays a clip only when isOpened
 * changes.
 */
#include "customers/Door.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
// The door's clips as its content names them.
constexpr std::string_view kOpenDoorClip = "OpenDoorAni";
constexpr std::string_view kCloseDoorClip = "CloseDoorAni";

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
  // Tested as <= 0, so a count that has slipped below zero still closes the door.
  if (stayCount <= 0) CloseDoor();
}

void Door::OpenDoor() {
  // A second walker coming in raises the count but does not start the opening clip again.
  if (isOpened) return;
  isOpened = true;
  Play(kOpenDoorClip);
}

void Door::CloseDoor() {
  if (!isOpened) return;
  isOpened = false;
  Play(kCloseDoorClip);
}

void Door::Play(std::string_view clip) {
  if (_animation) _animation->Play(clip);
}

}  // namespace game
