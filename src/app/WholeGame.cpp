/*
 * Plays a game level by level through the headless runner and judges the results. Load checks the
 * level list; PlayLevel and TakeMap each write a script into the work folder and hand it to Play,
 * which runs it from scene "0" on the one save there. Progress passes from run to run through that
 * save, so the calls must follow the order of the levels, with a map trip between two of them.
 * Failure, Warning and TripFailure run nothing: they read the report of a finished run.
 */
#include "app/WholeGame.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// `ok` is false when the file cannot be opened. An empty file counts as read, so a caller that
// needs content tests for it, as PlayLevel does.
std::string ReadWholeFile(const fs::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

bool WriteWholeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Tested after close(), because buffered text may not reach the disk until then and a full disk
  // would otherwise go unnoticed.
  return static_cast<bool>(out);
}

// A text field of a level entry; false (with `why`) when it is there but not text, or missing
// and required.
bool ReadText(const json& entry, const char* field, bool required, std::string& into, std::string& why) {
  if (!entry.contains(field)) {
    if (required) why = std::string("\"") + field + "\" is missing";
    // A missing optional field is no problem and leaves `into` as it was.
    return !required;
  }
  if (!entry[field].is_string() || entry[field].get<std::string>().empty()) {
    why = std::string("\"") + field + "\" must be non-empty text";
    return false;
  }
  into = entry[field].get<std::string>();
  return true;
}

// Gives "" for a good entry, else the first problem met, as the chain of reads stops there.
// `level` may then be half filled, and Load drops it. The first level needs no "map", since no
// trip leads to it.
std::string LevelProblem(const json& entry, bool first, WholeGameLevel& level) {
  if (!entry.is_object()) return "expected an object";
  std::string why;
  if (!ReadText(entry, "name", true, level.name, why) || !ReadText(entry, "scene", true, level.scene, why) ||
      !ReadText(entry, "script", true, level.script, why) || !ReadText(entry, "map", !first, level.map, why) ||
      !ReadText(entry, "done", false, level.done, why))
    return why;
  // The name is joined to the content's scripts folder for reading and to the work folder for
  // writing, so it must not lead out of either.
  if (level.script.find('/') != std::string::npos || level.script.find("..") != std::string::npos)
    return "\"script\" names a file in the scripts folder, not a path";
  if (!entry.contains("seconds") || !entry["seconds"].is_number() || !(entry["seconds"].get<double>() > 0) ||
      entry["seconds"].get<double>() > 24.0 * 3600.0)
    return "\"seconds\" must be a positive number of seconds (at most a day)";
  level.seconds = entry["seconds"].get<double>();
  return "";
}

// The whole number the dump's saved-state store holds under `key`; -1 when it holds none.
int StoredInt(const json& dump, const std::string& key) {
  // A value saved under another type has no "int" entry and gives -1 as well.
  if (!dump.contains("store") || !dump["store"].contains(key)) return -1;
  const json& value = dump["store"][key];
  return value.contains("int") && value["int"].is_number_integer() ? value["int"].get<int>() : -1;
}

}  // namespace

std::variant<std::vector<WholeGameLevel>, std::string> WholeGameLevels::Load(const fs::path& content) {
  const fs::path file = content / kFile;
  const std::string name = file.string();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return name + ": no such file; it lists the levels to play in turn";
  bool ok = false;
  const std::string text = ReadWholeFile(file, ok);
  if (!ok) return name + ": cannot be read";
  // The false turns exceptions off, so bad JSON comes back as a discarded value that the next line
  // tests.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return name + ": not valid JSON";
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty())
    return name + " /levels: expected a list of at least one level";
  std::vector<WholeGameLevel> levels;
  for (std::size_t i = 0; i < doc["levels"].size(); ++i) {
    WholeGameLevel level;
    // Entries are numbered from 0 in the message, so "/levels/1" is the second level. The first
    // bad entry ends the loading.
    if (std::string why = LevelProblem(doc["levels"][i], i == 0, level); !why.empty())
      return name + " /levels/" + std::to_string(i) + ": " + why;
    levels.push_back(std::move(level));
  }
  return levels;
}

WholeGame::WholeGame(fs::path content, fs::path work, TypeSetup setup)
    : content_(std::move(content)), work_(std::move(work)), setup_(std::move(setup)) {}

