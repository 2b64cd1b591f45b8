#pragma once
// Brasswick: the start-up component that brings up the advertising SDK and, when asked, the
// social SDK. When the app loads, CreateAtStartUp copies the content's "Brasswick" template
// (when the content has one). The first copy claims the engine's registry entry and survives every scene
// load; any later one says so in the log and destroys itself. It shows no advertisement and
// calls nothing of the game.
//
// Its two log lines go to std::clog.

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace game {

class Brasswick : public engine::Component {
  HAYSTACK_COMPONENT(Brasswick)

 public:

  bool initSocialSdk = false;
  std::string appKey;

  static constexpr std::string_view kTemplateName = "Brasswick";
  static constexpr std::string_view kAlreadyExists = "Instance of Brasswick already exists!";
  static constexpr std::string_view kAdsReady = "Ad mediation SDK initialised";

  Brasswick() = default;
  Brasswick(const Brasswick&) = delete;
  Brasswick& operator=(const Brasswick&) = delete;

  template <class B>
  static void Reflect(B& b) {
    b.Field("initSocialSdk", &Brasswick::initSocialSdk);
    b.Field("appKey", &Brasswick::appKey);
  }

  // The start-up hook: copies the content's template, if any; returns the copy's component.
  static Brasswick* CreateAtStartUp(engine::Engine& engine);

  void OnCreate() override;
  void OnStart() override;

 private:
  static void Log(std::string_view line);
};

}  // namespace game
