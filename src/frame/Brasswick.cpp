/*
 * Start-up runs from CreateAtStartUp through OnCreate, where a registry claim settles which
 * instance stays, to OnStart, which asks the registry again before it starts the SDKs.
 */
#include "frame/Brasswick.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"

namespace game {

Brasswick* Brasswick::CreateAtStartUp(engine::Engine& engine) {
  const engine::GameObject* source = engine.FindTemplate(kTemplateName);
  if (source == nullptr) return nullptr;
  engine::GameObject& copy = engine.Instantiate(*source);
  return copy.GetComponent<Brasswick>();
}

void Brasswick::Log(std::string_view line) { std::clog << line << '\n'; }

void Brasswick::OnCreate() {
  if (!engine().registry().Claim<Brasswick>(*this)) {
    Log(kAlreadyExists);
    engine().Destroy(gameObject());
    return;
  }
  // Only the holder of the claim gets here, so a duplicate is never made persistent.
  engine().MakePersistent(gameObject());
}

void Brasswick::OnStart() {
  if (engine().registry().Get<Brasswick>() != this) return;  // a copy on its way out starts nothing
  engine().GetService<engine::AdMediationService>().Initialize(appKey, [] { Log(kAdsReady); });
  if (!initSocialSdk) return;
  auto& social = engine().GetService<engine::SocialSdkService>();
  // Exactly one call is made: activation if already initialised, otherwise initialisation.
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    social.Initialize();
  }
}

}  // namespace game
