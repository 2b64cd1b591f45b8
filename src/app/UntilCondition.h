// The `--until` condition of a headless run, checked after every frame. Clauses joined by
// "&&"; each is an operand, alone (it exists / is true) or compared with a literal:
//   time >= 2.5                       scaled seconds since the run began
//   frame == 120
//   scene == Farm                     the active scene's name
//   store:coins >= 10                 a saved value; alone: the key exists
//   Player                            an object (path or #id) exists
//   Player:active == false            its active flag; also activeInHierarchy, tag, name
//   #gate:position.x > 4              world position (rotation likewise), .x .y .z or an index
//   Farm/Pen:Pen.eggCount >= 3        a registered field of a component, then .x/.0... inside it
//   #pen:ChickenField.Chickens.count   the size of a list field
//   #oven:Cooker.enabled == false      whether the component is switched on
// Literals: numbers, true/false, "quoted" or bare words (enum member names, tags).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace app {

class UntilCondition {
 public:
  // Nothing and a message when the text is not a condition.
  [[nodiscard]] static std::optional<UntilCondition> Parse(const std::string& text, std::string& why);

  // True when every clause holds. A clause naming a missing object is false (it may appear
  // later); one naming something the object does not have sets `why` and returns false.
  [[nodiscard]] bool Evaluate(engine::Engine& engine, std::string& why) const;

  // What each operand reads now, "money = 30, #gate:active = false", for failure messages.
  [[nodiscard]] std::string Describe(engine::Engine& engine) const;

 private:
  enum class Op { Truthy, Eq, Ne, Lt, Le, Gt, Ge };
  struct Clause {
    std::string operand;  // "time", "store:KEY", "Path:member"
    Op op = Op::Truthy;
    nlohmann::json literal;
  };
  // The operand's value; null when it names nothing (yet).
  [[nodiscard]] static nlohmann::json Value(const Clause& c, engine::Engine& engine, std::string& why);
  [[nodiscard]] static bool Compare(const nlohmann::json& value, Op op, const nlohmann::json& literal);

  std::vector<Clause> clauses_;
};

}  // namespace app
