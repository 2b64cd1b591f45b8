// A headless run's input script: JSON lines, one command each, run in file order. A command
// with "t" waits for that time (in seconds from the start); one without runs as soon as the
// command before it is done. Most commands are done at once; an untimed walkTo, a wait and a
// waitUntil hold the commands after them until they finish, so a script can play a level
// step by step without knowing how long each step takes.
//   {"t": 1.5, "joystick": [x, y]}                 hold the stick (x right, y up, each in [-1, 1])
//   {"call": "Path/To/Object", "op": "Op"}         call a registered operation ("#id" works too;
//   {"tag": "Player", "op": "Op", "arg": 5}        "component": "Type" picks the component;
//                                                  "arg" passes a number, flag or text)
//   {"walkTo": "Path/Or/#id", "within": 0.5}       steer the Player-tagged object there (along the
//                                                  navigation mesh when the level has one); done on
//                                                  arrival or when the target is gone; "timeout"
//                                                  seconds (default 120) fail the run
//   {"walkTo": [x, z], "within": 0.3}             the same to a spot on the ground
//   {"wait": 2.5}                                  let 2.5 simulated seconds pass
//   {"waitUntil": "EXPR", "timeout": 60}           until the condition holds (UntilCondition syntax)
//   {"expect": "EXPR"}                             the condition must hold now, or the run fails
//   {"log": "text"}                                print "t=12.34 text" to the run's output
//   {"log": "paid", "show": "#gm:Bank.coins"}      ... followed by "(#gm:Bank.coins = 30)"
//   {"dump": "file.json"}                          write the state dump
//   {"end": true}                                  end the run here (the rest of --seconds is skipped)
//   {"app": "background"}                          the app goes to the background ("foreground"
//                                                  brings it back, "quit" quits it; the game hears
//                                                  it as from the platform, and the run goes on)
//   {"clock": 7200}                                the calendar jumps 7200 s later (negative: set
//                                                  back), as if that much real time had passed
//   {"repeat": 20} ... {"endRepeat": true}        the lines between, 20 times over (nesting works);
//   {"repeat": 20, "while": "EXPR"}                with "while", each step inside runs only while
//                                                  EXPR holds, so the round ends once it does not
// Any command may carry "if": "EXPR": when it comes due it runs only if the condition holds
// then, and is skipped otherwise (a skipped wait or walk holds nothing). A player who does
// whatever is open next is a repeated round of such steps.
// A timed walkTo does not hold the script: a later stick command ends it. Blank lines are
// skipped. Every bad line is reported as "line N: what is wrong".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UntilCondition.h"
#include "engine/AppEvent.h"
#include "engine/Math.h"

namespace app {

struct ScriptCommand {
  enum class Kind { Joystick, Call, WalkTo, Wait, WaitUntil, Expect, Log, Dump, End, App, Clock };
  int line = 0;
  double t = 0.0;
  bool timed = false;     // "t" was given
  Kind kind = Kind::Joystick;
  engine::Vec2 joystick{0.0f};
  std::string target;     // Call (path or #id), WalkTo
  std::optional<engine::Vec2> point;  // WalkTo a spot on the ground (x, z) instead of an object
  std::string tag;        // Call by tag
  std::string op;         // Call
  std::string component;  // Call: the component type, optional
  nlohmann::json arg;     // Call: the operation's argument, null for none
  float within = 0.5f;    // WalkTo
  double seconds = 0.0;   // Wait
  double timeout = 120.0; // WalkTo, WaitUntil
  std::string text;       // WaitUntil, Expect: the condition as written; Log: the message
  UntilCondition condition;  // WaitUntil, Expect
  std::string showText;      // Log: "show", operands whose values follow the message
  UntilCondition show;
  std::string ifText;        // "if": the condition as written, empty for none
  // Run the command only when all of these hold: its own "if", then the "while" of each
  // repeat around it.
  std::vector<UntilCondition> onlyIf;
  std::string file;       // Dump
  engine::AppEvent app = engine::AppEvent::Quit;  // App
  double clockSeconds = 0.0;  // Clock

  // Whether the commands after this one wait for it to finish.
  [[nodiscard]] bool Holds() const {
    return kind == Kind::Wait || kind == Kind::WaitUntil || (kind == Kind::WalkTo && !timed);
  }
};

class InputScript {
 public:
  // Far longer than any scripted play; a longer file (or an endless stream) is refused.
  static constexpr std::uintmax_t kMaxBytes = 16u << 20;
  // The most commands a script may unroll to through its repeats.
  static constexpr std::size_t kMaxCommands = 1u << 20;

  // Commands in file order.
  [[nodiscard]] static InputScript Parse(std::string_view text, std::vector<std::string>& errors);
  [[nodiscard]] static InputScript Load(const std::filesystem::path& file, std::vector<std::string>& errors);
  // Load, for a run on `save`: a "dump" line naming the save file is refused too, as writing
  // the dump there would destroy the save.
  [[nodiscard]] static InputScript LoadForRun(const std::filesystem::path& file, const std::filesystem::path& save,
                                              std::vector<std::string>& errors);

  [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace app
