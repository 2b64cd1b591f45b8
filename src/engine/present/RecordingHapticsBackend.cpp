/*
 * Counts how often one preset occurs in the list of plays since the last Clear.
 */
#include "engine/present/RecordingHapticsBackend.h"

#include <algorithm>

namespace engine {

int RecordingHapticsBackend::Count(HapticPreset preset) const {
  return static_cast<int>(std::count(played_.begin(), played_.end(), preset));
}

}  // namespace engine
