#pragma once
// Where haptic patterns end up: the device's vibration service on a phone, nothing on a
// desktop, a recorder in tests. Haptics decides whether to play; a back end only plays.

namespace engine {

enum class HapticPreset {
  LightSelection,  // every single hand-over: an item lands, a coin, a completed push
  Success,         // bigger moments: an upgrade bought, an order completed
};

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
