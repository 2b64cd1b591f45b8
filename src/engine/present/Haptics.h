#pragma once
// Haptics: the phone's vibration patterns as the game uses them, two presets and one global
// switch (the settings panel turns haptics off as a whole). Haptics forwards what plays to a
// back end: the device's on a phone, none on a desktop, a RecordingHapticsBackend in tests.

#include <memory>
#include <string_view>

#include "engine/present/HapticsBackend.h"

namespace engine {

[[nodiscard]] std::string_view ToString(HapticPreset preset);

class Haptics {
 public:
  Haptics() = default;
  explicit Haptics(std::unique_ptr<HapticsBackend> backend) : backend_(std::move(backend)) {}

  // Replaces the back end (null: haptics play nowhere).
  void SetBackend(std::unique_ptr<HapticsBackend> backend) { backend_ = std::move(backend); }

  // The global switch; while off nothing reaches the back end.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool IsEnabled() const { return enabled_; }

  // True when the pattern was handed to the back end.
  bool Play(HapticPreset preset);
  bool PlayLightSelection() { return Play(HapticPreset::LightSelection); }
  bool PlaySuccess() { return Play(HapticPreset::Success); }

 private:
  std::unique_ptr<HapticsBackend> backend_;
  bool enabled_ = true;
};

}  // namespace engine
