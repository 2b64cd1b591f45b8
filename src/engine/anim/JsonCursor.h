#pragma once
// JsonCursor: a read-only position inside a parsed JSON document that remembers its JSON
// pointer path ("/states/2/length"), so every complaint about content names the exact place.
// Readers walk content with Field/Items and typed getters; anything unexpected throws
// ContentError, which the loader's public entry point turns into a ContentResult message.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Thrown only between a loader's internals and its entry point; the message already
// carries the JSON path.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonCursor {
 public:
  JsonCursor(const nlohmann::json& value, std::string path);

  [[nodiscard]] const nlohmann::json& Value() const { return *value_; }
  // JSON pointer of this position; the document root reads as "/".
  [[nodiscard]] std::string Path() const { return path_.empty() ? "/" : path_; }

  [[nodiscard]] bool Has(std::string_view key) const;
  [[nodiscard]] JsonCursor Field(std::string_view key) const;
  [[nodiscard]] std::optional<JsonCursor> OptionalField(std::string_view key) const;
  // Elements of this array.
  [[nodiscard]] std::vector<JsonCursor> Items() const;
  // Elements of the array under key; an absent key is an empty list.
  [[nodiscard]] std::vector<JsonCursor> ItemsOf(std::string_view key) const;

  // Requires an object whose keys are all in allowed; catches misspelt field names.
  void ExpectObject(std::initializer_list<std::string_view> allowed) const;

  [[nodiscard]] std::string String() const;
  [[nodiscard]] std::string NonEmptyString() const;
  [[nodiscard]] bool Bool() const;
  [[nodiscard]] double Number() const;  // finite
  [[nodiscard]] int Integer() const;

  // Typed getters for an optional key with a fallback.
  [[nodiscard]] std::string StringOr(std::string_view key, std::string fallback) const;
  [[nodiscard]] bool BoolOr(std::string_view key, bool fallback) const;
  [[nodiscard]] double NumberOr(std::string_view key, double fallback) const;

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  [[nodiscard]] std::string Found() const;

  const nlohmann::json* value_;
  std::string path_;
};

// Parses text; a syntax error becomes a ContentError naming the line and column.
[[nodiscard]] nlohmann::json ParseContentJson(std::string_view text);

}  // namespace engine
