/*
 * Plays clips from a private copy of a library set, fetched on first use and again when the set's
 * name changes. Playback calls go through Set, so a new name takes effect on the next one, while
 * enabling and disabling register with the AnimationService that drives Advance.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"

namespace engine {

LegacyClips& LegacyAnimation::Set() {
  if (!resolved_ || loaded_ != clips) {
    resolved_ = true;
    // Stored before the lookup, so an unknown name warns once instead of on each Advance. Clearing
    // set_ also ends playback from the old set.
    loaded_ = clips;
    set_ = LegacyClips{};
    if (!clips.empty()) {
      if (const LegacyClips* found = engine().GetService<AnimationService>().FindLegacyClips(clips)) {
        set_ = *found;  // each object plays its own copy
      } else {
        Warn("no legacy clip set named \"" + clips + "\"");
      }
    }
  }
  return set_;
}

bool LegacyAnimation::Play() {
  auto& set = Set();
  std::string name = defaultClip;
  if (name.empty() && !set.Clips().empty()) {
    name = set.Clips().front().name;
  }
  if (name.empty()) {
    Warn("no clip to play");
    return false;
  }
  return Play(name);
}

bool LegacyAnimation::Play(std::string_view clip) {
  if (!Set().Play(clip)) {
    Warn("no clip named \"" + std::string(clip) + "\" in \"" + clips + "\"");
    return false;
  }
  return true;
}

bool LegacyAnimation::Rewind(std::string_view clip) {
  if (!Set().Rewind(clip)) {
    Warn("no clip named \"" + std::string(clip) + "\" in \"" + clips + "\"");
    return false;
  }
  return true;
}

void LegacyAnimation::Advance(float deltaTime, std::vector<AnimationEventHit>& fired) {
  Set().Update(deltaTime, fired);
}

void LegacyAnimation::OnEnable() {
  engine().GetService<AnimationService>().Track(*this);
  if (playAutomatically) {
    Play();
  }
}

// set_ is left as it is, so an unfinished clip keeps its position until the component is enabled
// again.
void LegacyAnimation::OnDisable() { engine().GetService<AnimationService>().Untrack(*this); }

void LegacyAnimation::Warn(const std::string& message) {
  engine().GetService<AnimationService>().Warn("LegacyAnimation on \"" + gameObject().name +
                                               "\": " + message);
}

}  // namespace engine
