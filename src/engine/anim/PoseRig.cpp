/*
 * Turns a controller's states into tables of clips and limb indices, then blends the playing clips
 * into local transforms each frame. Bind must run before Apply has anything to write; it fills the
 * states and limbs and sizes one mix per limb. Apply clears the mixes, lets AddState share out
 * weight among a state's clips and AddMotion add their sampled poses, then writes rest plus mix to
 * each living limb. Poses are summed as differences from rest, so weight that no clip uses means
 * rest.
 */
#include "engine/anim/PoseRig.h"

#include <algorithm>

namespace engine {

// Only the states go. The limbs keep their recorded rest poses for a later Bind under the same
// root, and Apply returns early while there are no states.
void PoseRig::Clear() { states_.clear(); }

void PoseRig::Bind(const AnimatorController& controller, Transform& root, const FindClip& find,
                   const WarningSink& warn) {
  // Under another root the recorded rest poses and handles belong to a different model, so they
  // are dropped and taken afresh.
  if (root_.Get() != &root.gameObject()) {
    limbs_.clear();
    root_ = &root.gameObject();
  }
  states_.clear();
  for (const AnimatorState& state : controller.States()) {
    StateMotions motions;
    motions.blendParameter = state.blendParameter;
    std::vector<PoseBlendEntry> entries = state.blend;
    // A state without a blend becomes a blend of one entry, so both kinds share the code below and
    // in AddState.
    if (entries.empty()) entries.push_back({state.clip, 0.0f});
    for (const PoseBlendEntry& entry : entries) {
      Motion motion;
      motion.at = entry.at;
      motion.clip = find(entry.clip);
      // A state's own clip may be events only; a blend names pose clips.
      if (!motion.clip && !state.blend.empty() && warn) {
        warn("state \"" + state.name + "\" of controller \"" + controller.Name() + "\" blends clip \"" + entry.clip +
             "\", which no clip file defines");
      }
      if (motion.clip) {
        for (const PoseTrack& track : motion.clip->Tracks()) {
          // Entry i belongs to track i of the clip; AddMotion uses the same i to sample the track
          // and find its limb.
          motion.limbOfTrack.push_back(LimbFor(track.path, root, motion.clip->Name(), warn));
        }
      }
      // A motion whose clip was not found is still kept, so its place in the blend holds and
      // counts as the rest pose.
      motions.motions.push_back(std::move(motion));
    }
    states_.push_back(std::move(motions));
  }
  // Sized only now because LimbFor may have added limbs above; AddMotion indexes mix_ by limb.
  mix_.assign(limbs_.size(), Mix{});
}

// Returns the index of the limb with this path, adding it on first use. A path that finds nothing
// is added too, with a null object, so each track has a valid index and the warning comes once per
// path while the root stays the same.
int PoseRig::LimbFor(const std::string& path, Transform& root, const std::string& clip, const WarningSink& warn) {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    if (limbs_[i].path == path) return static_cast<int>(i);
  }
  Limb limb;
  limb.path = path;
  if (Transform* t = root.Find(path)) {
    limb.object = &t->gameObject();
    limb.restPosition = t->localPosition;
    limb.restRotation = t->localRotation;
    limb.restScale = t->localScale;
  } else if (warn) {
    warn("clip \"" + clip + "\" moves \"" + path + "\", which \"" + root.gameObject().Path() + "\" has no child of");
  }
  limbs_.push_back(std::move(limb));
  return static_cast<int>(limbs_.size()) - 1;
}

void PoseRig::AddMotion(const Motion& motion, double clipTime, float weight) {
  if (!motion.clip || weight <= 0.0f) return;
  for (std::size_t i = 0; i < motion.limbOfTrack.size(); ++i) {
    const LimbPose pose = motion.clip->Sample(i, clipTime);
    Mix& m = mix_[static_cast<std::size_t>(motion.limbOfTrack[i])];
    m.offset += weight * pose.offset;
    // Summed as the difference from 1: a scale of 1.2 at weight 0.5 adds 0.1, and Apply ends at
    // 1.1 times rest.
    m.scale += weight * (pose.scale - Vec3(1.0f));
    // Limb swings stay well within half a turn of rest: keep every sum on rest's side.
    glm::vec4 q(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    // q and -q are the same rotation, but summed with opposite signs they would cancel instead of
    // blend.
    if (q.w < 0.0f) q = -q;
    m.rotation += weight * q;
    m.weight += weight;
  }
}

void PoseRig::AddState(int state, double time, float weight, const AnimatorRuntime& runtime) {
  if (state < 0 || static_cast<std::size_t>(state) >= states_.size() || weight <= 0.0f) return;
  const StateMotions& s = states_[static_cast<std::size_t>(state)];
  if (s.motions.empty()) return;
  // Each clip plays on the state's own time, at its own length.
  const auto& ms = s.motions;
  const float value = s.blendParameter >= 0 ? runtime.FloatAt(s.blendParameter) : 0.0f;
  // At or below the first entry, or with nothing to blend, the first clip takes the whole weight.
  if (s.blendParameter < 0 || ms.size() == 1 || value <= ms.front().at) {
    AddMotion(ms.front(), time, weight);
    return;
  }
  if (value >= ms.back().at) {
    AddMotion(ms.back(), time, weight);
    return;
  }
  // The value now lies strictly between the first and last entries, so the scan stops by the last
  // one, given entries in ascending order. With entries at 0, 2 and 6 and a value of 3, i is 2 and
  // f is (3 - 2) / (6 - 2) = 0.25, giving the clips at 2 and 6 weights of 0.75 and 0.25.
  std::size_t i = 1;
  while (ms[i].at < value) ++i;
  const float f = (value - ms[i - 1].at) / (ms[i].at - ms[i - 1].at);
  AddMotion(ms[i - 1], time, weight * (1.0f - f));
  AddMotion(ms[i], time, weight * f);
}

void PoseRig::Apply(const AnimatorRuntime& runtime) {
  const AnimatorRuntime::Playback p = runtime.CurrentPlayback();
  if (p.state < 0 || states_.empty() || limbs_.empty()) return;
  std::fill(mix_.begin(), mix_.end(), Mix{});
  // Share of the next state, 0 when no transition runs. The two states' weights add up to 1.
  const float into = p.next >= 0 ? std::clamp(p.progress, 0.0f, 1.0f) : 0.0f;
  AddState(p.state, p.time, 1.0f - into, runtime);
  if (p.next >= 0) AddState(p.next, p.nextTime, into, runtime);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    GameObject* o = limbs_[i].object.Get();
    if (o == nullptr) continue;
    const Limb& limb = limbs_[i];
    const Mix& m = mix_[i];
    // What the playing clips leave of the weight is rest.
    const glm::vec4 sum = m.rotation + std::max(0.0f, 1.0f - m.weight) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // A weighted sum of quaternions is shorter than unit length, so it is normalised; a sum near
    // zero has no direction and falls back to no rotation.
    const float len = glm::length(sum);
    const Quat q = len > 1e-6f ? Quat(sum.w / len, sum.x / len, sum.y / len, sum.z / len) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Transform& t = o->transform();
    t.localPosition = limb.restPosition + m.offset;
    // The mix is multiplied on the right, so it turns the limb about its axes as they stand at
    // rest.
    t.localRotation = limb.restRotation * q;
    t.localScale = limb.restScale * (Vec3(1.0f) + m.scale);
  }
}

}  // namespace engine
