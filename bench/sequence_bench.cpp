// Resuming many waiting sequences against the same logic written as plain callbacks.
// Each "sequence" counts frames; the callback version keeps the same counter in a struct
// and is called from a vector of std::function, which is what a hand-written scheduler does.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"

namespace {

class Counter : public engine::Component {
  HAYSTACK_COMPONENT(Counter)
 public:
  long long ticks = 0;
  engine::Routine Count() {
    for (;;) {
      co_await engine::NextFrame();
      ++ticks;
    }
  }
};

void BM_ResumeSequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  auto& c = e.CreateObject("c").AddComponent<Counter>();
  for (int i = 0; i < n; ++i) c.StartCoroutine(c.Count());
  for (auto _ : state) {
    e.sequences().Resume(engine::WaitKind::Frame);
  }
  benchmark::DoNotOptimize(c.ticks);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeSequences)->Arg(1000)->Arg(10000);

// The same logic as callbacks in a scheduler with the same guarantees: each waiting task is
// named by slot + generation (so a stopped one is never called), and a task that wants the
// next frame registers itself again in a list swapped once per pass.
void BM_PlainCallbacks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  struct Slot {
    std::function<bool()> call;  // returns true to be called again next frame
    std::uint32_t generation = 1;
    bool inUse = true;
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  long long ticks = 0;
  std::vector<Slot> slots(static_cast<std::size_t>(n));
  std::vector<Waiting> waiting;
  std::vector<Waiting> pass;
  for (std::uint32_t i = 0; i < slots.size(); ++i) {
    slots[i].call = [&ticks] {
      ++ticks;
      return true;
    };
    waiting.push_back({i, 1});
  }
  pass.reserve(waiting.size());
  for (auto _ : state) {
    pass.swap(waiting);
    for (const Waiting& w : pass) {
      Slot& s = slots[w.slot];
      if (!s.inUse || s.generation != w.generation) continue;
      if (s.call()) waiting.push_back(w);
    }
    pass.clear();
  }
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainCallbacks)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
