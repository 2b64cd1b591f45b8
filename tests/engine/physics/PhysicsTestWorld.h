/*
 * Gives tests a physics world to drive by hand, without engine or components. The helpers add
 * volumes and bodies and hand back ids that later calls take. Time advances through Step, which
 * stores what the world returned for that step, and the totals read only that store. Messages are
 * gathered from construction on, so those caused while building a scene are kept as well.
 */
#pragma once
// A PhysicsWorld with shorthands for the small scenes the physics tests build, a record of
// every event by step, and the messages it reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;

class PhysicsTestWorld : public ::testing::Test {
 protected:
  PhysicsTestWorld() {
    world.SetMessageSink([this](const std::string& message) { messages.push_back(message); });
  }

  VolumeId StaticBox(glm::vec3 position, glm::vec3 size, bool trigger, int layer = 0) {
    VolumeDesc desc;
    desc.name = trigger ? "static trigger" : "static box";
    desc.settings.shape = VolumeShape::Box(size);
    desc.settings.isTrigger = trigger;
    desc.settings.layer = layer;
    desc.pose.position = position;
    return world.AddVolume(desc);
  }

  // Gravity is off unless asked for, unlike in PhysicsScene's Body, so a falling body has to be
  // requested.
  BodyId Body(glm::vec3 position, bool kinematic, bool gravity = false) {
    BodyDesc desc;
    desc.name = kinematic ? "kinematic body" : "dynamic body";
    desc.pose.position = position;
    desc.settings.isKinematic = kinematic;
    desc.settings.useGravity = gravity;
    return world.AddBody(desc);
  }

  // The pose here is the volume's place on its body, so the default offset centres it there.
  VolumeId Ride(BodyId body, VolumeShape shape, bool trigger, glm::vec3 offset = glm::vec3(0.0f),
                int layer = 0) {
    VolumeDesc desc;
    desc.name = trigger ? "riding trigger" : "riding solid";
    desc.settings.shape = std::move(shape);
    desc.settings.isTrigger = trigger;
    desc.settings.layer = layer;
    desc.body = body;
    desc.pose.position = offset;
    return world.AddVolume(desc);
  }

  // A kinematic body carrying one solid sphere of radius 0.5: the usual visitor of triggers.
  std::pair<BodyId, VolumeId> KinematicBall(glm::vec3 position) {
    const BodyId body = Body(position, true);
    return {body, Ride(body, VolumeShape::Sphere(0.5f), false)};
  }

  void MoveTo(BodyId body, glm::vec3 position) { world.SetBodyPose(body, PhysicsPose{position, {}}); }

  // Runs one step and keeps its events.
  const std::vector<PhysicsEvent>& Step(float dt = kStep) {
    // The reference handed back is good only until the next Step, because growing the outer vector
    // can move its elements.
    steps.push_back(world.Step(dt));
    return steps.back();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      Step();
    }
  }

  [[nodiscard]] static int Count(const std::vector<PhysicsEvent>& events, PhysicsEventKind kind) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [kind](const PhysicsEvent& e) { return e.kind == kind; }));
  }
  [[nodiscard]] static int Count(const std::vector<PhysicsEvent>& events, PhysicsEventKind kind,
                                 VolumeId a, VolumeId b) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const PhysicsEvent& e) {
      // The pair matches in either order, so callers need not know which volume the world names
      // first: an event with volume b and other a counts for (a, b) too.
      return e.kind == kind && ((e.volume == a && e.other == b) || (e.volume == b && e.other == a));
    }));
  }
  // Events of one kind for a pair over every recorded step.
  [[nodiscard]] int Total(PhysicsEventKind kind, VolumeId a, VolumeId b) const {
    int total = 0;
    for (const auto& events : steps) {
      total += Count(events, kind, a, b);
    }
    return total;
  }
  // Useful for showing that nothing at all happened. Calls made straight to world.Step are not
  // recorded, so their events are missing from this sum.
  [[nodiscard]] int TotalEvents() const {
    int total = 0;
    for (const auto& events : steps) {
      total += static_cast<int>(events.size());
    }
    return total;
  }

  PhysicsWorld world;
  std::vector<std::vector<PhysicsEvent>> steps;
  std::vector<std::string> messages;
};

}  // namespace engine::testing
