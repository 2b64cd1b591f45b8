// The animation pass for a crowd of figures: N copies of the farmer's model, each with an
// Animator walking on the shipped controller, one frame of the AnimationService at a time.
// "posed" plays the shipped pose clips on the limbs; "states only" is the same controller
// with no clips loaded, the state machine alone, so the ratio is what posing the limbs costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/present/PresentationTypes.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(HAYSTACK_SOURCE_DIR) / "content";

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Crowd(benchmark::State& state, bool posed) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::RegisterAnimationTypes(e.types());
  engine::RegisterPresentationTypes(e.types());
  auto& anim = e.GetService<engine::AnimationService>();
  // Every model the figures' clip file is checked against.
  bool loaded = true;
  for (const char* name : {"ModelCharacter", "ModelCustomer", "ModelCustomerA", "ModelCustomerB", "ModelCustomerC"}) {
    loaded = loaded && engine::ContentLoader::ReadTemplateText(
                           e, name, ReadText(kContent / "templates" / (std::string(name) + ".json")))
                           .Empty();
  }
  if (!loaded ||
      anim.LoadControllerJson(ReadText(kContent / "controllers" / "Farmer.json"), "Farmer.json") ||
      (posed && anim.LoadPoseClipsJson(ReadText(kContent / "controllers" / "clips" / "Figure.json"), "Figure.json"))) {
    state.SkipWithError("the shipped content did not load");
    return;
  }
  const engine::GameObject* model = e.FindTemplate("ModelCharacter");
  for (int i = 0; i < n; ++i) {
    engine::GameObject& figure = e.CreateObject("Figure");
    engine::GameObject& body = e.Instantiate(*model, &figure.transform());
    body.name = "Body";
    auto& animator = figure.AddComponent<engine::Animator>();
    animator.controller = "Farmer";
    animator.rig = "Body";
    animator.Play("Walking", static_cast<float>(i) / static_cast<float>(n));
  }
  e.RunFrame(1.0 / 60.0);  // binds the rigs
  for (auto _ : state) {
    anim.AfterFrame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_AnimatorsPosed(benchmark::State& state) { Crowd(state, true); }
void BM_AnimatorsStatesOnly(benchmark::State& state) { Crowd(state, false); }
BENCHMARK(BM_AnimatorsPosed)->Arg(40)->Arg(400);
BENCHMARK(BM_AnimatorsStatesOnly)->Arg(40)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
