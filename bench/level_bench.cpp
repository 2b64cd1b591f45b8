// Whole-level benchmark: plays a content folder's scene headless, exactly as `haystack run`
// does (fixed 1/60 s frames unless a case says otherwise, an input script), and times every
// frame. It reports the median, 99th percentile and worst frame, simulated seconds per wall
// second, and how many items were in the air on average.
//
//   build/release/bench/level_bench                    the first farm, the bee farm, the studio, the city and the stress scene
//   build/release/bench/level_bench --case bees        the bee farm played to its end
//   build/release/bench/level_bench --case studio      the dance studio played to its end and on
//   build/release/bench/level_bench --case city        the city furnished by its scripted player
//   build/release/bench/level_bench --case stress --seconds 30
//   build/release/bench/level_bench --case farm2       the pig and dairy farm at its busiest
//   taskset -c 2 build/release/bench/level_bench       one core (or --cpu 2)
//   level_bench --repeat 3                             each case three times (on a busy machine)
//   level_bench --content DIR --scene N --seconds S [--script FILE] [--play-on] [--label NAME]
//                                                      --play-on drops the script's "end"
//   level_bench --soak HOURS [--sample MINUTES] [--dumps DIR]   the first farm played for hours
//   level_bench --case stress --draw                   also collects the draw list every frame
//
// With --draw the probe collects each frame's draw list as the window would (SceneCollector,
// no window) and, for the ratio, the meshes the way the collection used to: a cast per
// component of every object and each matrix worked out up its parent chain. Both are timed
// apart and left out of the frame's time.
//
// A frame's time is the wall time from the end of one frame's late phase to the end of the
// next: input script, physics steps, per-frame calls, sequences, drawing (none headless) and
// removals, plus the runner's own bookkeeping. The probe's counting between frames is left
// out. An item counts as in the air in a frame when its local position changed during that
// frame and it is not walking on the navigation mesh (chickens are items too): flights,
// jumps and slides all move the local position, items resting on a stack or in a
// customer's arms do not.
//
// The budgets (first farm, bee farm, studio and city median <= 0.5 ms, stress scene p99 <= 4 ms) are checked and
// printed; the exit code is 1 when a run failed, not when a budget was missed.
//
// The soak plays the first farm from a fresh install for HOURS simulated hours: the shipped
// tutorial player's first loop up to the factory, then its steady round (content/scripts/
// FirstFarmLoop.jsonl: harvest, feed, sell eggs and hens, serve the kitchen's diners, collect
// the money) over and over. Every MINUTES simulated minutes (default 60) it prints the money,
// the resident memory (RSS), the heap in use, the objects alive and the items among them;
// with --dumps DIR it also writes the state dump of each sample there.

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameCommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/draw/SceneCollector.h"
#include "engine/Engine.h"
#include "engine/Service.h"
#include "engine/content/StateDump.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/InterfaceService.h"
#include "engine/present/MeshRenderer.h"
#include "engine/store/SaveStore.h"
#include "frame/MoneyManager.h"
#include "player/ResourcesItem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDrawBudgetMs = 0.5;  // collecting one frame's draw list

struct Samples {
  std::vector<double> frameMs;
  std::vector<int> airborne;
  long long items = 0;  // items alive, summed over frames
  bool draw = false;
  std::vector<double> collectMs;  // SceneCollector::Collect
  std::vector<double> castMs;     // the meshes collected the old way
  long long meshes = 0;           // drawn, summed over frames
};

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The mesh collection as it was: every object's components cast, every matrix multiplied up
// its parent chain. Kept only as the yardstick for SceneCollector.
void CollectMeshesByCast(const engine::GameObject& object, std::vector<app::MeshInstance>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components()) {
    const auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get());
    if (r == nullptr || !r->enabled()) continue;
    app::MeshInstance mesh;
    mesh.model = r->transform().LocalToWorld();
    mesh.colour = r->color();
    out.push_back(mesh);
  }
  for (const engine::Transform* child : object.transform().Children()) CollectMeshesByCast(child->gameObject(), out);
}

