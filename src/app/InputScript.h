// A headless run's input script: JSON lines, each one timed command.
//   {"t": 1.5, "joystick": [x, y]}                 hold the stick (x right, y up, each in [-1, 1])
//   {"t": 2, "call": "Path/To/Object", "op": "Op"}  call a registered operation ("#id" works too;
//   {"t": 2, "tag": "Player", "op": "Op"}           "component": "Type" picks the component)
//   {"t": 3, "walkTo": "Path/Or/#id", "within": 0.5} steer the Player-tagged object there
//   {"t": 4, "dump": "file.json"}                   write the state dump
// Blank lines are skipped. Every bad line is reported as "line N: what is wrong".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace app {

struct ScriptCommand {
  enum class Kind { Joystick, Call, WalkTo, Dump };
  int line = 0;
  double t = 0.0;
  Kind kind = Kind::Joystick;
  engine::Vec2 joystick{0.0f};
  std::string target;     // Call (path or #id), WalkTo
  std::string tag;        // Call by tag
  std::string op;         // Call
  std::string component;  // Call: the component type, optional
  float within = 0.5f;    // WalkTo
  std::string file;       // Dump
};

class InputScript {
 public:
  // Commands in time order (lines with the same time keep their order).
  [[nodiscard]] static InputScript Parse(std::string_view text, std::vector<std::string>& errors);
  [[nodiscard]] static InputScript Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace app
