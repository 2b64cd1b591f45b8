// Cooking machines built in code for the machine tests: a machine of the member under test
// with its input stack, output stack, appear point, cook, two effect objects and a
// cooking-food visual as children, and a product template. Reuses the station scene's
// player and frame pacing (0.02 s frames, one physics step each).
#pragma once

#include "engine/anim/AnimationTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"

#include <string>

#include "machines/CheeseMachine.h"
#include "machines/Chef.h"
#include "machines/CookingMachine.h"
#include "machines/FriedEgg.h"
#include "machines/FriedEggCooker.h"
#include "machines/KFCBaker.h"
#include "machines/SausageMachine.h"
#include "machines/SteakCooker.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleEffect.h"
#include "machines/MachineStations.h"

namespace machinetest {


struct MachineParts {
  game::Receiver* receiver = nullptr;
  game::FinishProduct* output = nullptr;
  game::Chef* chef = nullptr;
  game::FriedEgg* food = nullptr;
  engine::ParticleEffect* effects[2] = {nullptr, nullptr};
};

// Defaults: eggs in, one input, room for 4 products on the machine and 10 on the output
// stack, a 1 s interval.
template <class M, class Configure>
M& MakeMachine(MachineStations& s, MachineParts& parts, Configure configure) {
  engine::Engine::BuildScope scope(s.engine);
  auto& object = s.engine.CreateObject(std::string(M::kTypeName));
  auto& receiverObject = s.engine.CreateObject("Input", &object.transform());
  parts.receiver = &receiverObject.AddComponent<game::Receiver>();
  parts.receiver->firstType = game::ResourcesType::Egg;
  parts.receiver->isFastStacking = true;
  auto& outputObject = s.engine.CreateObject("Output", &object.transform());
  outputObject.transform().localPosition = engine::Vec3(0.0f, 0.0f, 3.0f);
  parts.output = &outputObject.AddComponent<game::FinishProduct>();
  parts.output->Capacity = 10;
  parts.output->alignType = game::AlignType::Tower;
  auto& appear = s.engine.CreateObject("Appear", &object.transform());
  appear.transform().localPosition = engine::Vec3(0.0f, 1.0f, 1.0f);
  parts.chef = &s.engine.CreateObject("Chef", &object.transform()).AddComponent<game::Chef>();
  auto& foodObject = s.engine.CreateObject("Pan", &object.transform());
  auto& pan = foodObject.AddComponent<engine::MeshRenderer>();
  pan.materials.resize(2);
  parts.food = &foodObject.AddComponent<game::FriedEgg>();
  parts.food->meshRenderer = &pan;
  parts.food->AdjMat_index_1 = 0;
  parts.food->AdjMat_index_2 = 1;
  foodObject.SetActive(false);
  for (auto*& effect : parts.effects) {
    effect = &s.engine.CreateObject("Effect", &object.transform()).AddComponent<engine::ParticleEffect>();
    effect->playOnAwake = false;
  }

  M& machine = object.AddComponent<M>();
  machine.receiver = parts.receiver;
  machine.finishProduct = parts.output;
  machine.firstInputType = game::ResourcesType::Egg;
  machine.capacity = 4;
  machine.productionInterval = 1.0f;
  machine.productMovingSpeed = 5.0f;
  machine.OutputObject = &s.MakeTemplate(machine.OutputKind());
  machine.productFirstAppearPoint = &appear;
  machine.chef = parts.chef;
  machine.particlesEffects = {parts.effects[0], parts.effects[1]};
  configure(machine);
  return machine;
}

template <class M>
M& MakeMachine(MachineStations& s, MachineParts& parts) {
  return MakeMachine<M>(s, parts, [](M&) {});
}

// The engine's own content types a machine scene read from JSON uses.
inline void RegisterEngineTypes(engine::Engine& engine) {
  engine::RegisterPhysicsTypes(engine.types());
  engine::RegisterAnimationTypes(engine.types());
  engine::RegisterPresentationTypes(engine.types());
}

// Drops `count` items of `type` straight into an input of the receiver.
inline void Feed(MachineStations& s, game::Receiver& r, int count, game::ResourcesType type = game::ResourcesType::Egg,
                 int input = 1) {
  for (int i = 0; i < count; ++i) {
    auto& item = s.MakeItem(type, &r.transform());
    (input == 1 ? r.firstInputs : r.secondInputs).emplace_back(&item);
  }
}

}  // namespace machinetest
