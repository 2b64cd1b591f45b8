#pragma once
// Plain values that cross the physics boundary: ids, settings, shapes, events and ray hits.
// Nothing here knows about the physics library, so game-facing code and tests can use them
// freely; PhysicsWorld turns them into library objects.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Index plus generation: an id of a removed body or volume never names a later one.
// The default value (generation 0) names nothing.
template <class Tag>
struct PhysicsId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  [[nodiscard]] constexpr bool IsValid() const { return generation != 0; }
  friend constexpr bool operator==(PhysicsId, PhysicsId) = default;
  friend constexpr auto operator<=>(PhysicsId, PhysicsId) = default;
};

using BodyId = PhysicsId<struct BodyIdTag>;
using VolumeId = PhysicsId<struct VolumeIdTag>;

struct PhysicsPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Axis bit set, used to freeze movement or rotation of a body along world axes.
enum class AxisMask : std::uint8_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

[[nodiscard]] constexpr AxisMask operator|(AxisMask a, AxisMask b) {
  return static_cast<AxisMask>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasAxis(AxisMask mask, AxisMask axis) {
  return (static_cast<std::uint8_t>(mask) & static_cast<std::uint8_t>(axis)) != 0;
}

enum class CollisionMode : std::uint8_t { Discrete, Continuous };

struct BodySettings {
  float mass = 1.0f;
  // Velocity decays by 1 / (1 + drag * dt) per step, the same at any step length.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  AxisMask frozenPosition = AxisMask::None;
  AxisMask frozenRotation = AxisMask::None;
  CollisionMode collisionMode = CollisionMode::Discrete;
  // Kinetic energy per unit mass (v^2 / 2) under which a resting body may fall asleep.
  float sleepThreshold = 0.005f;

  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyDesc {
  std::string name;  // named in messages about bad values
  PhysicsPose pose;
  BodySettings settings;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, MeshBounds, MeshHull };

struct VolumeShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1.0f};  // Box: full edge lengths
  float radius = 0.5f;   // Sphere, Capsule
  float height = 2.0f;   // Capsule: end to end along local Y, caps included
  std::vector<glm::vec3> points;  // MeshBounds, MeshHull: vertices in the volume's frame

  [[nodiscard]] static VolumeShape Box(glm::vec3 size) {
    VolumeShape s;
    s.size = size;
    return s;
  }
  [[nodiscard]] static VolumeShape Sphere(float radius) {
    VolumeShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
  }
  [[nodiscard]] static VolumeShape Capsule(float radius, float height) {
    VolumeShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
  }
  [[nodiscard]] static VolumeShape MeshBounds(std::vector<glm::vec3> points) {
    VolumeShape s;
    s.kind = ShapeKind::MeshBounds;
    s.points = std::move(points);
    return s;
  }
  [[nodiscard]] static VolumeShape MeshHull(std::vector<glm::vec3> points) {
    VolumeShape s;
    s.kind = ShapeKind::MeshHull;
    s.points = std::move(points);
    return s;
  }

  friend bool operator==(const VolumeShape&, const VolumeShape&) = default;
};

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct VolumeSettings {
  VolumeShape shape;
  glm::vec3 center{0.0f};  // shape centre in the volume's frame
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;  // 0 .. kPhysicsLayerCount - 1

  friend bool operator==(const VolumeSettings&, const VolumeSettings&) = default;
};

struct VolumeDesc {
  std::string name;  // named in messages about bad values
  VolumeSettings settings;
  BodyId body;       // none: a static volume
  PhysicsPose pose;  // static: world pose of the frame; on a body: frame relative to the body
};

enum class PhysicsEventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerLeave, Contact };

// One event per pair of volumes. For trigger events `volume` is the trigger (the lower id when
// both are triggers); for contacts it is the lower id. Both sides are meant to hear of it.
struct PhysicsEvent {
  VolumeId volume;
  VolumeId other;
  PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;

  friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

enum class TriggerHits : std::uint8_t { Ignore, Include };

struct RayHit {
  VolumeId volume;
  BodyId body;  // none when the volume is static
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct PhysicsBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// Where the last step's time went, for profiling and the benchmark.
struct PhysicsStepStats {
  double simulateSeconds = 0.0;  // the library's own step
  double eventSeconds = 0.0;     // everything the wrapper adds: pose sync, overlap and contact events
  std::size_t triggerPairs = 0;
  std::size_t contactPairs = 0;
};

using PhysicsMessageSink = std::function<void(const std::string&)>;

}  // namespace engine
