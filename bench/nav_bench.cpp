// Navigation benchmarks: the crowd layer against raw Detour doing the same work in the same
// run, so that the layer's cost reads as a ratio, plus the mesh build and the per-frame
// queries the game makes.
//
//   build/dev/bench/nav_bench
//
// The level is a 60 x 100 m farm: ground with six animal pens (area 4) and solid blocks.
// Both crowds get 200 agents (150 on all areas, 50 kept to the pens) at the same places
// with the same Detour parameters and, every 3 simulated seconds, the same new
// destinations. Interleaved runs one update of each per iteration and reports the ratio.

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavCrowdTuning.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavMeshSource.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kAgents = 200;
// The pen agents take the last indices: agents 0 to 149 may walk everywhere, 150 to 199 only in
// the pens.
constexpr int kPenAgents = 50;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFramesPerLeg = 90;  // new destinations every 3 s
// Legs wrap round after this many, so goals repeat after 64 * 90 = 5760 updates, 192 simulated
// seconds.
constexpr int kLegs = 64;

struct Pen {
  float minX, minZ, maxX, maxZ;
};

const std::vector<Pen> kPens{{-25, -45, -13, -33}, {13, -45, 25, -33}, {-25, -6, -13, 6},
                             {13, -6, 25, 6},      {-25, 33, -13, 45}, {13, 33, 25, 45}};

// The corners run so that the quad's right-hand normal points up (+y); the reverse order would
// turn the floor face down.
void AddFloor(NavMeshSource& source, float minX, float minZ, float maxX, float maxZ, int area) {
  source.AddQuad({minX, 0, minZ}, {minX, 0, maxZ}, {maxX, 0, maxZ}, {maxX, 0, minZ}, area);
}

NavMeshSource FarmLevel() {
  NavMeshSource source;
  AddFloor(source, -30, -50, 30, 50, NavArea::Ground);
  for (const Pen& pen : kPens) AddFloor(source, pen.minX, pen.minZ, pen.maxX, pen.maxZ, NavArea::Animals);
  // The fixed seed gives each call the same blocks, so the mesh built in BM_NavMeshBuild has the
  // same source as the one the crowds walk on.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(-8, 8), z(-45, 45), size(0.5f, 2.0f);
  for (int i = 0; i < 14; ++i) {
    // Block centres stay within 8 m of the middle line and sizes reach at most 2, so blocks end by
    // |x| = 10 and never touch the pens, which begin at |x| = 13.
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), {x(random), 1.0f, z(random)});
    source.AddBox(at, {size(random), 1.0f, size(random)}, NavArea::NotWalkable);
  }
  return source;
}

// Agent i is the same agent in every list here, and both crowds add their agents in this order, so
// index i also finds its id or Detour index.
struct Plan {
  std::vector<glm::vec3> starts;
  std::vector<int> masks;
  std::vector<std::vector<glm::vec3>> legs;  // [leg][agent]
};

// Draws points until one has mesh allowed by `mask` within 0.5 m, then returns the place on the
// mesh, not the drawn point. The rectangle must hold some such mesh, or the loop never ends.
// Without a pen it draws from the whole floor less a 1 m rim.
glm::vec3 RandomPoint(const NavMesh& mesh, std::mt19937& random, int mask, const Pen* pen) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (;;) {
    const glm::vec3 p = pen ? glm::vec3(pen->minX + u(random) * (pen->maxX - pen->minX), 0,
                                        pen->minZ + u(random) * (pen->maxZ - pen->minZ))
                            : glm::vec3(-29 + u(random) * 58, 0, -49 + u(random) * 98);
    if (auto hit = mesh.SamplePosition(p, 0.5f, mask)) return hit->position;
  }
}

Plan MakePlan(const NavMesh& mesh) {
  Plan plan;
  std::mt19937 random(11);
  const int penOnly = NavArea::MaskOf(NavArea::Animals);
  for (int i = 0; i < kAgents; ++i) {
    const bool hen = i >= kAgents - kPenAgents;
    plan.masks.push_back(hen ? penOnly : NavArea::AllAreas);
    // Pens are dealt out in turn: agent 150 gets pen 0, agent 151 pen 1, agent 156 pen 0 again.
    // Fifty agents over six pens put nine in the first two and eight in the others.
    const Pen* pen = hen ? &kPens[static_cast<std::size_t>(i) % kPens.size()] : nullptr;
    plan.starts.push_back(RandomPoint(mesh, random, plan.masks.back(), pen));
  }
  for (int leg = 0; leg < kLegs; ++leg) {
    std::vector<glm::vec3> goals;
    for (int i = 0; i < kAgents; ++i) {
      const bool hen = i >= kAgents - kPenAgents;
      // Must pick the same pen as the starts did, since a pen agent may not cross the ground to
      // reach another one.
      const Pen* pen = hen ? &kPens[static_cast<std::size_t>(i) % kPens.size()] : nullptr;
      goals.push_back(RandomPoint(mesh, random, plan.masks[static_cast<std::size_t>(i)], pen));
    }
    plan.legs.push_back(std::move(goals));
  }
  return plan;
}

