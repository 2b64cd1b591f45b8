/*
 * Turns the text of a condition into a list of clauses and tests them against the running engine.
 * Parse cuts the text at "&&", finds the comparison in a clause and converts its right side to
 * JSON once; Evaluate later reads an operand through Value and passes it to Compare, stopping at
 * the first clause that does not hold. Operands are read anew on every call, so nothing is
 * remembered between frames. A null value means "not there, perhaps later", while a message in
 * `why` means the operand names something its object does not have.
 */
#include "app/UntilCondition.h"

#include <charconv>

#include "engine/content/ContentIds.h"
#include "engine/content/StateDump.h"
#include "engine/store/SaveStore.h"

namespace app {

using Json = nlohmann::json;

namespace {

// Blank text gives an empty string, which Parse relies on to notice a missing clause or a missing
// side of a comparison.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The quotes are tested before the number, so "12" in quotes stays text while a bare 12 becomes a
// double. A number must use up the whole text: 12abc is kept as a word.
Json ParseLiteral(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  double number = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  if (ec == std::errc() && ptr == end) return number;
  return text;
}

// ".x", ".1" steps into arrays and objects of a field's value.
bool Step(Json& value, const std::string& part) {
  static const std::string kAxes = "xyzw";
  // A list's (or a table's) size, for counting the items in a stack or the chickens of a pen.
  if (part == "count" && (value.is_array() || value.is_object()) && !value.contains("count")) {
    // An object with a "count" key of its own does not come here; that key is read further down
    // like any other.
    value = value.size();
    return true;
  }
  if (value.is_array()) {
    std::size_t index = 0;
    // A letter stands for its place in kAxes, so on a list "y" and "1" both give index 1, and "w"
    // fails the size check below on a list of three.
    if (part.size() == 1 && kAxes.find(part[0]) != std::string::npos) {
      index = kAxes.find(part[0]);
    } else {
      const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec != std::errc() || ptr != part.data() + part.size()) return false;
    }
    if (index >= value.size()) return false;
    Json inner = value[index];
    value = std::move(inner);
    return true;
  }
  if (value.is_object() && value.contains(part)) {
    Json inner = value[part];
    value = std::move(inner);
    return true;
  }
  return false;
}

// Empty parts are kept: "a..b" gives "a", "" and "b". The result has at least one part even for
// empty text, so Value can read parts[0] without a check.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(by, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

// One bad clause refuses the whole text, and so does a leading, trailing or doubled "&&", since it
// leaves an empty clause. The cut at "&&" comes before quotes are looked at, so a quoted literal
// cannot contain it.
std::optional<UntilCondition> UntilCondition::Parse(const std::string& text, std::string& why) {
  UntilCondition condition;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find("&&", start);
    const std::string clauseText = Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (clauseText.empty()) {
      why = "--until: expected a condition such as \"time >= 2\" or \"Player:position.x > 3\", got \"" + text + "\"";
      return std::nullopt;
    }
    static const std::pair<const char*, Op> kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<=", Op::Le},
                                                     {">=", Op::Ge}, {"<", Op::Lt},   {">", Op::Gt}};
    Clause clause;
    std::size_t opAt = std::string::npos;
    std::size_t opLength = 0;
    // The leftmost operator wins, and on a tie the one listed first stays, because a later match
    // must be strictly further left. In "time >= 2" both ">=" and ">" are found at 5, so ">=" has
    // to stand before ">" in the table.
    for (const auto& [symbol, op] : kOps) {
      const std::size_t found = clauseText.find(symbol);
      if (found != std::string::npos && (opAt == std::string::npos || found < opAt)) {
        opAt = found;
        opLength = std::string_view(symbol).size();
        clause.op = op;
      }
    }
    if (opAt == std::string::npos) {
      clause.operand = clauseText;
    } else {
      clause.operand = Trim(clauseText.substr(0, opAt));
      const std::string literal = Trim(clauseText.substr(opAt + opLength));
      if (clause.operand.empty() || literal.empty()) {
        why = "--until: \"" + clauseText + "\" needs a value on both sides of the comparison";
        return std::nullopt;
      }
      clause.literal = ParseLiteral(literal);
      // Refused here rather than while running, where Compare would quietly give false for an
      // order test on text.
      if ((clause.op != Op::Eq && clause.op != Op::Ne) && !clause.literal.is_number()) {
        why = "--until: \"" + clauseText + "\" compares order with something that is not a number";
        return std::nullopt;
      }
    }
    condition.clauses_.push_back(std::move(clause));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return condition;
}

