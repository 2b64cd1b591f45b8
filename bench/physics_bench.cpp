// What the physics wrapper costs on top of the library: one step of 500 bodies and 100
// triggers through PhysicsWorld (events included) against the library's own stepSimulation on
// an identical world built directly in this program. Both worlds start from the same state and
// never sleep, so every iteration does the same work in both.
//
//   Overlapping: each trigger covers a few resting bodies (500 pairs stay every step).
//   Apart:       the triggers hang above the bodies; the only events are ground contacts.
//
// The Paired benchmarks step both worlds in turn and report the ratio (wrapped / raw) and the
// wrapper's share of its own step (everything but stepSimulation). ServicePaired does the same
// with the world built from Rigidbody and collider components in an Engine, one frame per
// step, so it adds transform synchronisation and event delivery to the components.

#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// The counts, the step length and the grid are shared by the raw, wrapped and component worlds.
// Changing a value here changes all three together, which the ratios depend on.
constexpr int kBodies = 500;
constexpr int kTriggers = 100;
constexpr float kStep = 0.02f;
// Keep this a multiple of 5: a trigger spans five neighbours in a row, and such a group must not
// wrap into the next row. 500 bodies in 25 columns make 20 rows, and 100 triggers times 5 bodies
// use up the grid exactly.
constexpr int kColumns = 25;
constexpr float kSpacing = 1.5f;

enum class Layout { Overlapping, Apart };

struct Placement {
  glm::vec3 position;
  bool sphere;
};

// Fills the grid row by row, alternating spheres (even index) and boxes. Body 27 lands in column 2
// of row 1, at x = 3.0 and z = 1.5, and is a box. At y = 0.3 a sphere just touches the ground,
// while a box starts 0.05 above it.
std::vector<Placement> BodyPlacements() {
  std::vector<Placement> out;
  for (int i = 0; i < kBodies; ++i) {
    const float x = static_cast<float>(i % kColumns) * kSpacing;
    const float z = static_cast<float>(i / kColumns) * kSpacing;
    out.push_back({{x, 0.3f, z}, i % 2 == 0});
  }
  return out;
}

// Trigger i covers bodies 5i .. 5i+4 of the grid's rows when overlapping.
glm::vec3 TriggerPosition(int i, Layout layout) {
  // The two extra spacings move the centre to the middle body of the five. Trigger 1 sits at 7.5 +
  // 3.0 = 10.5 and is 7.5 wide, so it spans 6.75 to 14.25: bodies 5 to 9 (7.5 to 13.5) are inside,
  // while body 10 begins at 14.7.
  const float x = static_cast<float>((i * 5) % kColumns) * kSpacing + 2.0f * kSpacing;
  const float z = static_cast<float>((i * 5) / kColumns) * kSpacing;
  // Only the height depends on the layout. Centred at 0.5, the 1.0 high box reaches from 0 to 1;
  // at 20 its lower face is at 19.5, far above the bodies.
  return {x, layout == Layout::Overlapping ? 0.5f : 20.0f, z};
}
// Full edge lengths, like kBoxSize; the raw world halves them because btBoxShape takes half
// extents. The depth of 0.5 keeps a trigger clear of the neighbouring rows, 1.5 away.
const glm::vec3 kTriggerSize{5.0f * kSpacing, 1.0f, 0.5f};
const glm::vec3 kBoxSize{0.5f, 0.5f, 0.5f};
constexpr float kRadius = 0.3f;

// --- the world through the engine -------------------------------------------------------