// The runner's two streams are caught as text, so a caller can choose what to show, such as the
// last lines of a failed run.
PlayedRun WholeGame::Play(const fs::path& script, double seconds, const std::string& until) const {
  RunOptions options;
  options.content = content_;
  options.save = Save();
  options.scene = "0";
  options.seconds = seconds;
  options.frameTime = kFrameTime;
  options.script = script;
  options.until = until;
  std::ostringstream out;
  std::ostringstream err;
  PlayedRun run;
  run.report = HeadlessRunner::Run(options, setup_, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Plays a copy of the shipped script, written to the work folder under the same name, so the
// content stays unchanged. If reading or writing fails nothing is run: the result carries kFailed
// and the reason in `err`.
PlayedRun WholeGame::PlayLevel(const WholeGameLevel& level) const {
  bool ok = false;
  const fs::path shipped = content_ / "scripts" / level.script;
  std::string text = ReadWholeFile(shipped, ok);
  PlayedRun failed;
  failed.report.exitCode = CommandLine::kFailed;
  if (!ok || text.empty()) {
    failed.err = shipped.string() + ": cannot be read\n";
    return failed;
  }
  // A farm's player goes on once its farm is done (a steady player keeps buying upgrades): stop
  // it there, or at its script's end, so the next level is not kept waiting.
  if (text.back() != '\n') text += '\n';
  // The newline added above keeps this command on a line of its own when the shipped script does
  // not end with one.
  text += "{\"end\": true}\n";
  const fs::path played = work_ / level.script;
  if (!WriteWholeFile(played, text)) {
    failed.err = "cannot write " + played.string() + "\n";
    return failed;
  }
  // With a saved key the run can stop as soon as that key is 1, before the script's own end; a key
  // "k" gives "store:k == 1".
  return Play(played, level.seconds, level.done.empty() ? std::string() : "store:" + level.done + " == 1");
}

PlayedRun WholeGame::TakeMap(const WholeGameLevel& from, const WholeGameLevel& to) const {
  const json button = to.map;
  // Names from the level list go through dump(), which quotes and escapes them, so a quote mark in
  // a name cannot break the line. The waits come to at most 10 + 1 + 0.5 + 20 + 1 = 32.5 seconds,
  // well under kMapTripSeconds, so a trip that uses up its time did not go as written.
  const std::string script = "{\"waitUntil\": " + json("scene == " + from.scene).dump() + ", \"timeout\": 10}\n" +
                             "{\"wait\": 1}\n"
                             "{\"call\": \"#mapButton\", \"op\": \"Click\", \"component\": \"Button\"}\n"
                             "{\"wait\": 0.5}\n"
                             "{\"call\": " + button.dump() + ", \"op\": \"Click\", \"component\": \"Button\"}\n" +
                             "{\"waitUntil\": " + json("scene == " + to.scene).dump() + ", \"timeout\": 20}\n" +
                             "{\"log\": \"arrived\"}\n"
                             "{\"wait\": 1}\n"
                             "{\"end\": true}\n";
  const fs::path file = work_ / ("to-" + to.scene + ".jsonl");
  if (!WriteWholeFile(file, script)) {
    PlayedRun failed;
    failed.report.exitCode = CommandLine::kFailed;
    failed.err = "cannot write " + file.string() + "\n";
    return failed;
  }
  return Play(file, kMapTripSeconds);
}

std::string WholeGame::Failure(const WholeGameLevel& level, const PlayedRun& run) {
  // Time running out fails the run too (a step still waiting): say so first, it is the likelier news.
  if (run.report.seconds + kFrameTime / 2 >= level.seconds) {
    // Half a frame of slack absorbs rounding in the summed time: with a limit of 60, a run of
    // 59.99 s counts as timed out, while one that ended a full frame early, at 59.967 s, does not.
    std::ostringstream why;
    why << level.name << ": the scripted player " << level.script << " did not reach its end within "
        << level.seconds << " s";
    return why.str();
  }
  if (level.done.empty()) {
    if (run.report.exitCode != CommandLine::kOk)
      return level.name + ": the run failed (exit code " + std::to_string(run.report.exitCode) + ")";
    return "";
  }
  // With a saved key the key alone decides. A bad exit code is added to this message, but if the
  // key is 1 it is left to Warning.
  if (StoredInt(run.report.dump, level.done) != 1)
    return level.name + ": its script ended, but the saved key \"" + level.done + "\" its last zone sets is not 1" +
           (run.report.exitCode != CommandLine::kOk ? " (the run failed, exit code " + std::to_string(run.report.exitCode) + ")" : "");
  return "";
}

// Failure is asked first so that a run is not reported twice. What remains are levels with a
// `done` key that is set and an exit code that is not kOk, since without a key that code is
// already a failure.
std::string WholeGame::Warning(const WholeGameLevel& level, const PlayedRun& run) {
  if (!Failure(level, run).empty() || run.report.exitCode == CommandLine::kOk) return "";
  return level.name + ": its last zone opened, but a later step of " + level.script + " failed (exit code " +
         std::to_string(run.report.exitCode) + ")";
}

// Arriving takes both a clean exit and an end before the time limit, with the same half frame of
// slack as in Failure.
std::string WholeGame::TripFailure(const WholeGameLevel& to, const PlayedRun& run) {
  if (run.report.exitCode == CommandLine::kOk && run.report.seconds + kFrameTime / 2 < kMapTripSeconds) return "";
  return "the map trip to " + to.name + " (" + to.map + ") did not arrive in " + to.scene + " (exit code " +
         std::to_string(run.report.exitCode) + ")";
}

}  // namespace app
