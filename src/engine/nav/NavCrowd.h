#pragma once
// Agents walking on a NavMesh, moved by Detour's crowd: each follows a path to its
// destination, steers around the others and is kept on the mesh (on its own areas) at every
// step. The navigation service calls Update once per frame; components read positions,
// velocities and facings back and ask for destinations.
//
//   NavCrowd crowd(mesh);
//   NavAgentId hen = crowd.AddAgent(spawn, {.speed = 2.5f, .areaMask = NavArea::MaskOf(NavArea::Animals)});
//   crowd.SetDestination(hen, point);
//   crowd.Update(dt);                               // every frame
//   if (!crowd.PathPending(hen) && crowd.RemainingDistance(hen) <= crowd.Settings(hen).stoppingDistance) ...
//
// Path state, as the game reads it:
// - SetDestination starts a search that finishes during a later Update. Until then
//   PathPending is true, PathStatus reads Partial and RemainingDistance is infinite.
// - A destination near the mesh (within the mesh's locateExtents) is moved onto it; one
//   further away is replaced by the nearest point of the agent's areas and the path reads
//   Partial. So does a path that cannot reach its destination.
// - Within its stopping distance of the end of its path the agent brakes to a standstill
//   (velocity exactly zero) and keeps its path; a destination reached outright (stopping
//   distance 0) is snapped onto, so the remaining distance reads exactly 0.
// - Without a destination the path status reads Complete and the remaining distance 0.
//
// Steering: agents steer around each other and the mesh's walls, except on the last
// straight stretch to their destination, where they walk straight in (and are only pushed
// apart on contact) so that a destination against a wall is reached without dithering.
// Avoidance priority picks one of eight profiles: the less important an agent, the earlier
// it reacts and the more it moves aside; Detour has no hard "ignore the less important".
//
// Ids of removed agents read as unknown: queries answer defaults, requests do nothing. A
// NavMesh rebuild is picked up by the next Update, request or Sync (queries keep answering
// for the earlier build until then): agents are placed again where they stood and search
// again for their destinations.

#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavCrowdSettings.h"
#include "engine/nav/NavTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class NavCrowdSimulation;
class NavMesh;

struct NavAgentId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names an agent

  [[nodiscard]] bool IsNull() const { return generation == 0; }
  friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

class NavCrowd {
public:
  explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A new enabled agent at the mesh point nearest `position`. With no mesh point within the
  // mesh's locateExtents it stays off the mesh (IsOnNavMesh false) until warped or enabled
  // again, or until a rebuilt mesh reaches it.
  [[nodiscard]] NavAgentId AddAgent(const glm::vec3& position, const NavAgentSettings& settings = {});
  void RemoveAgent(NavAgentId id);
  [[nodiscard]] bool Contains(NavAgentId id) const;
  [[nodiscard]] int AgentCount() const;

  // Advances every enabled agent by dt seconds (split into steps of at most maxStep).
  void Update(float dt);
  // Moves over to the mesh's current build now.
  void Sync();

  // False when the agent is not on the mesh, or its areas hold no point at all; the path
  // status then reads Invalid. Asking again for the current destination changes nothing.
  bool SetDestination(NavAgentId id, const glm::vec3& destination);
  // Drops the destination; the agent brakes to a standstill.
  void ResetPath(NavAgentId id);
  // Moves an enabled agent at once to the mesh point nearest `position` (within the mesh's
  // locateExtents) and drops its path. False, leaving the agent as it was, when there is no
  // such point or the agent is disabled.
  bool Warp(NavAgentId id, const glm::vec3& position);
  // A stopped agent brakes and stands but keeps its destination and path.
  void SetStopped(NavAgentId id, bool stopped);
  // A disabled agent leaves the crowd (others no longer steer around it) and loses its path.
  void Disable(NavAgentId id);
  // Puts a disabled agent back at the mesh point nearest `position`, as AddAgent does.
  void Enable(NavAgentId id, const glm::vec3& position);

  // Values out of range are clamped. An area mask fails (false, mask unchanged) when
  // NavFilterTable::Capacity other distinct masks are already in use.
  bool SetSettings(NavAgentId id, const NavAgentSettings& settings);
  void SetSpeed(NavAgentId id, float speed);
  void SetAcceleration(NavAgentId id, float acceleration);
  void SetAngularSpeed(NavAgentId id, float degreesPerSecond);
  void SetStoppingDistance(NavAgentId id, float distance);
  void SetAvoidancePriority(NavAgentId id, int priority);
  bool SetAreaMask(NavAgentId id, int areaMask);
  void SetRadius(NavAgentId id, float radius);
  void SetHeight(NavAgentId id, float height);
  // Only the heading (turn about the vertical) is kept.
  void SetRotation(NavAgentId id, const glm::quat& rotation);

  [[nodiscard]] const NavAgentSettings& Settings(NavAgentId id) const;
  [[nodiscard]] glm::vec3 Position(NavAgentId id) const;
  [[nodiscard]] glm::vec3 Velocity(NavAgentId id) const;
  // Facing about the vertical; forward is +z at yaw 0.
  [[nodiscard]] glm::quat Rotation(NavAgentId id) const;
  [[nodiscard]] float Yaw(NavAgentId id) const;
  [[nodiscard]] glm::vec3 Destination(NavAgentId id) const;
  [[nodiscard]] bool HasPath(NavAgentId id) const;
  [[nodiscard]] bool PathPending(NavAgentId id) const;
  [[nodiscard]] NavPathStatus PathStatus(NavAgentId id) const;
  // Along the path to its end; see the notes above for pending and idle agents.
  [[nodiscard]] float RemainingDistance(NavAgentId id) const;
  [[nodiscard]] bool IsStopped(NavAgentId id) const;
  [[nodiscard]] bool IsEnabled(NavAgentId id) const;
  [[nodiscard]] bool IsOnNavMesh(NavAgentId id) const;

private:
  std::unique_ptr<NavCrowdSimulation> impl_;
};

}  // namespace engine
