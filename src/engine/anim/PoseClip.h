#pragma once
// PoseClip: keyframed poses for a model's named limbs, the motion a controller state plays
// (a walk swings the arms and legs, a carry holds the arms forward). Each track moves one
// limb, named by its path below the model's root ("ArmL", "Head/Hat"), with keys of local
// rotation (Euler degrees), position offset and scale factor. Every value is relative to the
// limb's rest pose, so one clip suits every model with the same limb names.
//
// A key gives any of the three; each is eased, linearly or smoothly, between the keys that
// give it (an arm's swing may have two keys and its bob four), and one no key gives stays at
// rest. A looping clip eases from its last key round to its first; a clip that does not loop
// holds its first key before it and its last key after it.
//
// Content: a file of clips (see ReadPoseClipFile) under controllers/clips/.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/ContentResult.h"

namespace engine {

enum class PoseEasing { Linear, Smooth };

struct PoseKey {
  float time = 0.0f;              // seconds into the clip
  std::optional<Vec3> rotation;   // Euler degrees on top of the rest rotation
  std::optional<Vec3> offset;     // added to the rest position
  std::optional<Vec3> scale;      // multiplies the rest scale
};

struct PoseTrack {
  std::string path;  // below the model's root
  PoseEasing easing = PoseEasing::Linear;
  std::vector<PoseKey> keys;  // time strictly increasing
};

// One limb's pose relative to its rest pose.
struct LimbPose {
  Vec3 offset{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

class PoseClip {
 public:
  // Checks every number and key order; the message names the field as content does, below
  // `at` ("/clips/3" + "/tracks/1/keys/2/time: ...").
  [[nodiscard]] static ContentResult<PoseClip> Create(std::string name, float length, bool loop,
                                                      std::vector<PoseTrack> tracks, std::string_view at = "");

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] float Length() const { return length_; }
  [[nodiscard]] bool Loop() const { return loop_; }
  [[nodiscard]] const std::vector<PoseTrack>& Tracks() const { return tracks_; }

  // The pose of one track at a clip time in seconds (any value: a looping clip wraps, one
  // that does not is held at its ends).
  [[nodiscard]] LimbPose Sample(std::size_t track, double time) const;

 private:
  struct ChannelKey {
    float time;
    Vec3 value;
  };
  // One track's keys split by what they give.
  struct Channels {
    std::vector<ChannelKey> rotation;
    std::vector<ChannelKey> offset;
    std::vector<ChannelKey> scale;
  };
  [[nodiscard]] Vec3 SampleChannel(const std::vector<ChannelKey>& keys, double t, PoseEasing easing,
                                   Vec3 rest) const;

  std::string name_;
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<PoseTrack> tracks_;
  std::vector<Channels> channels_;  // by track
};

// A clip file: the clips and the model templates whose limbs their tracks must find.
//
//   { "models": ["ModelCharacter"],
//     "clips": [ {"name": "FarmerWalk", "length": 0.6, "loop": true,
//                 "tracks": [ {"path": "ArmL", "easing": "smooth",
//                              "keys": [ {"time": 0, "rotation": [-30, 0, 0]},
//                                        {"time": 0.3, "rotation": [30, 0, 0]} ]},
//                             {"path": "Body", "keys": [ {"time": 0, "position": [0, 0.02, 0]},
//                                                       {"time": 0.15, "scale": [1, 0.98, 1]} ]} ]} ] }
struct PoseClipFile {
  std::vector<std::string> models;
  std::vector<PoseClip> clips;
};

// Messages start with the source and the JSON path of the problem.
[[nodiscard]] ContentResult<PoseClipFile> ReadPoseClipFile(std::string_view text, std::string_view source);

}  // namespace engine
