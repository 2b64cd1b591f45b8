/*
 * Passes the collider's enable, disable and destroy events on to the physics service, which also
 * answers its bounds queries.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return rider_; }

Bounds Collider::WorldBounds() const {
  return engine().GetService<Physics>().BoundsOf(const_cast<Collider&>(*this));
}

void Collider::OnEnable() { engine().GetService<Physics>().Track(*this); }

void Collider::OnDisable() {
  // Without a valid volume there is nothing to withdraw, so the service is not asked for.
  if (volume_.IsValid()) {
    engine().GetService<Physics>().Untrack(*this);
  }
}

void Collider::OnDestroy() {
  if (volume_.IsValid()) {
    engine().GetService<Physics>().Forget(*this);
  }
}

}  // namespace engine
