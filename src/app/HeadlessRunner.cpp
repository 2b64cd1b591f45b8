/*
 * Runs one scene from options to exit code: it reads the script and the condition, builds and
 * loads an engine, steps the frames, then captures the state and closes the save. Mistakes found
 * before the frame loop return at once, without a dump. Once the loop has begun, a problem sets a
 * flag instead, so the dump is still taken and the save is still closed. The report collects
 * sounds and frame counts along the way.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignals.h"
#include "app/UntilCondition.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/StateDump.h"
#include "engine/system/LocalClock.h"
#include "engine/present/AudioService.h"
#include "engine/present/DeviceService.h"
#include "engine/present/RecordingAudioBackend.h"

namespace app {

namespace {

using engine::Engine;
using engine::GameObject;

// The stream is closed before it is tested, so a failure while flushing the last bytes is caught
// as well as one on opening.
bool WriteJson(const std::filesystem::path& file, const nlohmann::json& doc, std::ostream& err) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << doc.dump(2) << "\n";
  out.close();
  if (!out) {
    err << "cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

// Up to eight digits are read as a build index, which fits an int: "12" gives 12. Anything else, a
// longer number included, is looked up as a name.
int SceneIndex(Engine& engine, const std::string& scene) {
  if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos && scene.size() < 9)
    return std::stoi(scene);
  return engine.scenes().IndexOf(scene);
}

// Writes the engine messages reported since `seen` (and moves it on), each with its frame.
void PrintNewMessages(const engine::Diagnostics& diagnostics, std::uint64_t& seen, std::ostream& err) {
  const std::vector<const engine::Diagnostic*> fresh = diagnostics.Since(seen);
  // For example, with 10 seen, 25 reported and 12 still held, 25 - 10 - 12 = 3 messages were lost.
  if (const std::uint64_t missed = diagnostics.Reported() - seen - fresh.size(); missed > 0)
    err << missed << " engine messages were dropped before they could be printed\n";
  for (const engine::Diagnostic* d : fresh)
    err << "frame " << d->frame << ": " << engine::NameOf(d->category) << ": " << d->text << "\n";
  seen = diagnostics.Reported();
}

}  // namespace

HeadlessRunner::Report HeadlessRunner::Run(const RunOptions& options, const TypeSetup& setup, std::ostream& out,
                                           std::ostream& err) {
  Report report;
  // Early returns count as failures unless they set another code.
  report.exitCode = CommandLine::kFailed;
  // Before the save's writer thread starts, so it never takes a stop signal itself.
  StopSignals signals;

  InputScript script;
  if (!options.script.empty()) {
    std::vector<std::string> problems;
    script = InputScript::LoadForRun(options.script, options.save, problems);
    for (const std::string& p : problems) err << p << "\n";
    if (!problems.empty()) return report;
  }
  std::optional<UntilCondition> until;
  if (!options.until.empty()) {
    std::string why;
    until = UntilCondition::Parse(options.until, why);
    if (!until) {
      err << why << "\n";
      // The condition comes from the command line, so a mistake in it is a usage error, unlike one
      // in the script file.
      report.exitCode = CommandLine::kUsage;
      return report;
    }
  }

  Engine engine;
  if (setup) setup(engine);
  auto recorder = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before the move below, which empties the pointer but leaves the backend where it is.
  const engine::RecordingAudioBackend& heard = *recorder;  // the engine's audio owns it
  engine.GetService<engine::AudioService>().SetBackend(std::move(recorder));
  // The length of report.sounds serves as the cursor: with 3 recorded and 5 played, entries 3 and
  // 4 are new and get this time.
  const auto noteSounds = [&](double seconds) {
    for (std::size_t i = report.sounds.size(); i < heard.Plays().size(); ++i)
      report.sounds.push_back({seconds, heard.Plays()[i].clip});
  };
  engine.random().Seed(options.seed);
  // The calendar follows simulated time from a fixed moment, in UTC, on every machine.
  engine.clock().SetZoneOffset(0);
  engine.clock().SetFixedNow(options.now);
  // The store has to be in place before the scene loads, because components such as YoungField
  // read their saved values when they start.
  engine.SetStore(engine::SaveStore::Open(options.save).store);
  const auto reportNotices = [&] {
    for (const std::string& notice : engine.store().TakeNotices()) err << notice << "\n";
  };
  reportNotices();

  const auto loaded = engine::ContentLoader::LoadFolder(engine, options.content);
  if (!loaded.errors.Empty()) {
    err << loaded.errors.ToString() << "\n";
    return report;
  }
  engine.types().RunStartupHooks(engine);
  const int scene = SceneIndex(engine, options.scene);
  if (engine.scenes().Entry(scene) == nullptr) {
    err << "no scene \"" << options.scene << "\" in the build list (" << engine.scenes().SceneCount()
        << " scenes)\n";
    return report;
  }
  if (!engine.scenes().LoadSceneImmediately(scene)) {
    err << engine.scenes().LastError() << "\n";
    return report;
  }
  // Sounds started by loading the scene belong to time zero, before the first frame.
  noteSounds(0.0);

  std::uint64_t messagesSeen = 0;
  PrintNewMessages(engine.diagnostics(), messagesSeen, err);
  bool failed = false;
  auto problem = [&](const std::string& message) {
    err << message << "\n";
    failed = true;
  };
  ScriptPlayer player(script, out, err);
  const long long frames = options.Frames();
  int stoppedBy = 0;
  for (long long frame = 0; frame < frames; ++frame) {
    if ((stoppedBy = signals.Caught()) != 0) break;
    // Whole frames only: the clock is the frame count, never an accumulated sum.
    const double now = static_cast<double>(frame) * options.frameTime;
    const engine::Vec2 stick = player.BeforeFrame(engine, now);
    // Leaves before the frame runs, so report.frames counts only frames the engine has played.
    if (player.Ended()) break;
    ScriptPlayer::ApplyStick(engine, stick);
    engine.RunFrame(options.frameTime);
    ++report.frames;
    noteSounds(now);
    PrintNewMessages(engine.diagnostics(), messagesSeen, err);
    reportNotices();
    // A scene the game switched to (the game data opening the last level) may be broken
    // content: say what is wrong and stop there instead of playing an empty scene.
    if (const std::string& why = engine.scenes().LastError(); !why.empty()) {
      problem(why);
      break;
    }
    // The offset is worked out afresh from the frame count, so rounding does not build up: 50
    // frames of 0.02 s give 1,000,000 microseconds. Shifts made by the script are added on top.
    engine.clock().SetFixedNow(options.now + player.ClockShift() +
                               static_cast<engine::LocalClock::Micros>(
                                   std::llround(static_cast<double>(report.frames) * options.frameTime * 1e6)));
    if (until) {
      std::string why;
      const bool met = until->Evaluate(engine, why);
      // A text in why means the condition could not be evaluated, which ends the run as a failure;
      // merely being false lets it go on.
      if (!why.empty()) {
        problem(why);
        break;
      }
      if (met) {
        report.untilMet = true;
        break;
      }
    }
  }
  // Catches messages from the last BeforeFrame, since leaving the loop there skips the printing
  // inside it.
  PrintNewMessages(engine.diagnostics(), messagesSeen, err);
  player.Finish();
  if (player.Failed()) failed = true;
  report.seconds = static_cast<double>(report.frames) * options.frameTime;
  report.dump = engine::StateDump::Capture(engine);
  if (!options.dump.empty() && !WriteJson(options.dump, report.dump, err)) failed = true;
  // Closed before the exit code is chosen, so that a save that could not be completed makes the
  // run fail.
  const std::string closeError = engine.store().Close();
  if (!closeError.empty()) problem("save file: " + closeError);
  if (stoppedBy != 0) {
    // Stopped from outside: the save is closed like at any other end, the run did not finish.
    err << "stopped by signal " << stoppedBy << " (" << strsignal(stoppedBy) << ") after " << report.frames
        << " frames; the save was closed\n";
    // The signal's code takes the place of the ordinary result, even if a problem was noted
    // earlier.
    report.exitCode = StopSignals::ExitCode(stoppedBy);
    return report;
  }

  out << "ran " << report.frames << " frames (" << report.seconds << " s) of scene \""
      << engine.scenes().ActiveSceneName() << "\"";
  if (until) out << (report.untilMet ? "; --until held" : "; --until never held");
  out << "\n";
  // A condition that never held is a failed run: scripted checks rely on it.
  if (until && !report.untilMet) failed = true;
  report.exitCode = failed ? CommandLine::kFailed : CommandLine::kOk;
  return report;
}

}  // namespace app
