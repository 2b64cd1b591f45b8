#pragma once
// LegacyAnimation: named clips played one at a time on an object, without a controller (a
// chest opening, a floor pulsing, a button's pulse). Content names a clip set from the
// AnimationService's library; with playAutomatically the default clip starts whenever the
// component is enabled. Disabling the component freezes it; the AnimationService advances it
// once a frame and delivers its clip events like an Animator's.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/anim/LegacyClips.h"

namespace engine {

class LegacyAnimation final : public Component {
  HAYSTACK_COMPONENT(LegacyAnimation)

 public:
  std::string clips;        // library name of the clip set
  std::string defaultClip;  // empty: the set's first clip
  bool playAutomatically = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("clips", &LegacyAnimation::clips);
    b.Field("defaultClip", &LegacyAnimation::defaultClip);
    b.Field("playAutomatically", &LegacyAnimation::playAutomatically);
    b.Operation("Play", [](LegacyAnimation& a) { a.Play(); });
    b.Operation("Stop", [](LegacyAnimation& a) { a.Stop(); });
  }

  // Plays the default clip; false (with a warning) when there is none.
  bool Play();
  bool Play(std::string_view clip);
  bool Rewind(std::string_view clip);
  void Stop() { Set().Stop(); }
  [[nodiscard]] bool IsPlaying() { return Set().IsPlaying(); }
  [[nodiscard]] bool IsPlaying(std::string_view clip) { return Set().IsPlaying(clip); }
  [[nodiscard]] std::optional<float> Length(std::string_view clip) { return Set().Length(clip); }

  // Called by the AnimationService once a frame.
  void Advance(float deltaTime, std::vector<AnimationEventHit>& fired);

  void OnEnable() override;
  void OnDisable() override;

 private:
  LegacyClips& Set();
  void Warn(const std::string& message);

  LegacyClips set_;
  std::string loaded_;
  bool resolved_ = false;
};

}  // namespace engine