// Watches the frames from inside the engine: the late phase is the last hook every frame
// passes, so the time between two visits is one whole frame of the runner's loop.
class FrameProbe final : public engine::Service {
 public:
  explicit FrameProbe(engine::Engine& engine) : engine::Service(engine) {}

  Samples* sink = nullptr;

  void AfterLateFrame(float /*deltaTime*/) override {
    const Clock::time_point arrived = Clock::now();
    if (sink == nullptr) return;
    if (left_) sink->frameMs.push_back(std::chrono::duration<double, std::milli>(arrived - *left_).count());
    Count();
    if (sink->draw) Draw();
    left_ = Clock::now();
  }

 private:
  void Count() {
    int moving = 0;
    std::unordered_map<const engine::GameObject*, engine::Vec3> now;
    const auto items = engine().FindComponents<game::ResourcesItem>();
    now.reserve(items.size());
    for (const game::ResourcesItem* item : items) {
      const engine::GameObject& object = item->gameObject();
      const engine::Vec3 p = object.transform().localPosition;
      now.emplace(&object, p);
      const auto* agent = object.GetComponent<engine::NavMeshAgent>();
      if (agent != nullptr && agent->IsActiveAndEnabled()) continue;
      const auto before = last_.find(&object);
      if (before != last_.end() && before->second != p) ++moving;
    }
    last_ = std::move(now);
    if (!sink->frameMs.empty()) {
      sink->airborne.push_back(moving);
      sink->items += static_cast<long long>(items.size());
    }
  }

  void Draw() {
    Clock::time_point start = Clock::now();
    app::SceneCollector::Collect(engine(), list_);
    sink->collectMs.push_back(MsSince(start));
    sink->meshes += static_cast<long long>(list_.meshes.size());
    list_.Clear();
    start = Clock::now();
    for (const engine::GameObject* root : engine().RootObjects()) CollectMeshesByCast(*root, byCast_);
    sink->castMs.push_back(MsSince(start));
    byCast_.clear();
  }

  std::optional<Clock::time_point> left_;
  std::unordered_map<const engine::GameObject*, engine::Vec3> last_;
  app::DrawList list_;
  std::vector<app::MeshInstance> byCast_;
};

// One soak sample: the farm's state and the process's memory at a simulated moment.
struct SoakSample {
  double seconds = 0.0;  // simulated
  int money = 0;
  double rssMb = 0.0;
  double heapMb = 0.0;  // allocated and not freed; unlike RSS, blind to paging
  std::size_t objects = 0;
  std::size_t items = 0;
  double wallSeconds = 0.0;
};

// The resident set of this process, from /proc/self/statm.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  long long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Samples the farm at the first frame and then every `interval` simulated seconds.
class SoakProbe final : public engine::Service {
 public:
  explicit SoakProbe(engine::Engine& engine) : engine::Service(engine) {}

  std::vector<SoakSample>* sink = nullptr;
  double interval = 3600.0;
  std::filesystem::path dumps;  // when set, the state dump of every sample goes there

  void AfterLateFrame(float /*deltaTime*/) override {
    if (sink == nullptr) return;
    const double now = engine().time().time;
    if (!started_) started_ = Clock::now();
    if (!sink->empty() && now + engine::kTimeTolerance < next_) return;
    SoakSample sample;
    sample.seconds = now;
    const auto money = engine().FindComponents<game::MoneyManager>();
    sample.money = money.empty() ? 0 : money.front()->currentMoney;
    sample.rssMb = ResidentMegabytes();
    sample.heapMb = static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
    sample.objects = engine().ObjectCount();
    sample.items = engine().FindComponents<game::ResourcesItem>().size();
    sample.wallSeconds = std::chrono::duration<double>(Clock::now() - *started_).count();
    sink->push_back(sample);
    if (!dumps.empty()) {
      const auto minutes = static_cast<long long>(now / 60.0 + 0.5);
      std::ofstream(dumps / ("soak-" + std::to_string(minutes) + "min.json")) << engine::StateDump::Capture(engine());
    }
    next_ = (std::floor(now / interval + engine::kTimeTolerance) + 1.0) * interval;
  }

 private:
  std::optional<Clock::time_point> started_;
  double next_ = 0.0;
};