std::unique_ptr<engine::PhysicsWorld> WrappedWorld(Layout layout) {
  auto world = std::make_unique<engine::PhysicsWorld>();
  engine::VolumeDesc ground;
  ground.settings.shape = engine::VolumeShape::Box({200, 1, 200});
  // Half the thickness below zero puts the top face at y = 0. RawWorld builds the same ground from
  // half extents 100, 0.5, 100.
  ground.pose.position = {0, -0.5f, 0};
  (void)world->AddVolume(ground);
  for (const Placement& p : BodyPlacements()) {
    engine::BodyDesc body;
    body.pose.position = p.position;
    // Matches the raw bodies, whose construction info starts with zero angular damping.
    body.settings.angularDrag = 0.0f;
    body.settings.sleepThreshold = 0.0f;
    engine::VolumeDesc volume;
    // The body has to exist before its volume, which refers to it by the returned value.
    volume.body = world->AddBody(body);
    volume.settings.shape = p.sphere ? engine::VolumeShape::Sphere(kRadius) : engine::VolumeShape::Box(kBoxSize);
    (void)world->AddVolume(volume);
  }
  for (int i = 0; i < kTriggers; ++i) {
    engine::VolumeDesc trigger;
    trigger.settings.shape = engine::VolumeShape::Box(kTriggerSize);
    trigger.settings.isTrigger = true;
    trigger.pose.position = TriggerPosition(i, layout);
    (void)world->AddVolume(trigger);
  }
  return world;
}

// --- the same world on the library alone --------------------------------------------------

class RawWorld {
 public:
  explicit RawWorld(Layout layout) {
    // Only active objects get their bounding boxes recomputed in a step. The ground and the ghosts
    // are put to sleep below, so they drop out of that work.
    world_->setForceUpdateAllAabbs(false);
    // Ghost objects learn of their overlaps through this callback; without it their lists would
    // stay empty and the raw world would skip that work.
    world_->getPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    // A pair is kept only if each side's mask accepts the other's group. AllFilter has every bit
    // set, so the XOR clears just the static bit: ground and triggers never pair with each other,
    // only with bodies.
    const int statics = btBroadphaseProxy::StaticFilter;
    const int everything = btBroadphaseProxy::AllFilter;

    auto& ground = Static(std::make_unique<btCollisionObject>(), shapes_.emplace_back(
                                                                      std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100))).get());
    // The transform comes before the add, because adding the object computes its broadphase box
    // from it.
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_->addCollisionObject(&ground, statics, everything ^ statics);
    ground.forceActivationState(ISLAND_SLEEPING);

    btCollisionShape* sphere = shapes_.emplace_back(std::make_unique<btSphereShape>(kRadius)).get();
    btCollisionShape* box = shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f))).get();
    for (const Placement& p : BodyPlacements()) {
      btCollisionShape* shape = p.sphere ? sphere : box;
      btVector3 inertia(0, 0, 0);
      // Solid shapes need their own inertia, since a zero vector would stop the body from
      // rotating. For the sphere it is 0.4 * 1 * 0.3 * 0.3 = 0.036 on each axis.
      shape->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
      auto& body = *bodies_.emplace_back(std::make_unique<btRigidBody>(info));
      body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
      // Setting the world transform leaves the interpolation transform at the constructor's
      // identity, so it is copied across before the first step.
      body.setInterpolationWorldTransform(body.getWorldTransform());
      // A body counts as resting only while its speed is below the threshold, and no speed is
      // below zero, so the sleep timer never runs.
      body.setSleepingThresholds(0, 0);
      world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, everything);
    }
    btCollisionShape* zone = shapes_.emplace_back(std::make_unique<btBoxShape>(
        btVector3(kTriggerSize.x, kTriggerSize.y, kTriggerSize.z) * 0.5f)).get();
    for (int i = 0; i < kTriggers; ++i) {
      auto ghost = std::make_unique<btGhostObject>();
      // Static keeps the solver from moving the ghost; no contact response lets bodies pass
      // through while the overlap is still found.
      ghost->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      const glm::vec3 at = TriggerPosition(i, layout);
      ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      // Ownership moves into statics_ here and `ghost` is empty afterwards, so the remaining calls
      // use the returned reference.
      auto& added = Static(std::move(ghost), zone);
      world_->addCollisionObject(&added, statics, everything ^ statics);
      added.forceActivationState(ISLAND_SLEEPING);
    }
  }

  // Objects leave the world while it and the ghost callback still work, since removing a proxy
  // uses the callback to empty the ghosts' overlap lists. Only then is the callback detached,
  // because ghostPairs_ is destroyed before world_.
  ~RawWorld() {
    for (auto& body : bodies_) {
      world_->removeRigidBody(body.get());
    }
    for (auto& object : statics_) {
      world_->removeCollisionObject(object.get());
    }
    world_->getPairCache()->setInternalGhostPairCallback(nullptr);
  }

  // Zero substeps selects the variable step: the library advances exactly once by kStep, without
  // accumulating time or interpolating.
  void Step() { world_->stepSimulation(kStep, 0, kStep); }

 private:
  // Takes ownership and returns a reference that stays valid as statics_ grows, because the vector
  // moves pointers, not objects. It does not add the object to the world.
  btCollisionObject& Static(std::unique_ptr<btCollisionObject> object, btCollisionShape* shape) {
    object->setCollisionShape(shape);
    return *statics_.emplace_back(std::move(object));
  }

  // Declaration order matters: world_ keeps pointers to the four members above it, so they must be
  // built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_ =
      std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
  btGhostPairCallback ghostPairs_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
};