// The fixed words are tried first, then "store:", then objects, so an object called "time" is not
// reached by that bare name. A missing key or object gives null and leaves `why` alone.
Json UntilCondition::Value(const Clause& c, engine::Engine& engine, std::string& why) {
  const std::string& operand = c.operand;
  if (operand == "time") return engine.time().time;
  if (operand == "frame") return engine.time().frameCount;
  if (operand == "scene") return engine.scenes().ActiveSceneName();
  if (operand.rfind("store:", 0) == 0) {
    const std::string key = operand.substr(6);
    if (!engine.store().HasKey(key)) return nullptr;
    const Json saved = engine::StateDump::StoreValue(engine.store(), key);
    // StoreValue's result wraps the saved value in a container; its first entry is taken, whatever
    // key it stands under.
    return saved.begin().value();
  }
  const std::size_t colon = operand.find(':');
  const std::string target = operand.substr(0, colon);
  engine::GameObject* object = engine.GetService<engine::ContentIds>().FindTarget(target);
  if (object == nullptr || object->IsBeingDestroyed()) return nullptr;
  if (colon == std::string::npos) return true;
  const std::vector<std::string> parts = Split(operand.substr(colon + 1), '.');
  // Only the part asked for is written out: a script tests many clauses a frame, and a
  // whole object's picture (every field of every component) is dear.
  Json value;
  // `next` is the first part still to be stepped into. For "position.x" the member uses one part
  // and "x" is left; for "Pen.eggCount.0" component and field use two, so it becomes 2. A member
  // of the object wins over a component of the same name.
  std::size_t next = 1;
  Json member = engine::StateDump::Member(engine, *object, parts[0]);
  if (!member.is_null()) {
    value = std::move(member);
  } else {
    const engine::Component* component = nullptr;
    for (const auto& own : object->Components()) {
      if (own->TypeName() == parts[0]) {
        component = own.get();
        break;
      }
    }
    if (component == nullptr) {
      why = "--until: " + target + " has no member or component \"" + parts[0] + "\"";
      return nullptr;
    }
    std::optional<Json> field =
        parts.size() < 2 ? std::nullopt : engine::StateDump::Field(engine, *component, parts[1]);
    // A registered field called "enabled" comes first; the component's own switch answers when
    // there is no such field and nothing follows the word.
    if (!field && parts.size() == 2 && parts[1] == "enabled") return component->enabled();
    if (!field) {
      why = "--until: " + parts[0] + " of " + target + " has no field \"" + (parts.size() < 2 ? "" : parts[1]) + "\"";
      return nullptr;
    }
    value = std::move(*field);
    next = 2;
  }
  // An index past the end of a list fails here too and sets `why`, so it counts as a broken
  // condition and not as "not yet".
  for (std::size_t i = next; i < parts.size(); ++i) {
    if (!Step(value, parts[i])) {
      why = "--until: cannot take \"" + parts[i] + "\" of " + operand;
      return nullptr;
    }
  }
  return value;
}

bool UntilCondition::Compare(const Json& value, Op op, const Json& literal) {
  // A lone operand holds for any value that is not null, false or zero; empty text or an empty
  // list counts as true.
  if (op == Op::Truthy) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    return !value.is_null();
  }
  if (value.is_number() && literal.is_number()) {
    const double a = value.get<double>();
    const double b = literal.get<double>();
    switch (op) {
      case Op::Eq: return a == b;
      case Op::Ne: return a != b;
      case Op::Lt: return a < b;
      case Op::Le: return a <= b;
      case Op::Gt: return a > b;
      case Op::Ge: return a >= b;
      case Op::Truthy: break;
    }
    return false;
  }
  if (op == Op::Eq) return value == literal;
  // A missing value satisfies neither == nor !=, so "#gate:tag != Open" stays false until the gate
  // exists.
  if (op == Op::Ne) return !value.is_null() && value != literal;
  return false;
}

// `why` must be empty on entry, since any text in it is taken as a failure of the first clause. A
// wrong name in a later clause stays unnoticed until the clauses before it hold.
bool UntilCondition::Evaluate(engine::Engine& engine, std::string& why) const {
  for (const Clause& c : clauses_) {
    const Json value = Value(c, engine, why);
    if (!why.empty()) return false;
    if (!Compare(value, c.op, c.literal)) return false;
  }
  return true;
}

// Unlike Evaluate this goes through all clauses, and a message from Value is dropped: that operand
// reads "nothing".
std::string UntilCondition::Describe(engine::Engine& engine) const {
  std::string text;
  for (const Clause& c : clauses_) {
    std::string why;
    const Json value = Value(c, engine, why);
    if (!text.empty()) text += ", ";
    text += c.operand + " = " + (value.is_null() ? std::string("nothing") : value.dump());
  }
  return text;
}

}  // namespace app
