/*
 * Reads and writes the constraint set as content, and condenses the component's fields into the
 * BodySettings the physics world takes. Enabling hands the component to the Physics service with
 * Track, and disabling takes it back out with Untrack. Sleep queries, wake-ups and Untrack are
 * skipped while body_ is not a valid id, so a component without a body reports awake and ignores
 * WakeUp.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

constexpr std::array<EnumEntry, 10> kConstraintNames{{{"None", 0},
                                                      {"FreezePositionX", 1},
                                                      {"FreezePositionY", 2},
                                                      {"FreezePositionZ", 4},
                                                      {"FreezePosition", 7},
                                                      {"FreezeRotationX", 8},
                                                      {"FreezeRotationY", 16},
                                                      {"FreezeRotationZ", 32},
                                                      {"FreezeRotation", 56},
                                                      {"FreezeAll", 63}}};

// A value that is not a string falls through to the same error as an unknown name, so both list
// the accepted names.
std::uint8_t ReadConstraint(const Json& j) {
  if (j.is_string()) {
    const auto name = j.get<std::string>();
    for (const EnumEntry& e : kConstraintNames) {
      if (e.name == name) {
        return static_cast<std::uint8_t>(e.value);
      }
    }
  }
  std::string names;
  for (const EnumEntry& e : kConstraintNames) {
    names += (names.empty() ? "" : ", ") + std::string(e.name);
  }
  throw FieldError("expected one of " + names + ", or a list of them");
}

AxisMask Axes(std::uint8_t bits) { return static_cast<AxisMask>(bits & 7u); }

}  // namespace

// Names are OR-ed, so duplicates and overlaps do no harm and an empty list gives None.
// ["FreezePositionY", "FreezeRotation"] becomes 2 | 56 = 58. A bad entry throws before `out` is
// assigned, which leaves its old value in place.
void FieldCodec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& out, ReadContext&) {
  std::uint8_t bits = 0;
  if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        bits |= ReadConstraint(j[i]);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  } else {
    bits = ReadConstraint(j);
  }
  out = static_cast<RigidbodyConstraints>(bits);
}

Json FieldCodec<RigidbodyConstraints>::Write(const RigidbodyConstraints& v, WriteContext&) {
  const auto bits = static_cast<std::uint8_t>(v);
  for (const EnumEntry& e : kConstraintNames) {
    if (e.value == bits) {
      return std::string(e.name);
    }
  }
  // Reached by sets without a name of their own: 58 is written as FreezePositionY,
  // FreezeRotationX, FreezeRotationY and FreezeRotationZ, since 2 + 8 + 16 + 32 = 58.
  Json names = Json::array();
  for (const EnumEntry& e : kConstraintNames) {
    // Single-axis names only, so the list reads back to the same set.
    if (e.value != 0 && (e.value & (e.value - 1)) == 0 && (bits & e.value) != 0) {
      names.push_back(std::string(e.name));
    }
  }
  return names;
}

BodySettings Rigidbody::Settings() const {
  BodySettings s;
  s.mass = mass;
  s.drag = drag;
  s.angularDrag = angularDrag;
  s.useGravity = useGravity;
  s.isKinematic = isKinematic;
  const auto bits = static_cast<std::uint8_t>(constraints);
  s.frozenPosition = Axes(bits);
  // Rotation bits sit three places above the position bits: 58 gives 58 & 7 = 2 for position and
  // 58 >> 3 = 7 for rotation.
  s.frozenRotation = Axes(static_cast<std::uint8_t>(bits >> 3));
  s.collisionMode =
      collisionDetectionMode == CollisionDetectionMode::Discrete ? CollisionMode::Discrete : CollisionMode::Continuous;
  s.sleepThreshold = sleepThreshold;
  return s;
}

bool Rigidbody::IsSleeping() const {
  return body_.IsValid() && engine().GetService<Physics>().World().IsBodySleeping(body_);
}

void Rigidbody::WakeUp() {
  if (body_.IsValid()) {
    engine().GetService<Physics>().Wake(*this);
  }
}

void Rigidbody::OnEnable() { engine().GetService<Physics>().Track(*this); }

void Rigidbody::OnDisable() {
  if (body_.IsValid()) {
    engine().GetService<Physics>().Untrack(*this);
  }
}

}  // namespace engine
