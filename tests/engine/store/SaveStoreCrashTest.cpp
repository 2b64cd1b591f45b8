#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SaveStore.h"
#include "engine/store/TempFolder.h"
#include "engine/system/Random.h"

namespace engine {
namespace {

// One generation of a save's life: values overwritten, keys deleted, a type changed, and now
// and then everything wiped. The state after generation g is a pure function of g.
void ApplyGeneration(SaveStore& store, int g) {
  if (g % 9 == 8) {
    store.DeleteAll();
  }
  store.SetInt("generation", g);
  for (int i = 0; i < 40; ++i) {
    store.SetInt("pen." + std::to_string(i), g * 100 + i);
  }
  store.SetFloat("speed", static_cast<float>(g) * 0.25f);
  store.SetString("note." + std::to_string(g % 7), std::string(static_cast<std::size_t>(g % 50 + 1), 'n'));
  if (g % 3 == 0) {
    store.DeleteKey("pen." + std::to_string(g % 40));
  }
  if (g % 2 == 0) {
    store.SetString("mode", "even");
  } else {
    store.SetInt("mode", g);
  }
}

std::vector<std::string> Dump(const SaveStore& store) {
  std::vector<std::string> lines;
  for (const std::string& key : store.Keys()) {
    lines.push_back(key + "=" + std::to_string(store.GetInt(key, -1)) + "/" +
                    std::to_string(store.GetFloat(key, -1.0f)) + "/" + store.GetString(key, "-"));
  }
  return lines;
}

std::vector<std::string> ExpectedDump(int generation) {
  SaveStore expected = SaveStore::InMemory();
  for (int g = 0; g <= generation; ++g) {
    ApplyGeneration(expected, g);
  }
  return Dump(expected);
}

// The child: carries on from what is on disk, flushing every generation and reporting the
// generations it has seen committed. Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& path, int reportFd) {
  SaveStore::OpenResult opened = SaveStore::Open(path);
  if (opened.status == SaveStore::OpenStatus::Recovered ||
      opened.status == SaveStore::OpenStatus::MemoryOnly) {
    _exit(3);
  }
  SaveStore& store = opened.store;
  int g = store.HasKey("generation") ? store.GetInt("generation") + 1 : 0;
  for (;; ++g) {
    ApplyGeneration(store, g);
    store.Flush();
    if (g % 3 == 0) {
      store.WaitForWrites();
      if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) {
        _exit(4);
      }
    }
  }
}

// Reads the generations reported so far; blocks for the first one when asked to.
int ReadReports(int fd, int latest, bool waitForOne) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, waitForOne ? 20000 : 0);
    if (ready <= 0) {
      return latest;
    }
    int g = 0;
    if (read(fd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) {
      return latest;  // the writer is gone
    }
    latest = std::max(latest, g);
    waitForOne = false;
  }
}

TEST(SaveStoreCrash, a_writer_killed_at_random_moments_always_leaves_a_flushed_state) {
  const test::TempFolder folder;
  const auto path = folder / "save.db";
  const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  SCOPED_TRACE("kill timing seed " + std::to_string(seed));
  Random random{seed};

  int onDisk = -1;  // generation found on disk after the previous kill
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);

    // Let the writer commit at least once, then kill it anywhere: inside a commit, between
    // writes, between a write and its flush.
    int committed = ReadReports(fds[0], -1, true);
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 30000)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    committed = ReadReports(fds[0], committed, false);
    close(fds[0]);
    ASSERT_GE(committed, 0) << "the writer never committed";

    SaveStore::OpenResult opened = SaveStore::Open(path);
    ASSERT_EQ(opened.status, SaveStore::OpenStatus::Opened) << opened.message;
    const int generation = opened.store.GetInt("generation", -1);
    // Reported generations are durable; anything after them may or may not have landed.
    EXPECT_GE(generation, committed);
    EXPECT_GE(generation, onDisk);
    EXPECT_EQ(Dump(opened.store), ExpectedDump(generation)) << "generation " << generation;
    onDisk = generation;
    EXPECT_EQ(opened.store.Close(), "");
  }
}

}  // namespace
}  // namespace engine
