#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/UntilCondition.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/StateDump.h"
#include "engine/system/LocalClock.h"
#include "engine/present/DeviceService.h"

namespace app {

namespace {

using engine::Engine;
using engine::GameObject;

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

int SceneIndex(Engine& engine, const std::string& scene) {
  if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos && scene.size() < 9)
    return std::stoi(scene);
  return engine.scenes().IndexOf(scene);
}

// The stick steered toward a target until the player is within reach.
class Walker {
 public:
  void Start(const ScriptCommand& command) { command_ = command; }
  void Stop() { command_.reset(); }

  // Sets the stick for this frame; false (with a message) when the walk cannot go on.
  bool Steer(Engine& engine, engine::Vec2& stick, std::string& why) {
    if (!command_) return true;
    GameObject* player = engine.FindWithTag("Player");
    GameObject* target = engine.GetService<engine::ContentIds>().FindTarget(command_->target);
    if (player == nullptr || target == nullptr) {
      why = "script line " + std::to_string(command_->line) + ": walkTo needs " +
            (player == nullptr ? std::string("an active object tagged Player")
                               : "an object at \"" + command_->target + "\"");
      stick = engine::Vec2(0.0f);
      command_.reset();
      return false;
    }
    const engine::Vec3 d = target->transform().Position() - player->transform().Position();
    const engine::Vec2 flat(d.x, d.z);
    if (glm::length(flat) <= command_->within) {
      stick = engine::Vec2(0.0f);
      command_.reset();
      return true;
    }
    stick = glm::normalize(flat);
    return true;
  }

 private:
  std::optional<ScriptCommand> command_;
};

// The deflection goes to the device layer's stick, which every on-screen stick object reads.
void ApplyStick(Engine& engine, engine::Vec2 stick) {
  auto& device = engine.GetService<engine::JoystickService>();
  const bool held = glm::length(stick) > 0.0f;
  if (held) {
    device.SetDeflection(stick.x, stick.y);
  } else {
    device.Release();
  }
}

bool CallOperation(Engine& engine, const ScriptCommand& c, std::string& why) {
  const std::string where = "script line " + std::to_string(c.line) + ": ";
  GameObject* object = c.tag.empty() ? engine.GetService<engine::ContentIds>().FindTarget(c.target)
                                     : engine.FindWithTag(c.tag);
  if (object == nullptr) {
    why = where + "no object " + (c.tag.empty() ? "at \"" + c.target + "\"" : "tagged \"" + c.tag + "\"");
    return false;
  }
  for (const auto& component : object->Components()) {
    if (!c.component.empty() && component->TypeName() != c.component) continue;
    if (engine.types().Call(*component, c.op)) return true;
  }
  why = where + "\"" + object->name + "\" has no " + (c.component.empty() ? "component" : c.component) +
        " with the operation \"" + c.op + "\"";
  return false;
}

}  // namespace

HeadlessRunner::Report HeadlessRunner::Run(const RunOptions& options, const TypeSetup& setup, std::ostream& out,
                                           std::ostream& err) {
  Report report;
  report.exitCode = CommandLine::kFailed;

  InputScript script;
  if (!options.script.empty()) {
    std::vector<std::string> problems;
    script = InputScript::Load(options.script, problems);
    for (const std::string& p : problems) err << p << "\n";
    if (!problems.empty()) return report;
  }
  std::optional<UntilCondition> until;
  if (!options.until.empty()) {
    std::string why;
    until = UntilCondition::Parse(options.until, why);
    if (!until) {
      err << why << "\n";
      report.exitCode = CommandLine::kUsage;
      return report;
    }
  }

  Engine engine;
  if (setup) setup(engine);
  engine.random().Seed(options.seed);
  // The calendar follows simulated time from a fixed moment, in UTC, on every machine.
  engine.clock().SetZoneOffset(0);
  engine.clock().SetFixedNow(options.now);
  auto opened = engine::SaveStore::Open(options.save);
  if (!opened.message.empty()) err << opened.message << "\n";
  engine.SetStore(std::move(opened.store));

  const auto loaded = engine::ContentLoader::LoadFolder(engine, options.content);
  if (!loaded.errors.Empty()) {
    err << loaded.errors.ToString() << "\n";
    return report;
  }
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

  bool failed = false;
  auto problem = [&](const std::string& message) {
    err << message << "\n";
    failed = true;
  };
  engine::Vec2 stick(0.0f);
  Walker walker;
  const auto& commands = script.Commands();
  std::size_t next = 0;
  const auto frames = static_cast<long long>(std::ceil(options.seconds / options.frameTime - 1e-9));
  for (long long frame = 0; frame < frames; ++frame) {
    // Whole frames only: the clock is the frame count, never an accumulated sum.
    const double now = static_cast<double>(frame) * options.frameTime;
    while (next < commands.size() && commands[next].t <= now + 1e-9) {
      const ScriptCommand& c = commands[next++];
      std::string why;
      switch (c.kind) {
        case ScriptCommand::Kind::Joystick:
          walker.Stop();
          stick = c.joystick;
          break;
        case ScriptCommand::Kind::Call:
          if (!CallOperation(engine, c, why)) problem(why);
          break;
        case ScriptCommand::Kind::WalkTo:
          walker.Start(c);
          break;
        case ScriptCommand::Kind::Dump:
          if (!WriteJson(c.file, engine::StateDump::Capture(engine), err)) failed = true;
          break;
      }
    }
    std::string why;
    if (!walker.Steer(engine, stick, why)) problem(why);
    ApplyStick(engine, stick);
    engine.RunFrame(options.frameTime);
    ++report.frames;
    engine.clock().SetFixedNow(options.now + static_cast<engine::LocalClock::Micros>(std::llround(
                                                 static_cast<double>(report.frames) * options.frameTime * 1e6)));
    if (until) {
      why.clear();
      const bool met = until->Evaluate(engine, why);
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
  for (; next < commands.size(); ++next) {
    err << "note: script line " << commands[next].line << " (t = " << commands[next].t
        << ") comes after the run ended\n";
  }
  report.seconds = static_cast<double>(report.frames) * options.frameTime;
  report.dump = engine::StateDump::Capture(engine);
  if (!options.dump.empty() && !WriteJson(options.dump, report.dump, err)) failed = true;
  const std::string closeError = engine.store().Close();
  if (!closeError.empty()) problem("save file: " + closeError);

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
