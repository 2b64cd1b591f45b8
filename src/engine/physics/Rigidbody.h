#pragma once
// Rigidbody: makes its object a physics body. Colliders on the object and on its descendants
// (down to the next Rigidbody) become the body's shape and triggers. A dynamic body is moved
// by the simulation, which writes its pose into the transform after every step; setting the
// transform between steps teleports it. A kinematic body follows its transform and pushes
// dynamic bodies out of its way. Fields are read before every physics step, so game code
// changes them directly:
//
//   auto& rb = item.AddComponent<Rigidbody>();
//   rb.mass = 10;  rb.drag = 5;  rb.angularDrag = 5;
//   rb.AddVelocityChange(direction * speed * time().deltaTime);
//   rb.isKinematic = true;   // from the next step on it follows its transform
//
// `velocity` reads as the body's velocity after the last step; writing it sets the velocity
// for the next one. Disabling or destroying the component leaves its colliders to the next
// Rigidbody up the chain, or static.

#include <array>
#include <cstdint>
#include <span>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldPose.h"

namespace engine {

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

template <>
struct EnumTraits<CollisionDetectionMode> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}}};
    return entries;
  }
};

// Axes a body may not move along or turn about; a bit set. Content writes one name or a list
// of names: "FreezeRotation" or ["FreezePositionY", "FreezeRotation"].
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezePosition = 7,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezeRotation = 56,
  FreezeAll = 63,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

template <>
struct FieldCodec<RigidbodyConstraints> {
  static void Read(const Json& j, RigidbodyConstraints& out, ReadContext& ctx);
  static Json Write(const RigidbodyConstraints& v, WriteContext& ctx);
  static void Remap(RigidbodyConstraints&, const RemapTable&) {}
};

class Rigidbody final : public Component {
  HAYSTACK_COMPONENT(Rigidbody)

 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  float sleepThreshold = 0.005f;
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};  // radians per second

  template <class B>
  static void Reflect(B& b) {
    b.Field("mass", &Rigidbody::mass);
    b.Field("drag", &Rigidbody::drag);
    b.Field("angularDrag", &Rigidbody::angularDrag);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("constraints", &Rigidbody::constraints);
    b.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    b.Field("sleepThreshold", &Rigidbody::sleepThreshold);
    b.Field("velocity", &Rigidbody::velocity);
    b.Field("angularVelocity", &Rigidbody::angularVelocity);
    b.Operation("WakeUp", &Rigidbody::WakeUp);
  }

  // Adds to the velocity at once, whatever the mass (frozen axes stay still).
  void AddVelocityChange(const Vec3& change) { velocity += change; }
  [[nodiscard]] bool IsSleeping() const;
  void WakeUp();

  // The settings the fields describe, as the physics world takes them.
  [[nodiscard]] BodySettings Settings() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  BodyId body_;
  BodySettings applied_;
  WorldPose lastPose_;       // the transform's pose as last pushed or written back
  Vec3 lastVelocity_{0.0f};  // as last read back, to notice what game code wrote since
  Vec3 lastAngularVelocity_{0.0f};
};

}  // namespace engine