// Reads every event the way a dispatcher would, so the compiler cannot skip them.
std::size_t Dispatch(const std::vector<engine::PhysicsEvent>& events) {
  std::size_t seen = 0;
  for (const engine::PhysicsEvent& e : events) {
    seen += e.volume.index + e.other.index + static_cast<std::size_t>(e.kind);
  }
  return seen;
}

// 50 steps of 0.02 s are one simulated second, run before timing starts in each benchmark.
constexpr int kWarmUpSteps = 50;  // let the bodies settle onto the ground first

void BM_RawStep(benchmark::State& state, Layout layout) {
  RawWorld world(layout);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    world.Step();
  }
  for (auto _ : state) {
    world.Step();
  }
}

void BM_WrappedStep(benchmark::State& state, Layout layout) {
  auto world = WrappedWorld(layout);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    (void)world->Step(kStep);
  }
  std::size_t events = 0;
  for (auto _ : state) {
    const auto& stepEvents = world->Step(kStep);
    benchmark::DoNotOptimize(Dispatch(stepEvents));
    events += stepEvents.size();
  }
  // A plain counter is reported as given, so the average per step is worked out here.
  state.counters["events_per_step"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

// Both worlds in turn, each timed on its own, so drift of the machine hits both alike.
void BM_Paired(benchmark::State& state, Layout layout) {
  using Clock = std::chrono::steady_clock;
  RawWorld raw(layout);
  auto wrapped = WrappedWorld(layout);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    raw.Step();
    (void)wrapped->Step(kStep);
  }
  double rawSeconds = 0.0;
  double wrappedSeconds = 0.0;
  double wrapperSeconds = 0.0;
  std::size_t events = 0;
  for (auto _ : state) {
    // Three readings bound two adjacent intervals: a to b is the raw step, b to c the wrapped step
    // plus reading its events. The sums below fall outside both.
    const auto a = Clock::now();
    raw.Step();
    const auto b = Clock::now();
    const auto& stepEvents = wrapped->Step(kStep);
    benchmark::DoNotOptimize(Dispatch(stepEvents));
    const auto c = Clock::now();
    rawSeconds += std::chrono::duration<double>(b - a).count();
    wrappedSeconds += std::chrono::duration<double>(c - b).count();
    wrapperSeconds += wrapped->LastStepStats().eventSeconds;
    events += stepEvents.size();
    state.SetIterationTime(std::chrono::duration<double>(c - a).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["wrapped_us"] = wrappedSeconds / n * 1e6;
  // A ratio of totals, so the iteration count cancels out: 600 us raw against 660 us wrapped gives
  // 1.1.
  state.counters["ratio"] = wrappedSeconds / rawSeconds;
  state.counters["wrapper_share"] = wrapperSeconds / wrappedSeconds;
  state.counters["events_per_step"] = static_cast<double>(events) / n;
  // A snapshot of the last step, unlike the averages above.
  state.counters["trigger_pairs"] = static_cast<double>(wrapped->LastStepStats().triggerPairs);
}

// --- the same world as engine components ---------------------------------------------------

class EventCounter final : public engine::Component {
  HAYSTACK_COMPONENT(EventCounter)

 public:
  // Shared by all the counters of one benchmark and owned by the caller. It must be set before the
  // first event arrives, as the handlers do not check it.
  std::size_t* count = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*count; }
  void OnTriggerStay(engine::Collider&) override { ++*count; }
  void OnTriggerExit(engine::Collider&) override { ++*count; }
  void OnContact(engine::Collider&) override { ++*count; }
};

void BuildComponents(engine::Engine& engine, Layout layout, std::size_t& events) {
  engine::RegisterPhysicsTypes(engine.types());
  engine::GameObject& ground = engine.CreateObject("Ground");
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
  int n = 0;
  for (const Placement& p : BodyPlacements()) {
    engine::GameObject& o = engine.CreateObject("Body" + std::to_string(n++));
    o.transform().localPosition = p.position;
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.angularDrag = 0.0f;
    rb.sleepThreshold = 0.0f;
    if (p.sphere) {
      o.AddComponent<engine::SphereCollider>().radius = kRadius;
    } else {
      o.AddComponent<engine::BoxCollider>().size = kBoxSize;
    }
    // Bodies and zones both carry a counter, so one overlap can be counted on either side. The
    // ground has none.
    o.AddComponent<EventCounter>().count = &events;
  }
  for (int i = 0; i < kTriggers; ++i) {
    engine::GameObject& o = engine.CreateObject("Zone" + std::to_string(i));
    o.transform().localPosition = TriggerPosition(i, layout);
    auto& zone = o.AddComponent<engine::BoxCollider>();
    zone.size = kTriggerSize;
    zone.isTrigger = true;
    o.AddComponent<EventCounter>().count = &events;
  }
}

void BM_ServicePaired(benchmark::State& state, Layout layout) {
  using Clock = std::chrono::steady_clock;
  RawWorld raw(layout);
  // Declared before the engine so that it outlives the components that point to it.
  std::size_t events = 0;
  engine::Engine engine;
  BuildComponents(engine, layout, events);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    raw.Step();
    engine.RunFrame(kStep);
  }
  // Bound once and read after each frame, so it relies on LastStepStats returning a reference to
  // an object that is updated in place.
  const auto& stats = engine.GetService<engine::Physics>().World().LastStepStats();
  double rawSeconds = 0.0;
  double frameSeconds = 0.0;
  double librarySeconds = 0.0;
  // Drops the warm-up deliveries; the components keep counting into the same variable.
  events = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    raw.Step();
    const auto b = Clock::now();
    engine.RunFrame(kStep);
    const auto c = Clock::now();
    rawSeconds += std::chrono::duration<double>(b - a).count();
    frameSeconds += std::chrono::duration<double>(c - b).count();
    librarySeconds += stats.simulateSeconds;
    state.SetIterationTime(std::chrono::duration<double>(c - a).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["frame_us"] = frameSeconds / n * 1e6;
  state.counters["ratio"] = frameSeconds / rawSeconds;
  // The part of a frame spent outside the library's step: 600 us of an 800 us frame leaves 0.25.
  state.counters["beyond_library_share"] = 1.0 - librarySeconds / frameSeconds;
  state.counters["deliveries_per_step"] = static_cast<double>(events) / n;
}

}  // namespace

// Manual time makes the report use the value passed to SetIterationTime; the single-world
// benchmarks below rely on the library's own timer.
BENCHMARK_CAPTURE(BM_ServicePaired, overlapping, Layout::Overlapping)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ServicePaired, apart, Layout::Apart)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawStep, overlapping, Layout::Overlapping)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawStep, apart, Layout::Apart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrappedStep, overlapping, Layout::Overlapping)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrappedStep, apart, Layout::Apart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paired, overlapping, Layout::Overlapping)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paired, apart, Layout::Apart)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
