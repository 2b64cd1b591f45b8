#pragma once
// SocialSdk: stand-in for the social network SDK that the start-up component initialises.
// Nothing in the game posts or reads anything, so it only records the initialisation and
// the activations.

namespace engine {

class SocialSdk {
 public:
  void Initialize() { ++initializeCalls_; }
  // Tells an initialised SDK that the app came to the foreground.
  void ActivateApp() { ++activateAppCalls_; }
  [[nodiscard]] bool IsInitialized() const { return initializeCalls_ > 0; }
  [[nodiscard]] int InitializeCalls() const { return initializeCalls_; }
  [[nodiscard]] int ActivateAppCalls() const { return activateAppCalls_; }

 private:
  int initializeCalls_ = 0;
  int activateAppCalls_ = 0;
};

}  // namespace engine
