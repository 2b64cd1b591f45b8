#pragma once
// The library objects one physics world is made of (configuration, dispatcher, broadphase,
// solver, dynamics world), built in the order the library needs and torn down in reverse,
// plus the broadphase filter that decides which pairs exist at all:
//  - the layers meet (each proxy's group holds its layer bits, its mask the layers it meets);
//  - at least one side belongs to a rigid body (two static volumes never pair);
//  - the two sides do not belong to the same body;
//  - two solids pair only when one is dynamic (kinematic and static solids never touch).
// Pairs with a trigger get no narrow phase from the library (its penetration solver is
// costly and triggers only need a yes or no): the backend tests them itself, from the hook that
// runs right after the library's collision detection, so they see the same poses as contacts.
// Library objects carry their owner in the user fields: index = slot, index2 = ObjectKind,
// index3 = owning body slot + 1 (0 = static).

#include <functional>
#include <memory>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

enum class ObjectKind : int { Body = 1, Volume = 2 };

class BulletScene {
 public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  [[nodiscard]] btDiscreteDynamicsWorld& World() { return *world_; }
  void SetAfterDetection(std::function<void()> hook) { world_->afterDetection = std::move(hook); }
  [[nodiscard]] btCollisionDispatcher& Dispatcher() { return *dispatcher_; }
  [[nodiscard]] btOverlappingPairCache& Pairs() { return *world_->getPairCache(); }
  // Shape of a body without solid volumes: it still moves, its proxy pairs with nothing.
  [[nodiscard]] btCollisionShape& NoShape() { return *noShape_; }

  static void Tag(btCollisionObject& object, ObjectKind kind, int slot, int ownerBodySlot);
  [[nodiscard]] static ObjectKind KindOf(const btCollisionObject& object) {
    return static_cast<ObjectKind>(object.getUserIndex2());
  }
  [[nodiscard]] static int SlotOf(const btCollisionObject& object) { return object.getUserIndex(); }
  [[nodiscard]] static bool IsTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
  }

 private:
  class PairFilter : public btOverlapFilterCallback {
   public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };

  class TriggerlessDispatcher : public btCollisionDispatcher {
   public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  };

  class DynamicsWorld : public btDiscreteDynamicsWorld {
   public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void performDiscreteCollisionDetection() override;
    std::function<void()> afterDetection;
  };

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<TriggerlessDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btCollisionShape> noShape_;
};

}  // namespace engine::bullet