struct Case {
  std::string label;
  std::filesystem::path content;
  std::string scene;
  double seconds = 0.0;
  std::filesystem::path script;
  // The script's {"end": true} lines are dropped, so the level plays on for all the seconds.
  bool playOn = false;
  // Budgets in milliseconds; 0 when not checked.
  double medianBudget = 0.0;
  double p99Budget = 0.0;
  bool draw = false;  // --draw
  // Played after the script, again and again, until the seconds are up (soak).
  std::filesystem::path loop;
  // Whole numbers the save holds before the run (a player who has reached a later farm).
  std::vector<std::pair<std::string, int>> saved;
  double frameTime = 1.0 / 60.0;
};

struct Result {
  int exitCode = 0;
  std::string errors;
  long long frames = 0;
  double simulated = 0.0;
  double wallSeconds = 0.0;  // the whole run, loading included
  double loopSeconds = 0.0;  // the timed frames only
  double median = 0.0;
  double p99 = 0.0;
  double worst = 0.0;
  long long worstFrame = 0;  // 1-based, counting every frame of the run
  double mean = 0.0;
  double airborne = 0.0;
  int airbornePeak = 0;
  double itemsAlive = 0.0;
  double collectMedian = 0.0;
  double collectP99 = 0.0;
  double castMedian = 0.0;
  double castP99 = 0.0;
  double meshes = 0.0;  // drawn, on average
};

double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0.0;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least p of the samples at or below it.
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// A copy of `script` without its "end" commands, next to the save file; then `loop`, as
// often as `seconds` could need if each of its rounds took no longer than a minute.
std::filesystem::path PlayOnCopy(const std::filesystem::path& script, const std::filesystem::path& copy,
                                 const std::filesystem::path& loop = {}, double seconds = 0.0) {
  std::ofstream out(copy, std::ios::trunc);
  const auto copyLines = [&out](const std::filesystem::path& from) {
    std::ifstream in(from);
    std::string line;
    while (std::getline(in, line)) {
      const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
      if (command.is_object() && command.contains("end")) continue;
      out << line << "\n";
    }
  };
  copyLines(script);
  if (!loop.empty()) {
    for (double round = 0.0; round < seconds; round += 60.0) copyLines(loop);
  }
  return copy;
}

// With `soak`, the farm is sampled there every `sampleSeconds` instead of every frame timed
// (and dumped into `dumps` when that is set).
Result RunCase(const Case& c, std::vector<SoakSample>* soak = nullptr, double sampleSeconds = 3600.0,
               const std::filesystem::path& dumps = {}) {
  Samples samples;
  samples.draw = c.draw;
  app::RunOptions options;
  options.content = c.content;
  options.scene = c.scene;
  options.seconds = c.seconds;
  options.frameTime = c.frameTime;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::string stem = "level_bench_" + std::to_string(::getpid());
  options.script = c.playOn && !c.script.empty() ? PlayOnCopy(c.script, temp / (stem + ".jsonl"), c.loop, c.seconds)
                                                 : c.script;
  options.save = temp / (stem + ".db");
  std::filesystem::remove(options.save);
  if (!c.saved.empty()) {
    engine::SaveStore store = std::move(engine::SaveStore::Open(options.save).store);
    for (const auto& [key, value] : c.saved) store.SetInt(key, value);
    store.Flush();
  }

  const auto setup = [&](engine::Engine& engine) {
    if (soak != nullptr) {
      auto& probe = engine.GetService<SoakProbe>();
      probe.sink = soak;
      probe.interval = sampleSeconds;
      probe.dumps = dumps;
    } else {
      engine.GetService<FrameProbe>().sink = &samples;
    }
    app::RegisterContentTypes(engine);
  };
  std::ostringstream out;
  std::ostringstream err;
  const Clock::time_point start = Clock::now();
  const app::HeadlessRunner::Report report = app::HeadlessRunner::Run(options, setup, out, err);
  const Clock::time_point end = Clock::now();
  std::filesystem::remove(options.save);
  if (options.script != c.script) std::filesystem::remove(options.script);

  Result r;
  r.exitCode = report.exitCode;
  r.errors = err.str();
  r.frames = report.frames;
  r.simulated = report.seconds;
  r.wallSeconds = std::chrono::duration<double>(end - start).count();
  for (double ms : samples.frameMs) r.loopSeconds += ms / 1000.0;
  r.median = Percentile(samples.frameMs, 0.5);
  r.p99 = Percentile(samples.frameMs, 0.99);
  if (!samples.frameMs.empty()) {
    const auto worst = std::max_element(samples.frameMs.begin(), samples.frameMs.end());
    r.worst = *worst;
    // The first sample is the second frame: the probe starts its clock at the end of the first.
    r.worstFrame = static_cast<long long>(worst - samples.frameMs.begin()) + 2;
  }
  r.collectMedian = Percentile(samples.collectMs, 0.5);
  r.collectP99 = Percentile(samples.collectMs, 0.99);
  r.castMedian = Percentile(samples.castMs, 0.5);
  r.castP99 = Percentile(samples.castMs, 0.99);
  if (!samples.collectMs.empty()) r.meshes = static_cast<double>(samples.meshes) / static_cast<double>(samples.collectMs.size());
  r.mean = samples.frameMs.empty() ? 0.0 : r.loopSeconds * 1000.0 / static_cast<double>(samples.frameMs.size());
  if (!samples.airborne.empty()) {
    long long sum = 0;
    for (int n : samples.airborne) sum += n;
    const auto n = static_cast<double>(samples.airborne.size());
    r.airborne = static_cast<double>(sum) / n;
    r.airbornePeak = *std::max_element(samples.airborne.begin(), samples.airborne.end());
    r.itemsAlive = static_cast<double>(samples.items) / n;
  }
  return r;
}

