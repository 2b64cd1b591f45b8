#pragma once
// ContentResult: what a content loader hands back, either the loaded value or one message
// that names the source, the place inside it and what was wrong. Loaders never throw past
// their public entry point, so a bad file is a message, not a crash.

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class ContentResult {
 public:
  static ContentResult Success(T value) {
    ContentResult r;
    r.value_.emplace(std::move(value));
    return r;
  }
  static ContentResult Failure(std::string message) {
    ContentResult r;
    r.error_ = std::move(message);
    return r;
  }

  [[nodiscard]] bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  // Only valid when IsOk().
  [[nodiscard]] const T& Value() const& { return *value_; }
  [[nodiscard]] T&& TakeValue() && { return std::move(*value_); }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  ContentResult() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
