// RoamLeg: one leg of a farm animal's roam. It asks the shared planning budget
// (AnimalNavigation) for one plan a frame until a mesh point near `candidate(own position)`
// has a complete path, then walks the agent there until it arrives or the leg's time
// (distance / speed × budgetFactor) runs out, so an animal pushed aside never stalls.
// Without an agent the leg ends as soon as a point is found.
//
//   co_await RoamLeg(*this, agent, [&](Vec3 own) { return own + away; }, radius, mask, 1.5f);
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/system/Random.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

// Walking budgets: a wandering animal dawdles, a fleeing one is given less slack.
inline constexpr float kWanderBudget = 2.5f;
inline constexpr float kFleeBudget = 1.5f;
// A wandering hen (pen or hand-fed) or cow rests this long (s) between legs, drawn anew
// each time so a flock never moves in step.
inline constexpr float kWanderRestMin = 2.0f;
inline constexpr float kWanderRestMax = 8.0f;
// Animator crossfades are quick: the farm animals' clips are short loops.
inline constexpr float kCrossFade = 0.1f;
// States of the hens' animator controller, shared by pen hens and hand-fed ones.
inline constexpr const char* kHenRunState = "Run";
inline constexpr const char* kHenEatState = "Eat";
inline constexpr const char* kHenIdleState = "Idle";

// `owner` runs the leg as one of its sequences, so it outlives it.
engine::Routine RoamLeg(engine::Component& owner, engine::Handle<engine::NavMeshAgent> agent,
                        std::function<engine::Vec3(const engine::Vec3&)> candidate, float radius, int mask,
                        float budgetFactor);

// Turns a newly placed animal to a heading drawn at random (a full turn of degrees).
void FaceRandomly(engine::Transform& transform, engine::Random& random);

// A point drawn inside `radius` around `own`, on the ground plane.
[[nodiscard]] engine::Vec3 WanderCandidate(engine::Component& owner, const engine::Vec3& own, float radius);

}  // namespace game
