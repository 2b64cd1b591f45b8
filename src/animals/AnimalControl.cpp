/*
 * Fits a cow or sheep into the shared FarmAnimal behaviour: creation finds the agent and animator
 * and starts the wander, start-up sets the agent's speeds, and the physics callbacks pass the
 * other object on to the base class.
 */
#include "animals/AnimalControl.h"

#include <array>

#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"

namespace {

constexpr std::array<engine::EnumEntry, 2> kTypes{{{"Cow", 0}, {"Sheep", 1}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::AnimalType>::Entries() { return kTypes; }

namespace game {

void AnimalControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  StartWander();
}

void AnimalControl::OnStart() {
  // The speeds are copied only here, so changing the fields later does not reach the agent.
  if (!agent) return;
  agent->speed = walkingSpeed;
  agent->acceleration = acceleration;
  agent->angularSpeed = turningSpeed;
}

FarmAnimal::Gait AnimalControl::GaitOf() const {
  Gait gait;
  gait.areaMask = engine::NavArea::AllAreas;
  gait.frameAfterRest = true;
  return gait;
}

// Content makes it ready; until then it only waits a frame before each wander.
engine::Routine AnimalControl::Settle() { co_await engine::NextFrame(); }

void AnimalControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void AnimalControl::OnContact(engine::Collider& other) { PlayerBumped(other.gameObject()); }

}  // namespace game