// A script played on (the soak's, a steady player's) outlasts the run, so the round cut off at
// the end is expected; every other line of the run's errors is a real problem.
std::string CutOffProblems(const std::string& errors) {
  std::istringstream in(errors);
  std::string problems;
  std::string line;
  while (std::getline(in, line)) {
    const bool cutOff = line.find("was still waiting when the run ended") != std::string::npos ||
                        line.find("comes after the run ended") != std::string::npos;
    if (!cutOff) problems += line + "\n";
  }
  return problems;
}

// Whether the run failed: any problem, or for a script played on any but its cut-off round.
bool RunFailed(const Case& c, const Result& r) {
  if (r.exitCode == 0) return false;
  return !c.playOn || !CutOffProblems(r.errors).empty();
}

void Print(const Case& c, const Result& r) {
  const double simPerWall = r.loopSeconds > 0.0 ? r.simulated / r.loopSeconds : 0.0;
  std::printf("%-10s %7lld frames  %6.1f s simulated  median %.3f ms  p99 %.3f ms  worst %.2f ms (frame %lld)  mean %.3f ms\n",
              c.label.c_str(), r.frames, r.simulated, r.median, r.p99, r.worst, r.worstFrame, r.mean);
  std::printf("%-10s %.0f simulated s per wall s (frames only; whole run %.2f s with loading and counting)  "
              "items in the air %.1f on average (peak %d, %.0f items alive)\n",
              "", simPerWall, r.wallSeconds, r.airborne, r.airbornePeak, r.itemsAlive);
  if (c.draw) {
    std::printf("%-10s draw list median %.3f ms  p99 %.3f ms (%.0f meshes; %.2f of the frame's median)  "
                "meshes by cast median %.3f ms  p99 %.3f ms (%.1fx the draw list)\n",
                "", r.collectMedian, r.collectP99, r.meshes, r.median > 0.0 ? r.collectMedian / r.median : 0.0,
                r.castMedian, r.castP99, r.collectMedian > 0.0 ? r.castMedian / r.collectMedian : 0.0);
    std::printf("%-10s budget draw list p99 <= %.2f ms: %s\n", "", kDrawBudgetMs,
                r.collectP99 <= kDrawBudgetMs ? "met" : "MISSED");
  }
  if (c.medianBudget > 0.0) {
    std::printf("%-10s budget median <= %.2f ms: %s\n", "", c.medianBudget, r.median <= c.medianBudget ? "met" : "MISSED");
  }
  if (c.p99Budget > 0.0) {
    std::printf("%-10s budget p99 <= %.2f ms: %s\n", "", c.p99Budget, r.p99 <= c.p99Budget ? "met" : "MISSED");
  }
  if (RunFailed(c, r)) std::printf("%-10s the run failed (exit %d):\n%s", "", r.exitCode, r.errors.c_str());
  std::fflush(stdout);
}

