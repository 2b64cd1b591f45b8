/*
 * Walks a parsed JSON document, extending the path at each step, and throws a ContentError
 * carrying that path as soon as content has the wrong shape. Field and Items create the child
 * cursors; the typed getters check the JSON type before converting, and the fallback getters go
 * through OptionalField first. Cursors point into the document and own none of it, so it must
 * outlive them.
 */
#include "engine/anim/JsonCursor.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Works one character at a time, so the tilde it writes is not escaped again: the key "a/b~c"
// becomes "a~1b~0c". Without this a slash in a key would read as one more level of the path.
std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

const char* TypeName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

}  // namespace

// The root takes an empty path because children append "/" and their key; starting from "/" would
// give "//clips".
JsonCursor::JsonCursor(const nlohmann::json& value, std::string path)
    : value_(&value), path_(std::move(path)) {}

// A key holding null counts as present, so the null goes on to the typed getter and fails there
// instead of taking the fallback. A value that is not an object has no keys here, so OptionalField
// gives nullopt for it without throwing.
bool JsonCursor::Has(std::string_view key) const {
  return value_->is_object() && value_->find(key) != value_->end();
}

JsonCursor JsonCursor::Field(std::string_view key) const {
  if (!value_->is_object()) {
    Fail("expected an object, found " + Found());
  }
  auto it = value_->find(key);
  if (it == value_->end()) {
    Fail("missing field \"" + std::string(key) + "\"");
  }
  return JsonCursor(*it, path_ + "/" + EscapePointerToken(key));
}

std::optional<JsonCursor> JsonCursor::OptionalField(std::string_view key) const {
  if (!Has(key)) {
    return std::nullopt;
  }
  return Field(key);
}

std::vector<JsonCursor> JsonCursor::Items() const {
  if (!value_->is_array()) {
    Fail("expected an array, found " + Found());
  }
  std::vector<JsonCursor> items;
  items.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) {
    items.emplace_back((*value_)[i], path_ + "/" + std::to_string(i));
  }
  return items;
}

std::vector<JsonCursor> JsonCursor::ItemsOf(std::string_view key) const {
  auto field = OptionalField(key);
  return field ? field->Items() : std::vector<JsonCursor>{};
}

// Looks only for unexpected keys; a missing one surfaces when Field asks for it.
void JsonCursor::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (!value_->is_object()) {
    Fail("expected an object, found " + Found());
  }
  for (const auto& [key, _] : value_->items()) {
    bool known = false;
    for (auto name : allowed) {
      known = known || name == key;
    }
    if (!known) {
      std::string list;
      for (auto name : allowed) {
        list += (list.empty() ? "" : ", ") + std::string(name);
      }
      Fail("unknown field \"" + key + "\" (expected one of: " + list + ")");
    }
  }
}

std::string JsonCursor::String() const {
  if (!value_->is_string()) {
    Fail("expected a string, found " + Found());
  }
  return value_->get<std::string>();
}

std::string JsonCursor::NonEmptyString() const {
  std::string s = String();
  if (s.empty()) {
    Fail("expected a non-empty string");
  }
  return s;
}

bool JsonCursor::Bool() const {
  if (!value_->is_boolean()) {
    Fail("expected true or false, found " + Found());
  }
  return value_->get<bool>();
}

double JsonCursor::Number() const {
  if (!value_->is_number()) {
    Fail("expected a number, found " + Found());
  }
  double d = value_->get<double>();
  if (!std::isfinite(d)) {
    Fail("expected a finite number");
  }
  return d;
}

int JsonCursor::Integer() const {
  double d = Number();
  // Tests the value, not how it is written, so 3.0 passes as 3 and 3.5 fails. The range test must
  // come before the cast, since converting an out-of-range double to int is undefined behaviour.
  if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    Fail("expected a whole number in the int range, found " + Found());
  }
  return static_cast<int>(d);
}

std::string JsonCursor::StringOr(std::string_view key, std::string fallback) const {
  auto f = OptionalField(key);
  return f ? f->String() : std::move(fallback);
}

bool JsonCursor::BoolOr(std::string_view key, bool fallback) const {
  auto f = OptionalField(key);
  return f ? f->Bool() : fallback;
}

double JsonCursor::NumberOr(std::string_view key, double fallback) const {
  auto f = OptionalField(key);
  return f ? f->Number() : fallback;
}

void JsonCursor::Fail(std::string_view what) const {
  throw ContentError(Path() + ": " + std::string(what));
}

// Scalars add their value, as in "a number 3.5"; text above 40 characters keeps its first 37 plus
// three dots. Null, objects and arrays give the type alone.
std::string JsonCursor::Found() const {
  std::string text = TypeName(*value_);
  if (value_->is_primitive() && !value_->is_null()) {
    std::string dumped = value_->dump();
    if (dumped.size() > 40) {
      dumped = dumped.substr(0, 37) + "...";
    }
    text += " " + dumped;
  }
  return text;
}

nlohmann::json ParseContentJson(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
    // the bracketed id means nothing to a content author.
    std::string message = e.what();
    auto close = message.find("] ");
    if (close != std::string::npos) {
      message = message.substr(close + 2);
    }
    // Rethrown as the type the cursor checks use, so a loader needs one catch for both.
    throw ContentError(message);
  }
}

}  // namespace engine
