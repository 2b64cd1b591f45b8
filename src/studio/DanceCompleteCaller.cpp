/*
 * Passes the end of the tutor's dance routine on to the room above it, but only while switched on.
 */
#include "studio/DanceCompleteCaller.h"

#include "studio/DancingRoom.h"

namespace game {

void DanceCompleteCaller::OnStart() {
  if (isActive && !dancingRoom) dancingRoom = gameObject().GetComponentInParent<DancingRoom>();
}

void DanceCompleteCaller::DanceComplete() {
  if (!isActive) return;
  if (DancingRoom* room = dancingRoom.Get()) room->TutorDanceComplete();
}

}  // namespace game