void PrintSoak(const Result& r, const std::vector<SoakSample>& samples) {
  std::printf("soak: the first farm, %.1f simulated hours in %.0f wall seconds (%.0f simulated s per wall s)\n",
              r.simulated / 3600.0, r.wallSeconds, r.wallSeconds > 0.0 ? r.simulated / r.wallSeconds : 0.0);
  std::printf("%8s %9s %8s %8s %8s %6s\n", "time", "money", "RSS MB", "heap MB", "objects", "items");
  for (const SoakSample& s : samples) {
    const auto minutes = static_cast<long long>(s.seconds / 60.0 + 0.5);
    std::printf("%5lld:%02lld %9d %8.1f %8.1f %8zu %6zu\n", minutes / 60, minutes % 60, s.money, s.rssMb, s.heapMb,
                s.objects, s.items);
  }
  if (const auto at = r.errors.find("was still waiting when the run ended"); at != std::string::npos) {
    const auto from = r.errors.rfind('\n', at);
    std::printf("the script was cut off at %s\n",
                r.errors.substr(from == std::string::npos ? 0 : from + 1, at - (from == std::string::npos ? 0 : from + 1)).c_str());
  }
  if (const std::string problems = CutOffProblems(r.errors); !problems.empty()) {
    std::printf("the run had problems:\n%s", problems.c_str());
  }
  std::fflush(stdout);
}

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << problem << "\n"
            << "usage: level_bench [--case farm|farm2|bees|studio|city|stress|all] [--seconds S] [--repeat N] [--cpu N] [--draw]\n"
            << "       level_bench --content DIR --scene N|NAME --seconds S [--script FILE] [--play-on] [--label NAME] [--cpu N]\n"
            << "       level_bench --soak HOURS [--sample MINUTES] [--dumps DIR] [--cpu N]\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = HAYSTACK_SOURCE_DIR;
  // The first farm with its shipped steady player, which buys everything up to the factory,
  // the trucks and both helpers included, in its first quarter hour. It starts as a fresh
  // install does: the start scene opens the farm (scene 1) in its first second.
  Case farm{"farm", root / "content", "0", 900.0, root / "content/scripts/FirstFarmSteady.jsonl", true, 0.5, 0.0};
  // The pig and dairy farm from a fresh arrival: its scripted player breeds pigs and cows,
  // serves the desk and both trucks and buys every zone, then the farm plays on busy.
  Case farm2{"farm2", root / "content", "0", 1500.0, root / "content/scripts/SecondFarmSteady.jsonl", true, 0.5, 0.0};
  farm2.saved = {{"passed1", 1}, {"levelunlock2", 1}, {"lastbuildindex", 2}};
  // Its steady player is timed on 1/30 s frames: on 1/60 s frames its rounds drift and a walk
  // onto a zone misses. Twice the movement a frame only makes each frame dearer.
  farm2.frameTime = 1.0 / 30.0;
  // The bee farm at its busiest: a player from farm 2 plays it to its last zone with its
  // swarm, hatchery, machines, shoppers and visitors all going, then it plays on.
  Case bees{"bees", root / "content", "0", 1700.0, root / "content/scripts/BeeFarm.jsonl", true, 0.5, 0.0};
  bees.saved = {{"passed1", 1}, {"passed2", 1}, {"levelunlock2", 1}, {"levelunlock3", 1}, {"lastbuildindex", 3}};
  // The city (scene 5) furnished section by section by its shipped scripted player, to the
  // gate: a player from farm 4 serving the diner and buying the terrace's, the mart's and the
  // plaza's material as the money comes.
  Case city{"city", root / "content", "0", 1600.0, root / "content/scripts/City.jsonl", false, 0.5, 0.0};
  city.saved = {{"lastbuildindex", 5}, {"currentMoney", 120}, {"speedKey", 2}};
  for (int n = 1; n <= 4; ++n) city.saved.emplace_back("passed" + std::to_string(n), 1);
  for (int n = 2; n <= 5; ++n) {
    city.saved.emplace_back("levelunlock" + std::to_string(n), 1);
    city.saved.emplace_back("unlock_" + std::to_string(n), 0);
  }
  Case stress{"stress", root / "content/samples/stress", "Stress", 120.0,
              root / "content/samples/stress/scripts/busy.jsonl", false, 0.0, 4.0};
  // The dance studio (scene 4) with its shipped scripted player from a fresh arrival to the
  // road to the city, then a minute more with every room, corner and upgrade open: both
  // rooms full of dancers, students at the shelf and the tables.
  Case studio{"studio", root / "content", "4", 2100.0, root / "content/scripts/Studio.jsonl", false, 0.5, 0.0};
  std::string which = "all";
  std::optional<double> seconds;
  std::optional<Case> custom;
  int cpu = -1;
  int repeat = 1;
  bool draw = false;
  double soakHours = 0.0;
  double sampleMinutes = 60.0;
  std::filesystem::path soakDumps;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) Usage(a + " needs a value");
      return args[++i];
    };
    auto customCase = [&]() -> Case& {
      if (!custom) custom = Case{"level", {}, "1", 60.0, {}, false, 0.0, 0.0};
      return *custom;
    };
    try {
      if (a == "--case") {
        which = value();
      } else if (a == "--seconds") {
        seconds = std::stod(value());
      } else if (a == "--repeat") {
        repeat = std::max(1, std::stoi(value()));
      } else if (a == "--draw") {
        draw = true;
      } else if (a == "--cpu") {
        cpu = std::stoi(value());
      } else if (a == "--content") {
        customCase().content = value();
      } else if (a == "--scene") {
        customCase().scene = value();
      } else if (a == "--script") {
        customCase().script = value();
      } else if (a == "--play-on") {
        customCase().playOn = true;
      } else if (a == "--label") {
        customCase().label = value();
      } else if (a == "--soak") {
        soakHours = std::stod(value());
        if (!(soakHours > 0.0)) Usage("--soak needs a positive number of hours");
      } else if (a == "--dumps") {
        soakDumps = value();
      } else if (a == "--sample") {
        sampleMinutes = std::stod(value());
        if (!(sampleMinutes > 0.0)) Usage("--sample needs a positive number of minutes");
      } else {
        Usage("unknown argument " + a);
      }
    } catch (const std::exception&) {
      Usage(a + ": not a number");
    }
  }
  if (cpu >= 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0) Usage("cannot pin to core " + std::to_string(cpu));
  }

  if (soakHours > 0.0) {
    Case soak = farm;
    soak.label = "soak";
    soak.script = root / "content/scripts/FirstFarm.jsonl";
    soak.seconds = soakHours * 3600.0;
    soak.loop = root / "content/scripts/FirstFarmLoop.jsonl";
    std::vector<SoakSample> samples;
    const Result r = RunCase(soak, &samples, sampleMinutes * 60.0, soakDumps);
    PrintSoak(r, samples);
    return CutOffProblems(r.errors).empty() ? 0 : 1;
  }

  std::vector<Case> cases;
  if (custom) {
    if (custom->content.empty()) Usage("--content is needed with --scene, --script or --label");
    cases.push_back(*custom);
  } else {
    // Every level's case, in play order; "all" runs each.
    const std::vector<Case> levels{farm, farm2, bees, studio, city, stress};
    for (const Case& c : levels) {
      if (which == "all" || which == c.label) cases.push_back(c);
    }
    if (cases.empty()) Usage("--case is farm, farm2, bees, studio, city, stress or all");
  }
  int exitCode = 0;
  for (Case& c : cases) {
    if (seconds) c.seconds = *seconds;
    c.draw = draw;
    for (int i = 0; i < repeat; ++i) {
      const Result r = RunCase(c);
      Print(c, r);
      if (RunFailed(c, r)) exitCode = 1;
    }
  }
  return exitCode;
}
