#pragma once
// LegacyClips: a set of named clips played one at a time without a state machine (a chest
// that opens, a floor that pulses). Play(name) starts a clip and stops the others; a clip
// that does not loop stops by itself at its end and keeps its last pose. The owner calls
// Update(dt) once a frame and dispatches the events it returns.
//
//   { "clips": [ {"name": "RVChestOpen", "length": 0.5},
//                {"name": "Pulse", "length": 1, "loop": true, "speed": 2,
//                 "events": [ {"time": 0.5, "operation": "Beat"} ]} ] }
//
// Playing a clip that is already playing leaves it where it is, so a caller may ask every
// frame; Rewind (or Stop, then Play) starts it over.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipEvents.h"
#include "engine/anim/ContentResult.h"

namespace engine {

struct LegacyClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
};

class LegacyClips {
 public:
  LegacyClips() = default;

  [[nodiscard]] static ContentResult<LegacyClips> Create(std::vector<LegacyClip> clips,
                                                         std::string_view source = "");
  [[nodiscard]] static ContentResult<LegacyClips> FromJson(std::string_view text,
                                                           std::string_view source);
  [[nodiscard]] static ContentResult<LegacyClips> FromJson(const nlohmann::json& json,
                                                           std::string_view source);

  // False (nothing changes) for a name that is not a clip.
  bool Play(std::string_view name);
  bool Rewind(std::string_view name);
  void Stop();
  void Stop(std::string_view name);

  [[nodiscard]] bool IsPlaying() const { return playing_ >= 0; }
  [[nodiscard]] bool IsPlaying(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const { return Find(name) >= 0; }
  [[nodiscard]] std::optional<float> Length(std::string_view name) const;
  // Seconds into the clip that is playing or was played last; 0 if none.
  [[nodiscard]] double Time() const { return time_; }
  // Name of the clip playing, empty when none.
  [[nodiscard]] const std::string& Current() const;
  [[nodiscard]] const std::vector<LegacyClip>& Clips() const { return clips_; }

  void Update(float dt, std::vector<AnimationEventHit>& fired);
  [[nodiscard]] std::vector<AnimationEventHit> Update(float dt);

 private:
  [[nodiscard]] int Find(std::string_view name) const;

  std::vector<LegacyClip> clips_;
  int playing_ = -1;
  int last_ = -1;
  double time_ = 0.0;
  bool fresh_ = true;
};

}  // namespace engine