struct Level {
  NavMesh mesh;
  Plan plan;
  // The plan samples the finished mesh, so the build comes first, and a failed build aborts the
  // program: RandomPoint would have nothing to find.
  Level() {
    const NavMeshBuildReport report = mesh.Build(FarmLevel());
    if (!report.ok) {
      std::fprintf(stderr, "nav_bench: %s\n", report.message.c_str());
      std::abort();
    }
    plan = MakePlan(mesh);
  }
};

// Built on the first call and shared by the benchmarks that call it. They call it before their
// timed loop, so the build is not measured.
Level& TheLevel() {
  static Level level;
  return level;
}

// Both crowds take their settings from here, which keeps the comparison even. Pen agents get their
// own radius and speed; the others keep the defaults.
NavAgentSettings SettingsFor(int mask) {
  NavAgentSettings settings;
  settings.areaMask = mask;
  if (mask != NavArea::AllAreas) {
    settings.radius = 0.3f;
    settings.speed = 2.5f;
  }
  return settings;
}

// Our layer.
class LayerCrowd {
public:
  // Keeps a reference to the level, which must outlive the crowd.
  explicit LayerCrowd(const Level& level) : level_(level), crowd_(level.mesh) {
    for (std::size_t i = 0; i < level.plan.starts.size(); ++i) {
      ids_.push_back(crowd_.AddAgent(level.plan.starts[i], SettingsFor(level.plan.masks[i])));
    }
  }
  void Retarget(int leg) {
    const auto& goals = level_.plan.legs[static_cast<std::size_t>(leg % kLegs)];
    for (std::size_t i = 0; i < ids_.size(); ++i) crowd_.SetDestination(ids_[i], goals[i]);
  }
  void Update() { crowd_.Update(kFrame); }
  NavCrowd& Crowd() { return crowd_; }
  const std::vector<NavAgentId>& Ids() const { return ids_; }

private:
  const Level& level_;
  NavCrowd crowd_;
  std::vector<NavAgentId> ids_;
};

// The same crowd driven straight through Detour.
class RawCrowd {
public:
  explicit RawCrowd(const Level& level) : level_(level), crowd_(dtAllocCrowd(), &dtFreeCrowd) {
    const NavMesh::Impl& internals = *level.mesh.Internals();
    // Room for 256 agents of up to 1 m radius, enough for the plan's 200. This has to precede the
    // avoidance setup, because init resets Detour's avoidance parameters to its defaults.
    crowd_->init(256, 1.0f, internals.mesh.get());
    nav_detail::ConfigureAvoidance(*crowd_);
    // Filters in the order the layer hands them out: all areas first, then area 4.
    *crowd_->getEditableFilter(0) = nav_detail::MakeFilter(NavArea::AllAreas);
    *crowd_->getEditableFilter(1) = nav_detail::MakeFilter(NavArea::MaskOf(NavArea::Animals));
    for (std::size_t i = 0; i < level.plan.starts.size(); ++i) {
      const int mask = level.plan.masks[i];
      const NavAgentSettings settings = SettingsFor(mask);
      // The last argument is the filter slot set above: 0 for all areas, 1 for pens only. Retarget
      // chooses its filter by the same test.
      const dtCrowdAgentParams params =
          nav_detail::AgentParams(settings, settings.speed, mask == NavArea::AllAreas ? 0 : 1);
      indices_.push_back(crowd_->addAgent(&level.plan.starts[i].x, &params));
    }
  }
  void Retarget(int leg) {
    const auto& goals = level_.plan.legs[static_cast<std::size_t>(leg % kLegs)];
    dtNavMeshQuery& query = *level_.mesh.Internals()->query;
    // Half extents: the search box reaches 1 m to each side and 2 m up and down from the goal.
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    for (std::size_t i = 0; i < indices_.size(); ++i) {
      const dtQueryFilter* filter = crowd_->getFilter(level_.plan.masks[i] == NavArea::AllAreas ? 0 : 1);
      dtPolyRef ref = 0;
      float nearest[3];
      // Detour wants a polygon as well as a point. The goals were sampled from this mesh with the
      // same area mask, so one lies within the box.
      query.findNearestPoly(&goals[i].x, extents, filter, &ref, nearest);
      crowd_->requestMoveTarget(indices_[i], ref, nearest);
    }
  }
  void Update() { crowd_->update(kFrame, nullptr); }

private:
  const Level& level_;
  std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd_;
  std::vector<int> indices_;
};

