/*
 * Keeps the Bullet world matching the body and volume records. Triggers and static solids get a
 * library object of their own, while solids on a body are merged into that body's shape by
 * RebuildBody. Volumes enter and leave the world through GoLive and GoDark: a structural edit
 * takes the volume out, changes the record and puts it back, so the world does not use a shape
 * while it is replaced. BeforeStep and AfterStep have to bracket each library step, since riding
 * triggers and woken static objects depend on them.
 */
#include "engine/physics/bullet/SceneMirror.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BodyTuner.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::bullet {
namespace {

// The quaternion's w is the cosine of half the angle, and q and -q are the same rotation, hence
// the absolute value. The limit lets through turns of up to about 0.16 degrees.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().fuzzyZero() && std::abs(t.getRotation().getW()) > 1.0f - 1e-6f;
}

// Bullet takes filters as int. Layer 31 lands in the sign bit, and the bit pattern survives the
// cast.
int AsFilter(std::uint32_t bits) { return static_cast<int>(bits); }

// Shape and offset are replaced together, as an offset only fits the shape it was built with. The
// old shape is freed here, so nothing in the world may still use it.
void Build(VolumeRecord& volume) {
  BuiltShape built = ShapeBuilder::Build(volume.settings);
  volume.shape = std::move(built.shape);
  volume.shapeOffset = built.offset;
}

}  // namespace

SceneMirror::SceneMirror() { scene_.World().setGravity(ToBt(gravity_)); }

SceneMirror::~SceneMirror() {
  // Library objects must leave the world before the records that own them go.
  btDiscreteDynamicsWorld& world = scene_.World();
  volumes_.ForEach([&world](VolumeId, VolumeRecord& volume) {
    // A dark volume may keep its object, but without a broadphase handle it is not in the world.
    if (volume.object && volume.object->getBroadphaseHandle() != nullptr) {
      world.removeCollisionObject(volume.object.get());
    }
  });
  bodies_.ForEach([&world](BodyId, BodyRecord& body) { world.removeRigidBody(body.body.get()); });
}

void SceneMirror::SetGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  scene_.World().setGravity(ToBt(gravity_));
  // Gravity is applied again per body to respect its settings. Sleeping bodies are woken, as they
  // would otherwise stay at rest under the old gravity.
  bodies_.ForEach([this](BodyId, BodyRecord& body) {
    BodyTuner::ApplyGravity(*body.body, body.settings, gravity_);
    body.body->activate(true);
  });
}

void SceneMirror::SetLayersCollide(int layerA, int layerB, bool collide) {
  layers_.SetCollide(layerA, layerB, collide);
  // Existing proxies keep their old masks: insert everything again with the new ones.
  volumes_.ForEach([this](VolumeId id, VolumeRecord& volume) {
    if (volume.live && volume.object) {
      GoDark(id.index, false);
      GoLive(id.index);
    }
  });
  // Solids on bodies have no object of their own, so the loop above passes them by; their filter
  // bits are renewed with the body.
  bodies_.ForEach([this](BodyId id, BodyRecord&) { RebuildBody(id.index); });
}

// --- bodies ---------------------------------------------------------------------------------

BodyId SceneMirror::InsertBody(BodyRecord record, const PhysicsPose& pose) {
  btRigidBody::btRigidBodyConstructionInfo info(record.settings.mass, nullptr, &scene_.NoShape());
  record.body = std::make_unique<btRigidBody>(info);
  record.body->setWorldTransform(ToBt(pose));
  record.body->setInterpolationWorldTransform(ToBt(pose));
  // The slot is known only after the insert, so the tag comes later. RebuildBody then adds the
  // body to the world for the first time.
  const BodyId id = bodies_.Insert(std::move(record));
  const int slot = static_cast<int>(id.index);
  BulletScene::Tag(*bodies_.AtSlot(id.index).body, ObjectKind::Body, slot, slot);
  RebuildBody(id.index);
  return id;
}

