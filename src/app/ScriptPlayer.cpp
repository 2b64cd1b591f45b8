/*
 * Plays a script's commands against the engine, frame by frame. BeforeFrame starts every command
 * that is due, stops at one that holds the rest, then steers a walk in progress and returns the
 * stick, which ApplyStick puts on the device. The position is kept in next_, the command being
 * waited for in current_ and the walk being steered in walk_; a timed walk sets only walk_, so the
 * script runs on beside it. Both pointers refer into commands_, so that list must not change
 * during play. Finish comes last and reports what was left over.
 */
#include "app/ScriptPlayer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/content/ContentIds.h"
#include "engine/content/StateDump.h"
#include "engine/nav/NavigationService.h"
#include "engine/present/DeviceService.h"

namespace app {

namespace {

using engine::Engine;
using engine::GameObject;

// Slack for times that rounding leaves just short: a 2.5 s wait that has lasted 2.4999999999 s
// counts as over.
constexpr double kTimeEpsilon = 1e-9;
// A path corner closer than this counts as reached: steer to the next one.
constexpr float kCornerReach = 0.3f;

std::string Where(const ScriptCommand& c) { return "script line " + std::to_string(c.line) + ": "; }

// What a walk heads for, as the script wrote it: "#desk" or [x, z].
std::string WalkGoal(const ScriptCommand& c) {
  if (!c.point) return "\"" + c.target + "\"";
  std::ostringstream spot;
  spot << "[" << c.point->x << ", " << c.point->y << "]";
  return spot.str();
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", s);
  return text;
}

bool WriteDump(Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::StateDump::Capture(engine).dump(2) << "\n";
  // Closing flushes the buffer, so a write that fails only then still shows in the stream state
  // tested next.
  out.close();
  return static_cast<bool>(out);
}

// A tag, when given, takes precedence over the path. The reason is filled in only on failure.
bool CallOperation(Engine& engine, const ScriptCommand& c, std::string& why) {
  GameObject* object = c.tag.empty() ? engine.GetService<engine::ContentIds>().FindTarget(c.target)
                                     : engine.FindWithTag(c.tag);
  if (object == nullptr) {
    why = "no object " + (c.tag.empty() ? "at \"" + c.target + "\"" : "tagged \"" + c.tag + "\"");
    return false;
  }
  if (engine.types().CallOnObject(*object, c.op, c.arg, c.component)) return true;
  why = "\"" + object->name + "\" has no " + (c.component.empty() ? "component" : c.component) +
        " with the operation \"" + c.op + "\"";
  return false;
}

// Where to head for next: along the level's navigation mesh when there is a path, else
// straight at the target.
engine::Vec3 NextWaypoint(Engine& engine, const engine::Vec3& from, const engine::Vec3& to) {
  engine::NavMesh& mesh = engine.GetService<engine::NavigationService>().Mesh();
  if (!mesh.IsBuilt()) return to;
  const engine::NavPath path = mesh.CalculatePath(from, to, engine::NavArea::AllAreas);
  if (path.status == engine::NavPathStatus::Invalid) return to;
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const engine::Vec3 d = path.corners[i] - from;
    // Distance is measured on the ground, ignoring height. With corners 0.2 and 3 away, the first
    // is passed over and the second returned. The last corner is replaced by the target itself, so
    // the walk ends at the real goal even where the path stops short of it.
    if (glm::length(engine::Vec2(d.x, d.z)) > kCornerReach) return i + 1 == path.corners.size() ? to : path.corners[i];
  }
  return to;
}

}  // namespace

ScriptPlayer::ScriptPlayer(const InputScript& script, std::ostream& out, std::ostream& err)
    : commands_(script.Commands()), out_(out), err_(err) {}

// Marks the run as failed but lets the script go on; Stop is for problems that end it.
void ScriptPlayer::Problem(const ScriptCommand& c, const std::string& what) {
  err_ << Where(c) << what << "\n";
  failed_ = true;
}

