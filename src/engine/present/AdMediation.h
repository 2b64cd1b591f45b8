#pragma once
// AdMediation: stand-in for the advertising SDK. The start-up component initialises it; the
// game's rules never request an advertisement, so the stand-in only records the
// initialisation for tests and state dumps.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AdMediation {
 public:
  void Initialize(std::string_view appKey);
  // The real SDK reports back when it is ready; the stand-in is ready at once.
  void Initialize(std::string_view appKey, const std::function<void()>& onInitialized);
  [[nodiscard]] bool IsInitialized() const { return initializeCalls_ > 0; }
  [[nodiscard]] int InitializeCalls() const { return initializeCalls_; }
  [[nodiscard]] const std::string& AppKey() const { return appKey_; }

 private:
  std::string appKey_;
  int initializeCalls_ = 0;
};

}  // namespace engine
