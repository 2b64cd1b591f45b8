/*
 * Wires the library world to the hooks that shape one collision pass. The pair filter decides
 * which pairs the broadphase keeps, the dispatcher then refuses contact generation for pairs with
 * a trigger, and the world calls afterDetection, if set, once detection is done. The filter
 * compares the owners that Tag stored, so an object must be tagged before it enters the world.
 */
#include "engine/physics/bullet/BulletScene.h"

namespace engine::bullet {

BulletScene::BulletScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerlessDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())),
      ghostPairs_(std::make_unique<btGhostPairCallback>()),
      filter_(std::make_unique<PairFilter>()),
      noShape_(std::make_unique<btSphereShape>(0.01f)) {
  // Static volumes do not move unless the game moves them, and then it refreshes them itself.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// The callbacks are declared after world_ and so destroyed before it; clearing them keeps the pair
// cache from calling freed objects during teardown.
BulletScene::~BulletScene() {
  world_->getPairCache()->setInternalGhostPairCallback(nullptr);
  world_->getPairCache()->setOverlapFilterCallback(nullptr);
}

void BulletScene::Tag(btCollisionObject& object, ObjectKind kind, int slot, int ownerBodySlot) {
  object.setUserIndex(slot);
  object.setUserIndex2(static_cast<int>(kind));
  // Shifted by one to keep body slot 0 distinct from static: slot 0 stores 1, and an owner of -1
  // stores 0.
  object.setUserIndex3(ownerBodySlot + 1);
}

bool BulletScene::TriggerlessDispatcher::needsCollision(const btCollisionObject* body0,
                                             const btCollisionObject* body1) {
  return !IsTrigger(*body0) && !IsTrigger(*body1) && btCollisionDispatcher::needsCollision(body0, body1);
}

void BulletScene::DynamicsWorld::performDiscreteCollisionDetection() {
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  if (afterDetection) {
    afterDetection();
  }
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                      btBroadphaseProxy* proxy1) const {
  // Both sides must accept each other; a single mask lacking the other's group drops the pair.
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
    return false;
  }
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const int ownerA = a->getUserIndex3();
  const int ownerB = b->getUserIndex3();
  if (ownerA == 0 && ownerB == 0) {
    return false;
  }
  if (ownerA == ownerB) {
    return false;
  }
  if (!IsTrigger(*a) && !IsTrigger(*b)) {
    // Kinematic against static ends here, while a trigger on a kinematic body skips this test and
    // still meets static solids.
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  }
  return true;
}

}  // namespace engine::bullet