void ScriptPlayer::Stop(const ScriptCommand& c, const std::string& what) {
  Problem(c, what + "; the script stops here");
  ended_ = true;
}

engine::Vec2 ScriptPlayer::BeforeFrame(Engine& engine, double now) {
  while (!ended_) {
    if (current_ != nullptr) {
      if (!HeldDone(engine, now)) break;
      current_ = nullptr;
      if (ended_) break;  // the held step stopped the script
    }
    if (next_ >= commands_.size()) break;
    const ScriptCommand& c = commands_[next_];
    // Order in the file wins over time: a command for t = 2 placed after one for t = 5 runs at 5.
    if (c.timed && c.t > now + kTimeEpsilon) break;
    // Advanced before the conditions are tested, so a skipped command is not looked at again.
    ++next_;
    std::string why;
    bool holds = true;
    for (const UntilCondition& condition : c.onlyIf) {
      holds = condition.Evaluate(engine, why);
      if (!holds) break;
    }
    // A condition that is merely false leaves the reason empty; text here means it could not be
    // evaluated, which ends the script instead of skipping the command.
    if (!why.empty()) {
      Stop(c, why);
      break;
    }
    if (!holds) continue;
    Execute(engine, c, now);
  }
  // Steering follows the commands, so a walk started above already moves the stick in this frame.
  if (walk_ != nullptr && !Steer(engine)) {
    walk_ = nullptr;
    stick_ = engine::Vec2(0.0f);
    // A held walk that ended lets the script go on in this same frame.
    if (current_ != nullptr && current_->kind == ScriptCommand::Kind::WalkTo) {
      current_ = nullptr;
      // The recursion ends because each round has used up one held walk and next_ never goes back.
      return BeforeFrame(engine, now);
    }
  }
  return stick_;
}

void ScriptPlayer::Execute(Engine& engine, const ScriptCommand& c, double now) {
  using Kind = ScriptCommand::Kind;
  std::string why;
  switch (c.kind) {
    case Kind::Joystick:
      // Without this, Steer would overwrite the new stick later in the same frame.
      walk_ = nullptr;
      stick_ = c.joystick;
      break;
    case Kind::Call:
      if (!CallOperation(engine, c, why)) Problem(c, why);
      break;
    case Kind::WalkTo:
      // A missing player or target is an error only at the start; if either disappears later,
      // Steer just ends the walk.
      if (engine.FindWithTag("Player") == nullptr) {
        Problem(c, "walkTo needs an active object tagged Player");
        break;
      }
      if (!c.point && engine.GetService<engine::ContentIds>().FindTarget(c.target) == nullptr) {
        Problem(c, "walkTo needs an object at \"" + c.target + "\"");
        break;
      }
      walk_ = &c;
      break;
    case Kind::Expect:
      if (!c.condition.Evaluate(engine, why)) {
        // A plainly false expectation fails the run and the script continues; one that cannot be
        // evaluated stops it.
        if (why.empty()) {
          Problem(c, "expected " + c.text + " (" + c.condition.Describe(engine) + ")");
        } else {
          Stop(c, why);
        }
      }
      break;
    case Kind::Log: {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "t=%.2f ", now);
      // Flushed at once, so whoever watches the run sees the moment it was logged.
      out_ << stamp << c.text;
      if (!c.showText.empty()) out_ << " (" << c.show.Describe(engine) << ")";
      out_ << std::endl;
      break;
    }
    case Kind::Dump:
      if (!WriteDump(engine, c.file)) Problem(c, "cannot write " + c.file);
      break;
    case Kind::End:
      ended_ = true;
      break;
    case Kind::App:
      engine.SendAppEvent(c.app);
      break;
    case Kind::Clock: {
      // Seconds become microseconds: 7200 gives 7,200,000,000. A fixed clock is moved itself, any
      // other through its offset.
      const auto shift = static_cast<engine::LocalClock::Micros>(std::llround(c.clockSeconds * 1e6));
      clockShift_ += shift;
      engine::LocalClock& clock = engine.clock();
      if (const auto fixed = clock.FixedNow()) {
        clock.SetFixedNow(*fixed + shift);
      } else {
        clock.SetNowOffset(clock.NowOffset() + shift);
      }
      break;
    }
    case Kind::Wait:
    case Kind::WaitUntil:
      break;
  }
  // A walk refused above never became walk_, so it must not hold the script: nothing would be
  // steering it.
  if (c.Holds() && !(c.kind == Kind::WalkTo && walk_ != &c)) {
    current_ = &c;
    currentSince_ = now;
  }
}

