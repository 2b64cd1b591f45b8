#pragma once
// SocialSdk: stand-in for the social network SDK that the start-up component initialises.
// Nothing in the game posts or reads anything, so it only records the initialisation.

namespace engine {

class SocialSdk {
 public:
  void Initialize() { ++initializeCalls_; }
  [[nodiscard]] bool IsInitialized() const { return initializeCalls_ > 0; }
  [[nodiscard]] int InitializeCalls() const { return initializeCalls_; }

 private:
  int initializeCalls_ = 0;
};

}  // namespace engine
