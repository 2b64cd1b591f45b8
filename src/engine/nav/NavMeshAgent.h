#pragma once
// NavMeshAgent: walks its object over the level's navigation mesh. It is one agent of the
// NavigationService's crowd: once a frame, after the per-frame calls, the service hands the
// fields below to the crowd, moves every agent and writes the results back to the objects'
// transforms (position, and facing about the vertical). Fields can be changed at any time.
//
//   agent->speed = walkingSpeed * 5;
//   agent->SetDestination(point);
//   while (agent->PathStatus() != NavPathStatus::Complete) co_await WaitFrame();
//   if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance) ...
//
// Disabling the component (or its object) takes the agent out of the crowd and drops its
// path; enabling puts it back at the object's position. Moving the object from outside
// while the agent is enabled warps the agent there (and drops its path). Path status,
// remaining distance and arrival read as NavCrowd documents.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshAgent final : public Component {
  HAYSTACK_COMPONENT(NavMeshAgent)

public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  int avoidancePriority = 50;  // 0 most important .. 99
  int areaMask = NavArea::AllAreas;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // the object stands this far above the mesh
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &NavMeshAgent::speed);
    b.Field("acceleration", &NavMeshAgent::acceleration);
    b.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    b.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    b.Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
    b.Field("areaMask", &NavMeshAgent::areaMask);
    b.Field("radius", &NavMeshAgent::radius);
    b.Field("height", &NavMeshAgent::height);
    b.Field("baseOffset", &NavMeshAgent::baseOffset);
    b.Field("isStopped", &NavMeshAgent::isStopped);
    b.Field("updatePosition", &NavMeshAgent::updatePosition);
    b.Field("updateRotation", &NavMeshAgent::updateRotation);
    b.Operation("ResetPath", &NavMeshAgent::ResetPath);
  }

  // False while the agent is disabled or off the mesh.
  bool SetDestination(const Vec3& destination);
  void ResetPath();
  // Moves the agent (and its object) at once to the mesh point nearest `position`.
  bool Warp(const Vec3& position);

  [[nodiscard]] Vec3 Destination() const;
  [[nodiscard]] Vec3 Velocity() const;
  [[nodiscard]] float RemainingDistance() const;
  [[nodiscard]] NavPathStatus PathStatus() const;
  [[nodiscard]] bool PathPending() const;
  [[nodiscard]] bool HasPath() const;
  [[nodiscard]] bool IsOnNavMesh() const;
  // Where the agent stands on the mesh (the object is baseOffset above it).
  [[nodiscard]] Vec3 NextPosition() const;

  // Called by the NavigationService around each crowd update.
  void PushToCrowd();
  void PullFromCrowd();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  [[nodiscard]] NavCrowd& Crowd() const;
  [[nodiscard]] NavAgentSettings WantedSettings() const;
  [[nodiscard]] Vec3 Foot() const;

  NavAgentId id_;
  NavAgentSettings applied_;
  bool appliedStopped_ = false;
  // The transform's pose when the agent last placed it (or was enabled), to tell when
  // something else moved the object.
  Vec3 syncedPosition_{0.0f};
  Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