// True means the script may move on, which includes giving up after a timeout. Needs current_ to
// be set.
bool ScriptPlayer::HeldDone(Engine& engine, double now) {
  const ScriptCommand& c = *current_;
  const double held = now - currentSince_;
  switch (c.kind) {
    case ScriptCommand::Kind::Wait:
      return held + kTimeEpsilon >= c.seconds;
    case ScriptCommand::Kind::WaitUntil: {
      std::string why;
      // Tested before the timeout, so a condition that comes true on the very frame of the limit
      // still counts.
      if (c.condition.Evaluate(engine, why)) return true;
      if (!why.empty()) {
        Stop(c, why);
        return true;
      }
      if (held + kTimeEpsilon >= c.timeout) {
        Problem(c, "waitUntil " + c.text + " did not hold within " + Seconds(c.timeout) + " (" + c.condition.Describe(engine) + ")");
        return true;
      }
      return false;
    }
    case ScriptCommand::Kind::WalkTo:
      if (walk_ != &c) return true;
      if (held + kTimeEpsilon >= c.timeout) {
        Problem(c, "walkTo " + WalkGoal(c) + " did not arrive within " + Seconds(c.timeout));
        walk_ = nullptr;
        stick_ = engine::Vec2(0.0f);
        return true;
      }
      return false;
    default:
      return true;
  }
}

// False means the walk is over; the caller then centres the stick. Needs walk_ to be set.
bool ScriptPlayer::Steer(Engine& engine) {
  GameObject* player = engine.FindWithTag("Player");
  if (player == nullptr) return false;
  const engine::Vec3 from = player->transform().Position();
  engine::Vec3 to(0.0f);
  if (walk_->point) {
    // The point's second number is the world's z, and the player's own height is used: [3, 7] at
    // height 2 becomes (3, 2, 7).
    to = engine::Vec3(walk_->point->x, from.y, walk_->point->y);
  } else {
    GameObject* target = engine.GetService<engine::ContentIds>().FindTarget(walk_->target);
    // A target that is gone (picked up, sold, destroyed) ends the walk.
    if (target == nullptr || target->IsBeingDestroyed()) return false;
    to = target->transform().Position();
  }
  const engine::Vec3 d = to - from;
  if (glm::length(engine::Vec2(d.x, d.z)) <= walk_->within) return false;
  const engine::Vec3 aim = NextWaypoint(engine, from, to) - from;
  const engine::Vec2 flat(aim.x, aim.z);
  // Normalizing a vector of almost no length would give a meaningless direction or NaN.
  if (glm::length(flat) < 1e-4f) return false;
  stick_ = glm::normalize(flat);
  return true;
}

void ScriptPlayer::ApplyStick(Engine& engine, engine::Vec2 stick) {
  auto& device = engine.GetService<engine::JoystickService>();
  if (glm::length(stick) > 0.0f) {
    device.SetDeflection(stick.x, stick.y);
  } else {
    device.Release();
  }
}

void ScriptPlayer::Finish() {
  // Only a command still held fails the run; those never started get a note each, so a repeated
  // line can appear several times.
  if (current_ != nullptr) Problem(*current_, "was still waiting when the run ended");
  for (std::size_t i = next_; i < commands_.size(); ++i) {
    err_ << "note: script line " << commands_[i].line;
    if (commands_[i].timed) err_ << " (t = " << commands_[i].t << ")";
    err_ << " comes after the run ended\n";
  }
}

}  // namespace app
