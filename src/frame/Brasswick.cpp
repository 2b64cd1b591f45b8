#include "frame/Brasswick.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"

namespace game {

Brasswick* Brasswick::_instance = nullptr;

Brasswick::~Brasswick() { ReleaseInstance(); }

void Brasswick::ReleaseInstance() {
  if (_instance == this) _instance = nullptr;
}

Brasswick* Brasswick::CreateAtStartUp(engine::Engine& engine) {
  const engine::GameObject* source = engine.FindTemplate(kTemplateName);
  if (source == nullptr) return nullptr;
  engine::GameObject& copy = engine.Instantiate(*source);
  return copy.GetComponent<Brasswick>();
}

void Brasswick::Log(std::string_view line) { std::clog << line << '\n'; }

void Brasswick::OnCreate() {
  if (_instance != nullptr && _instance != this) {
    Log(kAlreadyExists);
    engine().Destroy(gameObject());
    return;
  }
  _instance = this;
  engine().MakePersistent(gameObject());
}

void Brasswick::OnStart() {
  if (_instance != this) return;  // a copy on its way out starts nothing
  engine().GetService<engine::AdMediationService>().Initialize(appKey, [] { Log(kAdsReady); });
  if (!initSocialSdk) return;
  auto& social = engine().GetService<engine::SocialSdkService>();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    social.Initialize();
  }
}

void Brasswick::OnDestroy() { ReleaseInstance(); }

}  // namespace game