// Works with any type that has a constructor from Level, Retarget(leg) and Update().
template <class Crowd>
void RunCrowd(benchmark::State& state) {
  Level& level = TheLevel();
  Crowd crowd(level);
  int frame = 0, leg = 0;
  crowd.Retarget(leg++);
  for (auto _ : state) {
    // True at frames 90, 180 and so on. Only the handing out of goals is left out of the time;
    // whatever path work the new goals cause inside Update is still counted.
    if (++frame % kFramesPerLeg == 0) {
      state.PauseTiming();
      crowd.Retarget(leg++);
      state.ResumeTiming();
    }
    crowd.Update();
  }
  state.counters["agents"] = kAgents;
}

void BM_RawDetourCrowdUpdate(benchmark::State& state) { RunCrowd<RawCrowd>(state); }
void BM_NavCrowdUpdate(benchmark::State& state) { RunCrowd<LayerCrowd>(state); }

// One update of each crowd per iteration, timed separately, so that both see the same
// machine state; reports the ratio of their totals.
void BM_InterleavedRatio(benchmark::State& state) {
  Level& level = TheLevel();
  RawCrowd raw(level);
  LayerCrowd layer(level);
  int frame = 0, leg = 0;
  raw.Retarget(leg);
  // Only the second call advances `leg`, so both crowds get the same goals.
  layer.Retarget(leg++);
  using Clock = std::chrono::steady_clock;
  Clock::duration rawTime{}, layerTime{};
  for (auto _ : state) {
    if (++frame % kFramesPerLeg == 0) {
      raw.Retarget(leg);
      layer.Retarget(leg++);
    }
    const auto t0 = Clock::now();
    raw.Update();
    // Ends the raw crowd's time and starts the layer's, so nothing falls between the two.
    // Retargeting happens before t0 and counts for neither.
    const auto t1 = Clock::now();
    layer.Update();
    const auto t2 = Clock::now();
    rawTime += t1 - t0;
    layerTime += t2 - t1;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / iterations;
  state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / iterations;
  // Above 1 the layer is the dearer: totals of 200 ms raw and 220 ms layer give 1.1.
  state.counters["ratio"] = std::chrono::duration<double>(layerTime).count() /
                            std::chrono::duration<double>(rawTime).count();
}

void BM_NavMeshBuild(benchmark::State& state) {
  // Made once outside the loop, so only Build is timed, each time into the same mesh object.
  const NavMeshSource source = FarmLevel();
  NavMesh mesh;
  NavMeshBuildReport report;
  for (auto _ : state) {
    report = mesh.Build(source);
    benchmark::DoNotOptimize(report.ok);
  }
  state.counters["polygons"] = report.polygonCount;
  state.counters["tiles"] = report.tileCount;
}

// What the game asks every frame of its walking agents.
void BM_RemainingDistanceOfAllAgents(benchmark::State& state) {
  Level& level = TheLevel();
  LayerCrowd layer(level);
  int frame = 0, leg = 0;
  layer.Retarget(leg++);
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % kFramesPerLeg == 0) layer.Retarget(leg++);
    layer.Update();  // a new frame: every agent works its distance out afresh
    state.ResumeTiming();
    // The sum is handed to DoNotOptimize so that the compiler can't drop the distance queries.
    float sum = 0.0f;
    for (const NavAgentId id : layer.Ids()) sum += layer.Crowd().RemainingDistance(id);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_SampleAndPath(benchmark::State& state) {
  Level& level = TheLevel();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> x(-29, 29), z(-49, 49);
  for (auto _ : state) {
    const glm::vec3 from(x(random), 0, z(random)), to(x(random), 0, z(random));
    auto a = level.mesh.SamplePosition(from, 5.0f, NavArea::AllAreas);
    auto b = level.mesh.SamplePosition(to, 5.0f, NavArea::AllAreas);
    // A pair counts as sampling alone when either end finds no mesh within 5 m. Drawing the random
    // points is part of the measured time.
    if (a && b) benchmark::DoNotOptimize(level.mesh.CalculatePath(a->position, b->position, NavArea::AllAreas));
  }
}

BENCHMARK(BM_RawDetourCrowdUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_NavCrowdUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_InterleavedRatio)->Unit(benchmark::kMicrosecond)->MinTime(4.0);
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);
// The count is fixed because the library chooses iterations by timed work alone, and here the
// costly Update is paused; a short query would otherwise bring a very long run. 3000 frames make
// 100 simulated seconds.
BENCHMARK(BM_RemainingDistanceOfAllAgents)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_SampleAndPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
