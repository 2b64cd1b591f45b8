/*
 * Checks keyed limb tracks and samples them into a limb pose at a given time. Create turns the
 * ContentError thrown for bad data into a failed result; otherwise it splits each track's keys
 * into rotation, offset and scale channels. Sample brings the time into the clip, and
 * SampleChannel asks Around which two keys to blend. channels_ runs parallel to tracks_, so one
 * index serves both.
 */
#include "engine/anim/PoseClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/anim/JsonCursor.h"

namespace engine {
namespace {

[[noreturn]] void RefuseClip(const std::string& path, const std::string& what) {
  throw ContentError(path + ": " + what);
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
  return text;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckTrack(const PoseTrack& track, float length, const std::string& path) {
  if (track.path.empty()) RefuseClip(path + "/path", "a track names the limb it moves");
  if (track.keys.empty()) RefuseClip(path + "/keys", "a track needs at least one key");
  for (std::size_t k = 0; k < track.keys.size(); ++k) {
    const PoseKey& key = track.keys[k];
    const std::string at = path + "/keys/" + std::to_string(k);
    if (!(std::isfinite(key.time) && key.time >= 0.0f && key.time <= length)) {
      RefuseClip(at + "/time", "the time " + Seconds(key.time) + " lies outside the clip (0 to " + Seconds(length) + ")");
    }
    // Strictly increasing times give Around a sorted list to search and a gap above zero to divide
    // by.
    if (k > 0 && !(key.time > track.keys[k - 1].time)) {
      RefuseClip(at + "/time", "key times must increase: " + Seconds(key.time) + " follows " +
                             Seconds(track.keys[k - 1].time));
    }
    if (!key.rotation && !key.offset && !key.scale) RefuseClip(at, "a key gives a rotation, position or scale");
    if (key.rotation && !Finite(*key.rotation)) RefuseClip(at + "/rotation", "expected finite numbers");
    if (key.offset && !Finite(*key.offset)) RefuseClip(at + "/position", "expected finite numbers");
    if (key.scale && !Finite(*key.scale)) RefuseClip(at + "/scale", "expected finite numbers");
  }
}

struct Segment {
  std::size_t from;
  std::size_t to;
  float f;  // 0 at from, 1 at to
};

// The keys around a clip time already wrapped or clamped into [0, length].
template <class Key>
Segment Around(const std::vector<Key>& keys, double t, float length, bool loop) {
  // Needs at least one key; SampleChannel returns the rest value for an empty channel before
  // calling this.
  const std::size_t lastIndex = keys.size() - 1;
  const float first = keys.front().time;
  const float last = keys.back().time;
  if (lastIndex == 0) return {0, 0, 0.0f};
  if (t < first || t >= last) {
    if (!loop) return t < first ? Segment{0, 0, 0.0f} : Segment{lastIndex, lastIndex, 0.0f};
    // Round the end of the loop, from the last key to the first.
    const double span = static_cast<double>(length - last + first);
    // With keys at 0.2 and 0.8 in a 1 s clip the span is 0.4: time 0.9 is 0.1 into it, giving
    // 0.25, and time 0.1 is 0.3 into it, giving 0.75. Keys at both 0 and the end leave a span of
    // 0, and the last key is held.
    const double into = t >= last ? t - last : t + length - last;
    return {lastIndex, 0, span > 0.0 ? static_cast<float>(std::clamp(into / span, 0.0, 1.0)) : 0.0f};
  }
  // Here t lies from the first key up to but not including the last, so the search hits neither
  // end and b - 1 is valid. Between keys at 0.2 and 0.6, time 0.3 gives 0.25.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](double time, const Key& k) { return time < k.time; });
  const auto b = static_cast<std::size_t>(next - keys.begin());
  const double ta = keys[b - 1].time;
  return {b - 1, b, static_cast<float>((t - ta) / (static_cast<double>(keys[b].time) - ta))};
}

}  // namespace

ContentResult<PoseClip> PoseClip::Create(std::string name, float length, bool loop, std::vector<PoseTrack> tracks,
                                         std::string_view at) {
  const std::string base(at);
  try {
    if (name.empty()) RefuseClip(base + "/name", "a clip needs a name");
    if (!(std::isfinite(length) && length > 0.0f)) RefuseClip(base + "/length", "the clip length must be above 0 seconds");
    std::set<std::string, std::less<>> paths;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string path = base + "/tracks/" + std::to_string(i);
      CheckTrack(tracks[i], length, path);
      if (!paths.insert(tracks[i].path).second) {
        RefuseClip(path + "/path", "a second track for \"" + tracks[i].path + "\"");
      }
    }
  } catch (const ContentError& e) {
    return ContentResult<PoseClip>::Failure(e.what());
  }
  PoseClip clip;
  clip.name_ = std::move(name);
  clip.length_ = length;
  clip.loop_ = loop;
  clip.tracks_ = std::move(tracks);
  // A key that sets only some parts adds nothing to the other channels, so those blend straight
  // across it.
  for (const PoseTrack& track : clip.tracks_) {
    Channels ch;
    for (const PoseKey& key : track.keys) {
      if (key.rotation) ch.rotation.push_back({key.time, *key.rotation});
      if (key.offset) ch.offset.push_back({key.time, *key.offset});
      if (key.scale) ch.scale.push_back({key.time, *key.scale});
    }
    clip.channels_.push_back(std::move(ch));
  }
  return ContentResult<PoseClip>::Success(std::move(clip));
}

Vec3 PoseClip::SampleChannel(const std::vector<ChannelKey>& keys, double t, PoseEasing easing, Vec3 rest) const {
  if (keys.empty()) return rest;
  const Segment s = Around(keys, t, length_, loop_);
  // Smooth eases in and out: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay the
  // same.
  const float f = easing == PoseEasing::Smooth ? s.f * s.f * (3.0f - 2.0f * s.f) : s.f;
  return glm::mix(keys[s.from].value, keys[s.to].value, f);
}

LimbPose PoseClip::Sample(std::size_t track, double time) const {
  const double len = length_;
  double t = std::isfinite(time) ? time : 0.0;
  if (loop_) {
    // fmod keeps the sign of its input, so -0.25 in a 1 s clip stays -0.25 and is then shifted to
    // 0.75.
    t = std::fmod(t, len);
    if (t < 0.0) t += len;
  } else {
    t = std::clamp(t, 0.0, len);
  }
  // The index is used directly, so track must be below the number of tracks.
  const Channels& ch = channels_[track];
  const PoseEasing easing = tracks_[track].easing;
  LimbPose pose;
  // Angles are blended component by component and only then made a quaternion. Without rotation
  // keys, LimbPose's own default stays.
  if (!ch.rotation.empty()) pose.rotation = QuatFromEuler(SampleChannel(ch.rotation, t, easing, Vec3(0.0f)));
  pose.offset = SampleChannel(ch.offset, t, easing, Vec3(0.0f));
  pose.scale = SampleChannel(ch.scale, t, easing, Vec3(1.0f));
  return pose;
}

}  // namespace engine