void SceneMirror::EraseBody(BodyId id) {
  BodyRecord* body = bodies_.Find(id);
  if (body == nullptr) {
    return;
  }
  // Out of the world first: its shape still points at the shapes of its solids.
  scene_.World().removeRigidBody(body->body.get());
  // The riding volumes go with the body. EraseVolume is not used here because it would change this
  // list during the walk, and GoDark gets false because the body must not be added again.
  for (const std::uint32_t slot : body->volumes) {
    GoDark(slot, false);
    volumes_.Erase(volumes_.IdAt(slot));
  }
  bodies_.Erase(id);
}

void SceneMirror::ApplySettings(std::uint32_t bodySlot) {
  BodyRecord& body = bodies_.AtSlot(bodySlot);
  const bool kinematicInLibrary = body.body->isKinematicObject();
  if (kinematicInLibrary != body.settings.isKinematic) {
    RebuildBody(bodySlot);  // the world sorts bodies by kind when they are added
  } else {
    BodyTuner::Apply(*body.body, body.settings, gravity_);
  }
}

void SceneMirror::PlaceBody(std::uint32_t bodySlot, const PhysicsPose& pose) {
  BodyRecord& body = bodies_.AtSlot(bodySlot);
  btRigidBody& rb = *body.body;
  rb.setWorldTransform(ToBt(pose));
  if (!body.settings.isKinematic) {
    // A teleport. A kinematic body keeps its last stepped pose as the interpolation pose, from
    // which the library derives the velocity it pushes others with.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  }
  scene_.World().updateSingleAabb(&rb);
  FollowBody(body);
}

// Gathers the live solids, picks a shape and puts the body back into the world with fresh filter
// bits. Without solids the group is 0, so rays skip the body; a single solid centred on the body
// is used directly; otherwise a compound holds them all. Children are added in the order of
// solids, which is what lets a child index lead back to its volume slot.
void SceneMirror::RebuildBody(std::uint32_t bodySlot) {
  BodyRecord& body = bodies_.AtSlot(bodySlot);
  body.solids.clear();
  body.layerBits = 0;
  for (const std::uint32_t slot : body.volumes) {
    const VolumeRecord& volume = volumes_.AtSlot(slot);
    if (volume.live && !volume.settings.isTrigger) {
      body.solids.push_back(slot);
      body.layerBits |= 1u << volume.settings.layer;
    }
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &scene_.NoShape();
  if (body.solids.size() == 1 && IsIdentity(Local(volumes_.AtSlot(body.solids.front())))) {
    shape = volumes_.AtSlot(body.solids.front()).shape.get();
  } else if (!body.solids.empty()) {
    // A tree over the children only pays off for larger compounds.
    const int children = static_cast<int>(body.solids.size());
    compound = std::make_unique<btCompoundShape>(children > 8, children);
    for (const std::uint32_t slot : body.solids) {
      const VolumeRecord& volume = volumes_.AtSlot(slot);
      compound->addChildShape(Local(volume), volume.shape.get());
    }
    shape = compound.get();
  }
  btRigidBody& rb = *body.body;
  btDiscreteDynamicsWorld& world = scene_.World();
  // The body has to be out of the world while its shape changes, and its new filter bits only take
  // hold when it is added again.
  if (rb.isInWorld()) {
    world.removeRigidBody(&rb);
  }
  rb.setCollisionShape(shape);
  body.compound.swap(compound);  // the old compound goes once the body has let go of it
  BodyTuner::Apply(rb, body.settings, gravity_);
  world.addRigidBody(&rb, AsFilter(body.layerBits), AsFilter(layers_.MaskFor(body.layerBits)));
  FollowBody(body);
}

// Moves the objects of riding triggers along with the body. Dark volumes are passed over because
// GoLive places them, and solids already move as part of the body's shape.
void SceneMirror::FollowBody(BodyRecord& body) {
  const btTransform& frame = body.body->getWorldTransform();
  for (const std::uint32_t slot : body.volumes) {
    VolumeRecord& volume = volumes_.AtSlot(slot);
    if (volume.live && volume.object) {
      volume.object->setWorldTransform(frame * Local(volume));
      scene_.World().updateSingleAabb(volume.object.get());
    }
  }
}

// --- volumes --------------------------------------------------------------------------------

btTransform SceneMirror::Local(const VolumeRecord& volume) { return ToBt(volume.pose) * volume.shapeOffset; }

// Gives the pose of the frame, without shapeOffset. When no body is found, the stored pose is
// taken as a world pose.
btTransform SceneMirror::FrameWorld(const VolumeRecord& volume) const {
  const BodyRecord* body = bodies_.Find(volume.body);
  return body != nullptr ? body->body->getWorldTransform() * ToBt(volume.pose) : ToBt(volume.pose);
}

VolumeId SceneMirror::InsertVolume(VolumeRecord record) {
  Build(record);
  const VolumeId id = volumes_.Insert(std::move(record));
  // The body has to list the volume before GoLive runs, since RebuildBody looks for solids in that
  // list.
  if (BodyRecord* body = bodies_.Find(volumes_.AtSlot(id.index).body)) {
    body->volumes.push_back(id.index);
  }
  GoLive(id.index);
  return id;
}

void SceneMirror::EraseVolume(std::uint32_t slot) {
  // Going dark first takes the shape out of the world or out of the body's shape, so that erasing
  // the record frees nothing still in use.
  GoDark(slot, true);
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (BodyRecord* body = bodies_.Find(volume.body)) {
    std::erase(body->volumes, slot);
  }
  volumes_.Erase(volumes_.IdAt(slot));
}

// Does nothing for a volume that is live or disabled. A solid on a body only needs a rebuild, and
// the live flag goes up first because RebuildBody picks solids by it. Anything else gets its own
// object, which stays in the record through GoDark and is used again.
void SceneMirror::GoLive(std::uint32_t slot) {
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (volume.live || !volume.settings.enabled) {
    return;
  }
  volume.live = true;
  BodyRecord* body = bodies_.Find(volume.body);
  if (body != nullptr && !volume.settings.isTrigger) {
    RebuildBody(volume.body.index);
    return;
  }
  if (!volume.object) {
    volume.object = volume.settings.isTrigger ? std::make_unique<btGhostObject>()
                                              : std::make_unique<btCollisionObject>();
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (volume.settings.isTrigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    volume.object->setCollisionFlags(flags);
    volume.object->setCollisionShape(volume.shape.get());
    BulletScene::Tag(*volume.object, ObjectKind::Volume, static_cast<int>(slot),
                     body != nullptr ? static_cast<int>(volume.body.index) : -1);
  }
  volume.object->setWorldTransform(FrameWorld(volume) * volume.shapeOffset);
  const std::uint32_t group = 1u << volume.settings.layer;
  scene_.World().addCollisionObject(volume.object.get(), AsFilter(group), AsFilter(layers_.MaskFor(group)));
  if (volume.settings.isTrigger) {
    triggers_.push_back(slot);
  }
  // Only triggers get here with a body, as its solids returned above.
  if (body != nullptr) {
    ridingTriggers_.push_back(slot);
    body->body->activate(true);  // its ghost follows the body's activity
  } else {
    // Put to sleep first so that WakeStaticForAStep finds it asleep, wakes it and notes it for
    // AfterStep.
    volume.object->forceActivationState(ISLAND_SLEEPING);
    WakeStaticForAStep(slot);
  }
}

// Pass false for rebuildBody when the body has already left the world or the caller rebuilds it
// later. The object itself is kept for the next GoLive.
void SceneMirror::GoDark(std::uint32_t slot, bool rebuildBody) {
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (!volume.live) {
    return;
  }
  volume.live = false;
  if (volume.object && volume.object->getBroadphaseHandle() != nullptr) {
    scene_.World().removeCollisionObject(volume.object.get());
    std::erase(triggers_, slot);
    std::erase(ridingTriggers_, slot);
  } else if (rebuildBody && bodies_.Find(volume.body) != nullptr) {
    RebuildBody(volume.body.index);
  }
}

void SceneMirror::Reshape(std::uint32_t slot, const VolumeSettings& settings) {
  // The world uses the old shape until GoDark has run, and the object points at it until the
  // reset, so Build, which frees it, comes after both.
  GoDark(slot, true);
  VolumeRecord& volume = volumes_.AtSlot(slot);
  volume.object.reset();  // a trigger flag or a shape change needs another library object
  volume.settings = settings;
  Build(volume);
  GoLive(slot);
}

void SceneMirror::MoveToBody(std::uint32_t slot, BodyId bodyId, const PhysicsPose& pose) {
  // Must run while volume.body still names the old body, so that the old body is the one rebuilt
  // without this solid.
  GoDark(slot, true);
  VolumeRecord& volume = volumes_.AtSlot(slot);
  if (BodyRecord* old = bodies_.Find(volume.body)) {
    std::erase(old->volumes, slot);
  }
  volume.object.reset();  // its owner is written into the library object
  BodyRecord* target = bodies_.Find(bodyId);
  volume.body = target != nullptr ? bodyId : BodyId{};
  volume.pose = pose;
  if (target != nullptr) {
    target->volumes.push_back(slot);
  }
  GoLive(slot);
}

void SceneMirror::PlaceVolume(std::uint32_t slot, const PhysicsPose& pose) {
  VolumeRecord& volume = volumes_.AtSlot(slot);
  volume.pose = pose;
  // A dark volume only records the pose; GoLive applies it later.
  if (!volume.live) {
    return;
  }
  if (!volume.object) {
    RebuildBody(volume.body.index);  // a solid part of its body's shape
    return;
  }
  volume.object->setWorldTransform(FrameWorld(volume) * volume.shapeOffset);
  scene_.World().updateSingleAabb(volume.object.get());
  if (!volume.body.IsValid()) {
    WakeStaticForAStep(slot);
  }
}

// Bullet does not collide two inactive objects, so a static object that has just appeared or moved
// stays active for one step to be tested against sleeping bodies. One that is still awake is
// already on the list and is not added again.
void SceneMirror::WakeStaticForAStep(std::uint32_t slot) {
  btCollisionObject& object = *volumes_.AtSlot(slot).object;
  if (object.getActivationState() == ISLAND_SLEEPING) {
    object.forceActivationState(ACTIVE_TAG);
    wokenStatics_.push_back(volumes_.IdAt(slot));
  }
}

// --- stepping -------------------------------------------------------------------------------

void SceneMirror::BeforeStep(float dt) {
  bodies_.ForEach([dt](BodyId, BodyRecord& body) {
    if (!body.settings.isKinematic && body.body->isActive()) {
      BodyTuner::ApplyDrag(*body.body, body.settings, dt);
    }
  });
  SyncRidingTriggers();
}

void SceneMirror::AfterStep() {
  // The list holds ids and each is looked up again, because the volume may have been erased or
  // switched off in the meantime.
  for (const VolumeId id : wokenStatics_) {
    // It may have been moved onto a body since it was woken.
    const VolumeRecord* volume = volumes_.Find(id);
    if (volume != nullptr && volume->live && volume->object && !volume->body.IsValid()) {
      volume->object->forceActivationState(ISLAND_SLEEPING);
    }
  }
  wokenStatics_.clear();
}

// The lookups go unchecked because the list holds only live triggers with an existing body: GoDark
// removes the slot, and EraseBody darkens its riders before the body's record goes. A ghost is
// moved only while its body is active.
void SceneMirror::SyncRidingTriggers() {
  for (const std::uint32_t slot : ridingTriggers_) {
    VolumeRecord& volume = volumes_.AtSlot(slot);
    const btRigidBody& rb = *bodies_.AtSlot(volume.body.index).body;
    btCollisionObject& ghost = *volume.object;
    if (rb.isActive()) {
      ghost.setWorldTransform(rb.getWorldTransform() * Local(volume));
      if (!ghost.isActive()) {
        ghost.forceActivationState(ACTIVE_TAG);
      }
    } else if (ghost.isActive()) {
      ghost.forceActivationState(ISLAND_SLEEPING);  // a sleeping body's trigger sleeps too
    }
  }
}

}  // namespace engine::bullet
