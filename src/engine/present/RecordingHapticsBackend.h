#pragma once
// A haptics back end for tests and the headless runner: it only lists what played, in order.

#include <vector>

#include "engine/present/Haptics.h"

namespace engine {

class RecordingHapticsBackend final : public HapticsBackend {
 public:
  void Play(HapticPreset preset) override { played_.push_back(preset); }
  [[nodiscard]] const std::vector<HapticPreset>& Played() const { return played_; }
  [[nodiscard]] int Count(HapticPreset preset) const;
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticPreset> played_;
};

}  // namespace engine
