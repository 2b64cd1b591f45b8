#pragma once
// Checks values handed to the physics backend before they reach the library, which would
// misbehave on them (a NaN position poisons the broadphase, a negative radius turns a shape
// inside out). A bad value is replaced by the nearest sensible one, or the call is refused,
// and the message sink hears what was wrong and on which body or volume.

#include <optional>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsInputCheck {
 public:
  static constexpr float kMinExtent = 1e-3f;
  static constexpr float kMinMass = 1e-4f;

  explicit PhysicsInputCheck(const PhysicsMessageSink& sink) : sink_(sink) {}

  [[nodiscard]] BodySettings Body(const BodySettings& settings, std::string_view name) const;
  [[nodiscard]] VolumeSettings Volume(const VolumeSettings& settings, std::string_view name) const;
  // Refuses non-finite poses; a rotation that is not unit length is normalised.
  [[nodiscard]] std::optional<PhysicsPose> Pose(const PhysicsPose& pose, std::string_view what,
                                                std::string_view name) const;
  [[nodiscard]] std::optional<glm::vec3> Vector(glm::vec3 v, std::string_view what,
                                                std::string_view name) const;
  [[nodiscard]] static bool IsFinite(glm::vec3 v);

  void Report(std::string_view what, std::string_view name, std::string_view problem) const;

 private:
  [[nodiscard]] float NonNegative(float value, float fallback, std::string_view field,
                                  std::string_view name) const;
  [[nodiscard]] float Extent(float value, std::string_view field, std::string_view name) const;

  const PhysicsMessageSink& sink_;
};

}  // namespace engine
