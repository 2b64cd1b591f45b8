// The options of `haystack run`, parsed from its arguments:
//   --content DIR --save FILE --scene N|NAME --seconds S [--until EXPR] [--frame-time 1/60]
//   [--script FILE.jsonl] [--dump OUT.json] [--seed N] [--now 2025-06-01T09:00:00Z]
// The local clock starts at --now and follows simulated time, so calendar-driven game code
// (daily rewards) repeats too.
// Parse returns the options or a message naming the offending argument. It refuses what
// could only hang or lose work: a frame time too short to mean anything, more frames than
// kMaxFrames, a script that is a folder or a device, and a dump written over the save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace app {

struct RunOptions {
  std::filesystem::path content;
  std::filesystem::path save;
  std::string scene;  // a build index or a scene name
  double seconds = 0.0;
  std::string until;
  double frameTime = 1.0 / 60.0;
  std::filesystem::path script;
  std::filesystem::path dump;
  std::uint64_t seed = 1;
  std::int64_t now = kDefaultNow;  // microseconds since 1970 (LocalClock::Micros)

  // Ten thousand frames a simulated second; shorter frames are a typo, not a test.
  static constexpr double kMinFrameTime = 1e-4;
  // A simulated day at 1/100 s frames.
  static constexpr long long kMaxFrames = 8'640'000;

  static constexpr std::int64_t kDefaultNow = 1'748'768'400'000'000;  // 2025-06-01T09:00:00Z

  static constexpr const char* kUsage =
      "--content DIR --save FILE --scene N|NAME --seconds S [--until EXPR] [--frame-time 1/60] "
      "[--script FILE.jsonl] [--dump OUT.json] [--seed N] [--now ISO-8601]";

  [[nodiscard]] static std::variant<RunOptions, std::string> Parse(std::span<const std::string> args);
  // The frames the run plays: seconds over the frame time, rounded up.
  [[nodiscard]] long long Frames() const;
};

// "1/60", "0.02": seconds per frame; false when it is not a number from kMinFrameTime to 1.
[[nodiscard]] bool ParseFrameTime(const std::string& text, double& out);

// True when both paths name one file, however spelt (relative, "..", symlinks, hard links),
// whether or not it exists yet.
[[nodiscard]] bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace app
