#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using Json = nlohmann::json;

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

// One line into a command; false with `why` when the line is wrong.
bool ParseLine(const Json& j, ScriptCommand& c, std::string& why) {
  if (!j.is_object()) {
    why = "expected an object such as {\"t\": 1.5, \"joystick\": [1, 0]}";
    return false;
  }
  static const char* const kKeys[] = {"t", "joystick", "call", "tag", "op", "component", "walkTo", "within", "dump"};
  for (const auto& [key, value] : j.items()) {
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) == std::end(kKeys)) {
      why = "unknown key \"" + key + "\"";
      return false;
    }
  }
  const auto t = j.find("t");
  if (t == j.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0.0) {
    why = "\"t\" expects the time in seconds from the start, a number >= 0";
    return false;
  }
  c.t = t->get<double>();
  const int actions = static_cast<int>(j.contains("joystick")) + static_cast<int>(j.contains("call") || j.contains("tag")) +
                      static_cast<int>(j.contains("walkTo")) + static_cast<int>(j.contains("dump"));
  if (actions != 1) {
    why = "expected exactly one of \"joystick\", \"call\" (or \"tag\"), \"walkTo\", \"dump\"";
    return false;
  }
  auto only = [&](std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : j.items()) {
      if (key == "t") continue;
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; })) {
        why = "\"" + key + "\" does not belong with this command";
        return false;
      }
    }
    return true;
  };
  if (const auto js = j.find("joystick"); js != j.end()) {
    c.kind = ScriptCommand::Kind::Joystick;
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
    return only({"call", "tag", "op", "component"});
  }
  if (j.contains("walkTo")) {
    c.kind = ScriptCommand::Kind::WalkTo;
    if (!ReadString(j, "walkTo", c.target, why)) return false;
    if (const auto w = j.find("within"); w != j.end()) {
      if (!w->is_number() || !(w->get<double>() > 0.0) || !std::isfinite(w->get<double>())) {
        why = "\"within\" expects a distance above 0";
        return false;
      }
      c.within = w->get<float>();
    }
    return only({"walkTo", "within"});
  }
  c.kind = ScriptCommand::Kind::Dump;
  if (!ReadString(j, "dump", c.file, why)) return false;
  return only({"dump"});
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::vector<std::string>& errors) {
  InputScript script;
  int number = 0;
  std::size_t start = 0;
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
      if (ParseLine(j, command, why)) {
        script.commands_.push_back(std::move(command));
      } else {
        errors.push_back("line " + std::to_string(number) + ": " + why);
      }
    } catch (const Json::exception& e) {
      errors.push_back("line " + std::to_string(number) + ": not valid JSON (" + e.what() + ")");
    }
    if (end == text.size()) break;
  }
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.t < b.t; });
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot be opened");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> lineErrors;
  InputScript script = Parse(text.str(), lineErrors);
  for (std::string& e : lineErrors) errors.push_back(file.string() + " " + e);
  return script;
}

}  // namespace app
