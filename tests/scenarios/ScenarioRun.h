// Whole-level runs for scenario tests: a content folder's scene played headless with a
// scripted player, every game type registered, exactly as `haystack run` plays it.
//
//   scenario::Files files;                       // a fresh folder for the save and dumps
//   const auto result = scenario::Run({.content = scenario::ShippedContent(), .save = files.Path("s.db"),
//                                      .scene = "Level1", .seconds = 120, .script = "..."});
//   EXPECT_EQ(result.exitCode, 0) << result.err;
//   EXPECT_EQ(scenario::Field(result.dump, "#pen", "ChickenField", "chickenCount"), 12);
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameCommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "engine/content/TempContent.h"
#include "engine/store/SaveStore.h"
#include "engine/system/LocalClock.h"

namespace scenario {

using Json = nlohmann::json;
using Files = contenttest::TempContent;

struct Options {
  std::filesystem::path content;
  std::filesystem::path save;
  std::string scene;
  double seconds = 60.0;
  std::filesystem::path script;  // empty: no script
  std::string until;
  std::vector<std::string> extra;  // more `haystack run` options, e.g. {"--seed", "7"}
};

struct Result {
  int exitCode = -1;
  std::string out;  // the runner's output: "t=... text" log lines, the closing summary
  std::string err;  // problems, script notes
  Json dump;        // the state at the end
  double seconds = 0.0;
  std::vector<app::HeadlessRunner::Report::Sound> sounds;  // every sound started, in order
};

// The repository's content folder (ctest sets HAYSTACK_CONTENT).
inline std::filesystem::path ShippedContent() {
  const char* root = std::getenv("HAYSTACK_CONTENT");
  return root == nullptr ? std::filesystem::path("content") : std::filesystem::path(root);
}

inline Result Run(const Options& run) {
  std::vector<std::string> args = {"--content", run.content.string(), "--save",    run.save.string(),
                                   "--scene",   run.scene,            "--seconds", std::to_string(run.seconds)};
  if (!run.script.empty()) args.insert(args.end(), {"--script", run.script.string()});
  if (!run.until.empty()) args.insert(args.end(), {"--until", run.until});
  args.insert(args.end(), run.extra.begin(), run.extra.end());
  Result result;
  auto parsed = app::RunOptions::Parse(args);
  if (auto* why = std::get_if<std::string>(&parsed)) {
    result.err = *why;
    return result;
  }
  std::ostringstream out;
  std::ostringstream err;
  const auto report = app::HeadlessRunner::Run(std::get<app::RunOptions>(parsed), app::RegisterContentTypes, out, err);
  result.exitCode = report.exitCode;
  result.out = out.str();
  result.err = err.str();
  result.dump = report.dump;
  result.seconds = report.seconds;
  result.sounds = report.sounds;
  return result;
}

// The shipped game from scene 0 (the start scene opens the saved level) on `save`, as a fresh
// install would, at 30 frames a second (a modest phone; physics keeps its own 50 steps a
// second), which keeps the long runs quick under the sanitizers. `more` adds run options
// (e.g. {"--now", "2025-06-01T09:00:00Z"}).
inline Result PlayShippedGame(const std::filesystem::path& save, const std::filesystem::path& script, double seconds,
                              const std::vector<std::string>& more = {}) {
  std::vector<std::string> extra = {"--frame-time", "1/30"};
  extra.insert(extra.end(), more.begin(), more.end());
  return Run({.content = ShippedContent(), .save = save, .scene = "0", .seconds = seconds, .script = script, .extra = extra});
}

// A moment as the runner's `--now` option reads it (UTC).
inline std::string MomentText(engine::LocalClock::Micros moment) {
  engine::LocalClock clock;
  clock.SetZoneOffset(0);
  return clock.Format(moment);
}

inline engine::LocalClock::Micros SecondsAfter(engine::LocalClock::Micros start, double seconds) {
  return start + static_cast<engine::LocalClock::Micros>(std::llround(seconds * 1e6));
}

// The `--now` option for a moment `seconds` after the runner's default start, so runs on one
// save can follow each other on the calendar.
inline std::vector<std::string> NowAfter(double seconds) {
  return {"--now", MomentText(SecondsAfter(app::RunOptions::kDefaultNow, seconds))};
}

// The shipped game from the start scene on 1/30 s frames, with the calendar at `now`.
inline Result PlayAt(const std::filesystem::path& save, const std::filesystem::path& script, double seconds,
                     engine::LocalClock::Micros now) {
  return Run({.content = ShippedContent(),
              .save = save,
              .scene = "0",
              .seconds = seconds,
              .script = script,
              .extra = {"--frame-time", "1/30", "--now", MomentText(now)}});
}

// Seconds farm `farm`'s time-away clock has run at `now`, from the dump's saved start; -1 when
// it has none.
inline double FarmClockSeconds(const Json& dump, int farm, engine::LocalClock::Micros now) {
  const std::string key = "timestring" + std::to_string(farm);
  if (!dump["store"].contains(key)) return -1.0;
  const auto start = engine::LocalClock::Parse(dump["store"][key]["string"].get<std::string>());
  return start ? engine::LocalClock::SecondsBetween(*start, now) : -1.0;
}

// A save that has just arrived on the farm of build index `scene`: its scene opened once for a
// moment, nothing done there.
inline Result ArriveOnFarm(const Files& files, const std::filesystem::path& save, const std::string& scene) {
  const std::string script = "arrive-" + scene + ".jsonl";
  files.Write(script, "{\"wait\": 0.5}\n{\"end\": true}\n");
  return Run({.content = ShippedContent(), .save = save, .scene = scene, .seconds = 2, .script = files.Path(script)});
}

// Writes whole numbers into the save file at `save` before a run, as an earlier game left them.
inline void SeedSave(const std::filesystem::path& save, const std::vector<std::pair<std::string, int>>& values) {
  engine::SaveStore::OpenResult opened = engine::SaveStore::Open(save);
  for (const auto& [key, value] : values) opened.store.SetInt(key, value);
}

// A file's whole text (a shipped script, to play it changed or joined to another); empty
// when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A whole number the dump's saved-state store holds under `key`; -1 when it holds none.
inline int SavedInt(const Json& dump, const std::string& key) {
  if (!dump.contains("store") || !dump["store"].contains(key)) return -1;
  const Json& value = dump["store"][key];
  return value.contains("int") ? value["int"].get<int>() : -1;
}

// The dumped object at a path ("Farm/Pen") or with an id ("#pen"); null when absent.
inline const Json* Object(const Json& dump, const std::string& pathOrId) {
  if (!dump.contains("objects")) return nullptr;
  const bool byId = !pathOrId.empty() && pathOrId[0] == '#';
  for (const Json& o : dump["objects"]) {
    if (byId ? (o.contains("id") && o["id"] == pathOrId.substr(1)) : (o["path"] == pathOrId)) return &o;
  }
  return nullptr;
}

// A component field of a dumped object; null when the object, component or field is absent.
inline Json Field(const Json& dump, const std::string& pathOrId, const std::string& component,
                  const std::string& field) {
  const Json* o = Object(dump, pathOrId);
  if (o == nullptr) return nullptr;
  for (const Json& c : (*o)["components"]) {
    if (c["type"] == component && c["fields"].contains(field)) return c["fields"][field];
  }
  return nullptr;
}

// Whether the dumped object is active itself.
inline bool IsActive(const Json& dump, const std::string& pathOrId) {
  const Json* o = Object(dump, pathOrId);
  return o != nullptr && (*o)["active"].get<bool>();
}

// A whole-number component field of a dumped object; -1 when absent.
inline int IntOf(const Json& dump, const std::string& pathOrId, const std::string& component, const std::string& field) {
  const Json value = Field(dump, pathOrId, component, field);
  return value.is_number() ? value.get<int>() : -1;
}

// The lines of a script file up to and including the `nth` one that contains `marker`
// (all of them when there are fewer).
inline std::string ScriptLinesUpTo(const std::filesystem::path& script, const std::string& marker, int nth = 1) {
  std::ifstream in(script);
  std::string out;
  std::string line;
  while (std::getline(in, line)) {
    out += line + "\n";
    if (line.find(marker) != std::string::npos && --nth == 0) break;
  }
  return out;
}

// The simulated time of the run's log line "t=12.34 text", or -1 when it was not logged.
inline double LoggedAt(const std::string& out, const std::string& text) {
  const std::size_t at = out.find(" " + text + "\n");
  if (at == std::string::npos) return -1.0;
  const std::size_t start = out.rfind("t=", at);
  return start == std::string::npos ? -1.0 : std::stod(out.substr(start + 2, at - start - 2));
}

// Checks that a steady player logged "bought: <name>" for each purchase, in this order, each
// at most `maxGap` seconds after the one before; the time of the last one (0 when one is missing).
inline double ExpectBoughtInOrder(const std::string& out, const std::vector<std::string>& purchases, double maxGap) {
  double last = 0.0;
  for (const std::string& p : purchases) {
    const double at = LoggedAt(out, "bought: " + p);
    EXPECT_GT(at, 0.0) << p << " was never bought\n" << out;
    if (at <= 0.0) return 0.0;
    EXPECT_GE(at, last) << p;
    EXPECT_LE(at - last, maxGap) << p << " came " << at - last << " s after the purchase before it";
    last = at;
  }
  return last;
}

}  // namespace scenario
