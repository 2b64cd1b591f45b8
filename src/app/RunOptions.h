// The options of `haystack run`, parsed from its arguments:
//   --content DIR --save FILE --scene N|NAME --seconds S [--until EXPR] [--frame-time 1/60]
//   [--script FILE.jsonl] [--dump OUT.json] [--seed N] [--now 2025-06-01T09:00:00Z]
// The local clock starts at --now and follows simulated time, so calendar-driven game code
// (daily rewards) repeats too.
// Parse returns the options or a message naming the offending argument.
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

  static constexpr std::int64_t kDefaultNow = 1'748'768'400'000'000;  // 2025-06-01T09:00:00Z

  static constexpr const char* kUsage =
      "--content DIR --save FILE --scene N|NAME --seconds S [--until EXPR] [--frame-time 1/60] "
      "[--script FILE.jsonl] [--dump OUT.json] [--seed N] [--now ISO-8601]";

  [[nodiscard]] static std::variant<RunOptions, std::string> Parse(std::span<const std::string> args);
};

// "1/60", "0.02": seconds per frame; false when it is not a positive number up to 1.
[[nodiscard]] bool ParseFrameTime(const std::string& text, double& out);

}  // namespace app
