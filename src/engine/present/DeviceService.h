#pragma once
// DeviceService: makes a plain device model (haptics, the joystick, the SDK stand-ins) an
// engine service, so every component reaches the same one:
//
//   engine().GetService<HapticsService>().PlayLightSelection();
//   float h = engine().GetService<JoystickService>().Horizontal();
//
// The models themselves stay plain classes, usable and testable without an engine.

#include "engine/Service.h"
#include "engine/present/AdMediation.h"
#include "engine/present/Haptics.h"
#include "engine/present/JoystickInput.h"
#include "engine/present/SocialSdk.h"

namespace engine {

template <class Device>
class DeviceService final : public Service, public Device {
 public:
  explicit DeviceService(Engine& engine) : Service(engine) {}
};

using HapticsService = DeviceService<Haptics>;
using JoystickService = DeviceService<JoystickInput>;
using AdMediationService = DeviceService<AdMediation>;
using SocialSdkService = DeviceService<SocialSdk>;

}  // namespace engine
