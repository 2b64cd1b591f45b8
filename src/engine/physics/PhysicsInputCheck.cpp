/*
 * Checks bodies, volumes, poses and vectors and returns corrected copies, leaving the caller's
 * values untouched. Settings always come back usable, with a fallback in place of each bad value,
 * while Pose and Vector return nullopt for non-finite input so the caller can skip the call.
 * Problems go through Report to the message sink, which the checker holds by reference and which
 * must therefore outlive it.
 */
#include "engine/physics/PhysicsInputCheck.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Stream formatting keeps small values readable: 1e-7 prints as 1e-07, where std::to_string would
// give 0.000000.
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

bool PhysicsInputCheck::IsFinite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void PhysicsInputCheck::Report(std::string_view what, std::string_view name,
                               std::string_view problem) const {
  // Without a sink the message is dropped, but the callers still correct the value.
  if (!sink_) {
    return;
  }
  // A mass of -2 on a body named Crate reads: physics: body "Crate": mass -2 is not positive;
  // using 2.
  std::string message = "physics: ";
  message += what;
  message += " \"";
  message += name.empty() ? std::string_view("(unnamed)") : name;
  message += "\": ";
  message += problem;
  sink_(message);
}

float PhysicsInputCheck::NonNegative(float value, float fallback, std::string_view field,
                                     std::string_view name) const {
  // NaN and infinity fail the finite test, so they take the fallback just as negative numbers do.
  if (std::isfinite(value) && value >= 0.0f) {
    return value;
  }
  Report("body", name, std::string(field) + " " + Number(value) + " is not a non-negative number; using " +
                           Number(fallback));
  return fallback;
}

// Traced: NaN gives 1 and -2 gives 2, both with a report, while 0 is raised to kMinExtent (0.001)
// silently.
float PhysicsInputCheck::Extent(float value, std::string_view field, std::string_view name) const {
  if (!std::isfinite(value)) {
    Report("volume", name, std::string(field) + " is not a number; using 1");
    return 1.0f;
  }
  if (value < 0.0f) {
    Report("volume", name, std::string(field) + " " + Number(value) + " is negative; using " +
                               Number(-value));
    value = -value;
  }
  // Flat volumes are fine for content (a floor trigger), the library needs some thickness.
  return std::max(value, kMinExtent);
}

BodySettings PhysicsInputCheck::Body(const BodySettings& settings, std::string_view name) const {
  BodySettings out = settings;
  if (!std::isfinite(out.mass) || out.mass < kMinMass) {
    // A negative mass is taken as a sign slip, other bad values become 1, and the minimum applies
    // last: -3 gives 3, 0 gives 1, 0.00005 gives 1, and -0.00001 gives 0.0001.
    const float fixed = std::isfinite(out.mass) && out.mass < 0.0f ? -out.mass : 1.0f;
    const float mass = std::max(fixed, kMinMass);
    Report("body", name, "mass " + Number(out.mass) + " is not positive; using " + Number(mass));
    out.mass = mass;
  }
  out.drag = NonNegative(out.drag, 0.0f, "drag", name);
  out.angularDrag = NonNegative(out.angularDrag, 0.0f, "angular drag", name);
  // The fallback equals the default in BodySettings, so the two should change together.
  out.sleepThreshold = NonNegative(out.sleepThreshold, 0.005f, "sleep threshold", name);
  return out;
}

VolumeSettings PhysicsInputCheck::Volume(const VolumeSettings& settings,
                                         std::string_view name) const {
  VolumeSettings out = settings;
  VolumeShape& shape = out.shape;
  // Only the fields the kind uses are checked; a sphere's size, for example, passes through as it
  // is.
  switch (shape.kind) {
    case ShapeKind::Box:
      shape.size = {Extent(shape.size.x, "box size x", name), Extent(shape.size.y, "box size y", name),
                    Extent(shape.size.z, "box size z", name)};
      break;
    case ShapeKind::Sphere:
      shape.radius = Extent(shape.radius, "sphere radius", name);
      break;
    case ShapeKind::Capsule:
      shape.radius = Extent(shape.radius, "capsule radius", name);
      shape.height = Extent(shape.height, "capsule height", name);
      break;
    case ShapeKind::MeshBounds:
    case ShapeKind::MeshHull: {
      const auto before = shape.points.size();
      std::erase_if(shape.points, [](glm::vec3 p) { return !IsFinite(p); });
      if (shape.points.size() != before) {
        Report("volume", name,
               "mesh has " + std::to_string(before - shape.points.size()) +
                   " vertices that are not numbers; they are left out");
      }
      // Tested after the removal above, so a mesh made up entirely of non-finite vertices gets the
      // replacement too, with two reports.
      if (shape.points.empty()) {
        Report("volume", name, "mesh has no vertices; using a cube of edge " + Number(kMinExtent * 10.0f));
        // Opposite corners at -0.005 and 0.005 on each axis, which gives the edge of 0.01 named in
        // the message.
        shape.points = {glm::vec3(-kMinExtent * 5.0f), glm::vec3(kMinExtent * 5.0f)};
      }
      break;
    }
    default:
      // Reached when the stored value matches no enumerator, for instance after a cast from an
      // integer.
      Report("volume", name, "unknown shape kind " + std::to_string(static_cast<int>(shape.kind)) +
                                 "; using a unit box");
      shape = VolumeShape::Box(glm::vec3(1.0f));
      break;
  }
  if (!IsFinite(out.center)) {
    Report("volume", name, "center is not a number; using (0, 0, 0)");
    out.center = glm::vec3(0.0f);
  }
  // Valid layers run from 0 to 31, so -1 and 32 both end up on layer 0.
  if (out.layer < 0 || out.layer >= kPhysicsLayerCount) {
    Report("volume", name, "layer " + std::to_string(out.layer) + " is not in 0.." +
                               std::to_string(kPhysicsLayerCount - 1) + "; using 0");
    out.layer = 0;
  }
  return out;
}

std::optional<PhysicsPose> PhysicsInputCheck::Pose(const PhysicsPose& pose, std::string_view what,
                                                   std::string_view name) const {
  const glm::quat& q = pose.rotation;
  if (!IsFinite(pose.position) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
      !std::isfinite(q.z) || !std::isfinite(q.w)) {
    Report(what, name, "pose is not a number; the pose is left unchanged");
    return std::nullopt;
  }
  PhysicsPose out = pose;
  const float length = glm::length(q);
  // Dividing by a length this close to zero would give huge or non-finite components, so the
  // rotation is replaced before the normalising branch.
  if (length < 1e-6f) {
    Report(what, name, "rotation has zero length; using no rotation");
    out.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  } else if (std::abs(length - 1.0f) > 1e-5f) {
    // Corrected without a report: a quaternion with w = 2 and zeros elsewhere has length 2 and
    // becomes w = 1. Deviations up to 1e-5 are left as they are.
    out.rotation = q / length;
  }
  return out;
}

// An empty result tells the caller to keep the present value; there is no fallback vector.
std::optional<glm::vec3> PhysicsInputCheck::Vector(glm::vec3 v, std::string_view what,
                                                   std::string_view name) const {
  if (IsFinite(v)) {
    return v;
  }
  Report("body", name, std::string(what) + " is not a number; it is ignored");
  return std::nullopt;
}

}  // namespace engine
