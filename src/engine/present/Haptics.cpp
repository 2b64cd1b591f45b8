/*
 * Names the presets and passes a play to the back end if haptics are on and one is set.
 */
#include "engine/present/Haptics.h"

namespace engine {

std::string_view ToString(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightSelection: return "LightSelection";
    case HapticPreset::Success: return "Success";
  }
  return "?";
}

bool Haptics::Play(HapticPreset preset) {
  if (!enabled_ || !backend_) {
    return false;
  }
  backend_->Play(preset);
  return true;
}

}  // namespace engine
