/*
 * Turns a script of one JSON object per line into a flat list of commands, with repeats already
 * unrolled. Parse splits the text and offers each line first to ParseRepeat and then to ParseLine,
 * which fills one ScriptCommand. Errors are gathered with their line numbers and parsing goes on,
 * so one attempt lists the mistakes of the whole script. Load adds the file's name to them, and
 * LoadForRun also compares the dump targets with the save. Callers must look at the errors,
 * because a script is returned even when there are some.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/RunOptions.h"

namespace app {

namespace {

using Json = nlohmann::json;

// A missing key counts as success and leaves out untouched. Callers that need the key must check
// for an empty result themselves, as is done for "op".
bool ReadString(const Json& line, const char* key, std::string& out, std::string& why) {
  const auto it = line.find(key);
  if (it == line.end()) return true;
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    why = std::string("\"") + key + "\" expects a non-empty string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// A missing key keeps the default already in out. Zero, negative and non-finite values are
// refused, so a wait or timeout given in a script is above zero.
bool ReadSeconds(const Json& line, const char* key, double& out, std::string& why) {
  const auto it = line.find(key);
  if (it == line.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || !(it->get<double>() > 0.0)) {
    why = std::string("\"") + key + "\" expects seconds, a number above 0";
    return false;
  }
  out = it->get<double>();
  return true;
}

// The text must be empty on entry, since an empty text afterwards is how the missing key is
// recognised. The condition is replaced only after a successful parse.
bool ReadCondition(const Json& line, const char* key, std::string& text, UntilCondition& condition,
                   std::string& why) {
  if (!ReadString(line, key, text, why)) return false;
  if (text.empty()) return true;
  std::string problem;
  auto parsed = UntilCondition::Parse(text, problem);
  if (!parsed) {
    why = std::string("\"") + key + "\": " + problem;
    return false;
  }
  condition = std::move(*parsed);
  return true;
}

// The command keys, each alone on its line; "tag" names the object for a call.
constexpr const char* kCommands[] = {"joystick", "call",   "walkTo", "wait", "waitUntil", "expect",
                                     "log",      "dump",   "end",    "app",  "clock"};

// One line into a command; false with `why` when the line is wrong.
bool ParseLine(const Json& j, ScriptCommand& c, std::string& why) {
  if (!j.is_object()) {
    why = "expected an object such as {\"t\": 1.5, \"joystick\": [1, 0]}";
    return false;
  }
  // The keys "repeat", "endRepeat" and "while" are left out because ParseRepeat sees each line
  // first. A "while" without its "repeat" therefore ends up here as an unknown key.
  static const char* const kKeys[] = {"t",       "joystick", "call", "tag",       "op",     "component",
                                      "arg",     "walkTo",   "within", "timeout", "wait",   "waitUntil",
                                      "expect",  "log",      "dump", "end",       "if",        "show",
                                      "app",     "clock"};
  for (const auto& [key, value] : j.items()) {
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
      why = "unknown key \"" + key + "\"";
      return false;
    }
  }
  if (const auto t = j.find("t"); t != j.end()) {
    if (!t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0.0) {
      why = "\"t\" expects the time in seconds from the start, a number >= 0";
      return false;
    }
    c.t = t->get<double>();
    // Tells a command given "t": 0 from one with no time at all.
    c.timed = true;
  }
  UntilCondition onlyIf;
  if (!ReadCondition(j, "if", c.ifText, onlyIf, why)) return false;
  // A list, because the "while" of each enclosing repeat is added to it later.
  if (!c.ifText.empty()) c.onlyIf.push_back(std::move(onlyIf));
  // A "tag" alone counts as a call, but beside "call" it adds nothing, so that pair passes with 1
  // and gets its more exact message below. A line with "wait" and "log" counts 2 and one with just
  // "t" counts 0; both are refused here.
  int actions = j.contains("tag") && !j.contains("call") ? 1 : 0;
  for (const char* key : kCommands) actions += static_cast<int>(j.contains(key));
  if (actions != 1) {
    why = "expected exactly one of \"joystick\", \"call\" (or \"tag\"), \"walkTo\", \"wait\", \"waitUntil\", "
          "\"expect\", \"log\", \"dump\", \"end\", \"app\", \"clock\"";
    return false;
  }
  // Refuses keys that are known but belong to another command: "within" beside "wait" passes the
  // first check and fails this one. "t" and "if" go with every command.
  auto only = [&](std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : j.items()) {
      if (key == "t" || key == "if") continue;
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        why = "\"" + key + "\" does not belong with this command";
        return false;
      }
    }
    return true;
  };
  if (const auto js = j.find("joystick"); js != j.end()) {
    c.kind = ScriptCommand::Kind::Joystick;
    // The tests run in this order because the elements may be indexed only once the value is known
    // to be an array of two.
    if (!js->is_array() || js->size() != 2 || !(*js)[0].is_number() || !(*js)[1].is_number() ||
        std::abs((*js)[0].get<double>()) > 1.0 || std::abs((*js)[1].get<double>()) > 1.0) {
      why = "\"joystick\" expects [x, y] with each in [-1, 1]";
      return false;
    }
    c.joystick = {(*js)[0].get<float>(), (*js)[1].get<float>()};
    return only({"joystick"});
  }
  if (j.contains("call") || j.contains("tag")) {
    c.kind = ScriptCommand::Kind::Call;
    if (j.contains("call") && j.contains("tag")) {
      why = "name the object by \"call\" (a path or #id) or by \"tag\", not both";
      return false;
    }
    if (!ReadString(j, "call", c.target, why) || !ReadString(j, "tag", c.tag, why) ||
        !ReadString(j, "op", c.op, why) || !ReadString(j, "component", c.component, why))
      return false;
    if (c.op.empty()) {
      why = "\"op\" expects the name of the operation to call";
      return false;
    }
    if (const auto arg = j.find("arg"); arg != j.end()) {
      if (!arg->is_number() && !arg->is_boolean() && !arg->is_string()) {
        why = "\"arg\" expects a number, true/false or a text";
        return false;
      }
      c.arg = *arg;
    }
    return only({"call", "tag", "op", "component", "arg"});
  }
  if (j.contains("walkTo")) {
    c.kind = ScriptCommand::Kind::WalkTo;
    // An array is a spot; any other value goes to ReadString, which accepts an object's name and
    // refuses the rest.
    if (const Json& to = j["walkTo"]; to.is_array()) {
      // A spot on the ground, [x, z]: where a scripted approach starts.
      if (to.size() != 2 || !to[0].is_number() || !to[1].is_number() || !std::isfinite(to[0].get<double>()) ||
          !std::isfinite(to[1].get<double>())) {
        why = "\"walkTo\" expects an object (a path or #id) or a spot [x, z]";
        return false;
      }
      c.point = engine::Vec2(to[0].get<float>(), to[1].get<float>());
    } else if (!ReadString(j, "walkTo", c.target, why)) {
      return false;
    }
    if (!ReadSeconds(j, "timeout", c.timeout, why)) return false;
    if (const auto w = j.find("within"); w != j.end()) {
      if (!w->is_number() || !(w->get<double>() > 0.0) || !std::isfinite(w->get<double>())) {
        why = "\"within\" expects a distance above 0";
        return false;
      }
      c.within = w->get<float>();
    }
    return only({"walkTo", "within", "timeout"});
  }
  if (j.contains("wait")) {
    c.kind = ScriptCommand::Kind::Wait;
    if (!ReadSeconds(j, "wait", c.seconds, why)) return false;
    return only({"wait"});
  }
  if (j.contains("waitUntil")) {
    c.kind = ScriptCommand::Kind::WaitUntil;
    if (!ReadCondition(j, "waitUntil", c.text, c.condition, why) || !ReadSeconds(j, "timeout", c.timeout, why)) return false;
    return only({"waitUntil", "timeout"});
  }
  if (j.contains("expect")) {
    c.kind = ScriptCommand::Kind::Expect;
    if (!ReadCondition(j, "expect", c.text, c.condition, why)) return false;
    return only({"expect"});
  }
  if (j.contains("log")) {
    c.kind = ScriptCommand::Kind::Log;
    if (!ReadString(j, "log", c.text, why) || !ReadCondition(j, "show", c.showText, c.show, why)) return false;
    return only({"log", "show"});
  }
  if (const auto end = j.find("end"); end != j.end()) {
    c.kind = ScriptCommand::Kind::End;
    if (!end->is_boolean() || !end->get<bool>()) {
      why = "\"end\" expects true";
      return false;
    }
    return only({"end"});
  }
  if (const auto app = j.find("app"); app != j.end()) {
    c.kind = ScriptCommand::Kind::App;
    for (const engine::AppEvent e : {engine::AppEvent::Quit, engine::AppEvent::Background, engine::AppEvent::Foreground}) {
      // The type is tested first because get_ref throws on a value that is not a string, and Parse
      // would then report the line as invalid JSON.
      if (app->is_string() && app->get_ref<const std::string&>() == engine::AppEventName(e)) {
        c.app = e;
        return only({"app"});
      }
    }
    why = "\"app\" expects \"quit\", \"background\" or \"foreground\"";
    return false;
  }
  if (const auto clock = j.find("clock"); clock != j.end()) {
    c.kind = ScriptCommand::Kind::Clock;
    // A century either way is far beyond any absence worth testing and keeps the moment valid.
    constexpr double kCentury = 100.0 * 365.25 * 24 * 3600;
    if (!clock->is_number() || !std::isfinite(clock->get<double>()) || std::abs(clock->get<double>()) > kCentury) {
      why = "\"clock\" expects the seconds to move the calendar by (negative sets it back), within a century";
      return false;
    }
    c.clockSeconds = clock->get<double>();
    return only({"clock"});
  }
  // With exactly one command on the line and the others handled above, only "dump" is left. A key
  // added to kCommands needs its own branch before this point.
  c.kind = ScriptCommand::Kind::Dump;
  if (!ReadString(j, "dump", c.file, why)) return false;
  return only({"dump"});
}

// A "repeat" or "endRepeat" line: true when `j` is one (`why` set when it is wrong), with the
// count for a repeat (and its "while", when it has one) and 0 for its end.
bool ParseRepeat(const Json& j, int& count, std::optional<UntilCondition>& whileHolds, std::string& why) {
  if (!j.is_object() || (!j.contains("repeat") && !j.contains("endRepeat"))) return false;
  // A "while" allows for a second key; otherwise the line may have just one. So "repeat" with "t"
  // has two keys where one is allowed, and is refused.
  const std::size_t keys = j.contains("repeat") && j.contains("while") ? 2 : 1;
  if (j.size() != keys) {
    why = "\"repeat\" (with its \"while\") and \"endRepeat\" stand alone on their line";
    return true;
  }
  if (keys == 2) {
    std::string text;
    UntilCondition condition;
    if (!ReadCondition(j, "while", text, condition, why)) return true;
    whileHolds = std::move(condition);
  }
  if (const auto r = j.find("repeat"); r != j.end()) {
    // The lower bound of 1 also leaves a count of 0 free to mean "endRepeat".
    if (!r->is_number_integer() || r->get<long long>() < 1 || r->get<long long>() > 100000) {
      why = "\"repeat\" expects how many times, a whole number from 1 to 100000";
      return true;
    }
    count = r->get<int>();
    return true;
  }
  if (!j["endRepeat"].is_boolean() || !j["endRepeat"].get<bool>()) why = "\"endRepeat\" expects true";
  count = 0;
  return true;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
  InputScript script;
  struct Open {
    int line;
    int count;
    std::size_t from;  // the first command inside
    std::optional<UntilCondition> whileHolds;
  };
  std::vector<Open> repeats;
  bool tooLong = false;
  int number = 0;
  std::size_t start = 0;
  // The position may equal the size, so an empty text or an empty last line is still visited once.
  // Blank lines are counted too, which keeps the numbers in messages equal to those in the file.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    ScriptCommand command;
    command.line = number;
    std::string why;
    try {
      const Json j = Json::parse(line.begin(), line.end());
      int count = 0;
      std::optional<UntilCondition> whileHolds;
      if (ParseRepeat(j, count, whileHolds, why)) {
        if (!why.empty()) {
          errors.push_back("line " + std::to_string(number) + ": " + why);
        } else if (count > 0) {
          // Remembers where the body begins; its commands are appended to the list as usual until
          // the matching "endRepeat". The last entry is the innermost open repeat.
          repeats.push_back({number, count, script.commands_.size(), std::move(whileHolds)});
        } else if (repeats.empty()) {
          errors.push_back("line " + std::to_string(number) + ": \"endRepeat\" without a \"repeat\" before it");
        } else {
          const Open open = std::move(repeats.back());
          repeats.pop_back();
          auto& list = script.commands_;
          if (open.whileHolds) {
            // Added before the body is copied, so every round carries the condition. Commands
            // unrolled from an inner repeat are in the range too and gain the outer condition
            // after their own.
            for (std::size_t k = open.from; k < list.size(); ++k) list[k].onlyIf.push_back(*open.whileHolds);
          }
          const std::size_t body = list.size() - open.from;
          // Tests the final length before anything is copied: 10 commands before a body of 4
          // repeated 25 times make 4 * 25 + 10 = 110. Beyond the cap the body stays as a single
          // round and the error is added once, at the end.
          if (body * static_cast<std::size_t>(open.count) + open.from > kMaxCommands) {
            tooLong = true;
          } else {
            // A separate copy is needed because a vector must not insert a range of its own
            // elements into itself.
            const std::vector<ScriptCommand> round(list.begin() + static_cast<std::ptrdiff_t>(open.from), list.end());
            list.reserve(open.from + body * static_cast<std::size_t>(open.count));
            // Starts at 1 since the first round is already in the list: 2 commands repeated 3
            // times get two more copies and make 6.
            for (int k = 1; k < open.count; ++k) list.insert(list.end(), round.begin(), round.end());
          }
        }
      } else if (ParseLine(j, command, why)) {
        script.commands_.push_back(std::move(command));
      } else {
        errors.push_back("line " + std::to_string(number) + ": " + why);
      }
    } catch (const Json::exception& e) {
      errors.push_back("line " + std::to_string(number) + ": not valid JSON (" + e.what() + ")");
    }
    if (end == text.size()) break;
  }
  // Whatever is still open at the end never met its "endRepeat"; the line of the "repeat" is
  // reported.
  for (const Open& open : repeats) errors.push_back("line " + std::to_string(open.line) + ": \"repeat\" has no \"endRepeat\"");
  if (tooLong) errors.push_back("the repeats unroll to more than " + std::to_string(kMaxCommands) + " commands");
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot be opened");
    return {};
  }
  // Read one byte past the cap: enough to know the file is too long, never more.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Only bad() is tested, because a file shorter than the buffer normally ends the read with the
  // end and fail bits set.
  if (in.bad()) {
    errors.push_back(file.string() + ": cannot be read");
    return {};
  }
  if (text.size() > kMaxBytes) {
    errors.push_back(file.string() + ": longer than " + std::to_string(kMaxBytes) + " bytes, the most a script may have");
    return {};
  }
  // Collected apart from errors so that the file's name is put before these messages only, not
  // before those the caller already had.
  std::vector<std::string> lineErrors;
  InputScript script = Parse(text, lineErrors);
  for (std::string& e : lineErrors) errors.push_back(file.string() + " " + e);
  return script;
}

InputScript InputScript::LoadForRun(const std::filesystem::path& file, const std::filesystem::path& save,
                                    std::vector<std::string>& errors) {
  InputScript script = Load(file, errors);
  for (const ScriptCommand& c : script.Commands()) {
    // HeadlessRunner gives up on any error before it opens the save, so a clash found here stops
    // the run before either file is touched.
    if (c.kind == ScriptCommand::Kind::Dump && SameFile(c.file, save))
      errors.push_back(file.string() + " line " + std::to_string(c.line) + ": \"dump\" names the --save file " +
                       save.string() + "; writing the dump there would destroy the save");
  }
  return script;
}

}  // namespace app
