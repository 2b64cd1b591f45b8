// Simple converters built in code for the machine tests: a machine with its input stack,
// output stack and appear point as children and a product template, on the station scene's
// player and frame pacing (0.02 s frames, one physics step each). Stick machines also get a
// stick with a ThrestingChecker, and optionally a ring of four marker volumes around it for
// tests that let the physics count the turn.
#pragma once

#include <cmath>
#include <string>

#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/ParticleEffect.h"
#include "machines/CandleMachine.h"
#include "machines/MachineScene.h"
#include "machines/HoneyCakeMachine.h"
#include "machines/PigFoodMachine.h"
#include "machines/ThreshingMachine.h"
#include "machines/ThrestingChecker.h"
#include "machines/MachineStations.h"

namespace convertertest {

using machinetest::MachineStations;

inline constexpr int kSecond = 50;  // frames

struct ConverterParts {
  game::Receiver* input = nullptr;
  game::FinishProduct* output = nullptr;
  engine::GameObject* appear = nullptr;
  engine::GameObject* stick = nullptr;
  game::ThrestingChecker* checker = nullptr;
  engine::GameObject* markers[4] = {nullptr, nullptr, nullptr, nullptr};
};

// The machine object, its stacks and appear point; `Receiver` and `Output` are the names the
// members' own fields give them.
inline engine::GameObject& MakeBody(MachineStations& s, ConverterParts& p, const std::string& name,
                                    game::ResourcesType first, game::ResourcesType second = game::ResourcesType::None) {
  auto& machine = s.engine.CreateObject(name);
  machine.transform().localPosition = engine::Vec3(5.0f, 0.0f, 5.0f);
  auto& inputObject = s.engine.CreateObject("Input", &machine.transform());
  p.input = &inputObject.AddComponent<game::Receiver>();
  p.input->firstType = first;
  p.input->secondType = second;
  p.input->isFastStacking = true;
  auto& outputObject = s.engine.CreateObject("Output", &machine.transform());
  outputObject.transform().localPosition = engine::Vec3(0.0f, 0.0f, 3.0f);
  p.output = &outputObject.AddComponent<game::FinishProduct>();
  p.output->Capacity = 10;
  p.output->alignType = game::AlignType::Tower;
  p.appear = &s.engine.CreateObject("Appear", &machine.transform());
  p.appear->transform().localPosition = engine::Vec3(0.0f, 1.0f, 1.0f);
  return machine;
}

// Honey (first) and milk (second) in, honey cakes out; `productionInterval` 2 s.
template <class Configure>
game::HoneyCakeMachine& MakeHoneyCakeOven(MachineStations& s, ConverterParts& p, Configure configure) {
  engine::Engine::BuildScope scope(s.engine);
  auto& machine = MakeBody(s, p, "HoneyCakeMachine", game::ResourcesType::Honey, game::ResourcesType::Milk);
  auto& oven = machine.AddComponent<game::HoneyCakeMachine>();
  oven.ResourcesReceiver = p.input;
  oven.HoneyCakeOutput = p.output;
  oven.HoneyCakeAppearPoint = p.appear;
  oven.HoneyCakeObj = &s.MakeTemplate(game::ResourcesType::HoneyCake);
  oven.productionInterval = 2.0f;
  configure(oven);
  return oven;
}

// Honey in, candles out; `productionInterval` 1 s, a boiling effect that does not play on its own.
template <class Configure>
game::CandleMachine& MakeCandleBoiler(MachineStations& s, ConverterParts& p, Configure configure) {
  engine::Engine::BuildScope scope(s.engine);
  auto& machine = MakeBody(s, p, "CandleMachine", game::ResourcesType::Honey);
  auto& boiler = machine.AddComponent<game::CandleMachine>();
  boiler.GrainFeed = p.input;
  boiler.CandleOutput = p.output;
  boiler.CandleAppearPoint = p.appear;
  boiler.CandleObj = &s.MakeTemplate(game::ResourcesType::Candle);
  auto& effect = s.engine.CreateObject("Boiling", &machine.transform()).AddComponent<engine::ParticleEffect>();
  effect.playOnAwake = false;
  boiler.boilingEffect = &effect;
  boiler.productionInterval = 1.0f;
  configure(boiler);
  return boiler;
}

// The stick at the machine's centre with an arm reaching `kArm` along local x; with
// `withMarkers`, four marker boxes on the arm's circle at 45, 135, 225 and 315 degrees.
inline constexpr float kArm = 2.0f;

inline void MakeStick(MachineStations& s, ConverterParts& p, engine::GameObject& machine, bool pigFood, bool withMarkers) {
  p.stick = &s.engine.CreateObject("Stick", &machine.transform());
  auto& body = p.stick->AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  p.checker = &p.stick->AddComponent<game::ThrestingChecker>();
  p.checker->isPigFoodMachine = pigFood;
  auto& arm = s.engine.CreateObject("Arm", &p.stick->transform());
  arm.transform().localPosition = engine::Vec3(kArm, 0.0f, 0.0f);
  auto& tip = arm.AddComponent<engine::BoxCollider>();
  tip.isTrigger = true;
  tip.size = engine::Vec3(0.3f);
  if (!withMarkers) return;
  for (int i = 0; i < 4; ++i) {
    const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
    auto& marker = s.engine.CreateObject("Marker" + std::to_string(i), &machine.transform());
    marker.tag = game::ThrestingChecker::kMarkerTag;
    marker.transform().localPosition = engine::Vec3(kArm * std::cos(angle), 0.0f, kArm * std::sin(angle));
    auto& box = marker.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = engine::Vec3(0.3f);
    p.markers[i] = &marker;
  }
}

// Grain in, rice out; the stick turns at 180 degrees a second.
inline game::ThreshingMachine& MakeThresher(MachineStations& s, ConverterParts& p, bool withMarkers) {
  engine::Engine::BuildScope scope(s.engine);
  auto& machine = MakeBody(s, p, "ThreshingMachine", game::ResourcesType::Grain);
  MakeStick(s, p, machine, false, withMarkers);
  auto& thresher = machine.AddComponent<game::ThreshingMachine>();
  thresher.GrainFeed = p.input;
  thresher.RiceSelf = p.output;
  thresher.RiceAppearPoint = p.appear;
  thresher.RiceObj = &s.MakeTemplate(game::ResourcesType::Rice);
  thresher.StickObj = p.stick;
  thresher.rotationSpeed = 180.0f;
  return thresher;
}

// Potatoes in, pig food out; the stick turns at 180 degrees a second, with a push clip.
inline game::PigFoodMachine& MakeMill(MachineStations& s, ConverterParts& p, bool withMarkers) {
  static_cast<void>(s.engine.GetService<engine::AnimationService>().LoadLegacyClipsJson(
      "Push", R"({"clips": [{"name": "Push", "length": 0.5}]})", "push.json"));
  engine::Engine::BuildScope scope(s.engine);
  auto& machine = MakeBody(s, p, "PigFoodMachine", game::ResourcesType::Potato);
  MakeStick(s, p, machine, true, withMarkers);
  auto& mill = machine.AddComponent<game::PigFoodMachine>();
  mill.PotatoReceiver = p.input;
  mill.FoodSelf = p.output;
  mill.FoodAppearPoint = p.appear;
  mill.PigFoodObj = &s.MakeTemplate(game::ResourcesType::PigFood);
  mill.StickObj = p.stick;
  mill.rotationSpeed = 180.0f;
  auto& push = machine.AddComponent<engine::LegacyAnimation>();
  push.clips = "Push";
  mill.pushAni = &push;
  return mill;
}

using machinetest::Feed;

[[nodiscard]] inline game::ResourcesType KindOf(const engine::GameObject& item) {
  return item.GetComponent<game::ResourcesItem>()->resourcesType;
}

}  // namespace convertertest
