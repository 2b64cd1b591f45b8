#pragma once
// PoseRig: an Animator's hold on the limbs its pose clips move. Bind looks up each state's
// clips and finds each track's limb below the model's root once, so a frame only samples
// keys and writes local poses: no names are looked up while playing. The current state's
// pose is written every frame, mixed with the next state's while a transition fades; limbs
// no playing clip moves go back to their rest pose (the model as content built it, taken
// when the limb is first bound). A limb that is destroyed is left out from then on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/PoseClip.h"

namespace engine {

class PoseRig {
 public:
  using ClipPtr = std::shared_ptr<const PoseClip>;
  using FindClip = std::function<ClipPtr(std::string_view name)>;
  using WarningSink = std::function<void(const std::string&)>;

  // Binds the controller's states below root. Limbs bound before under the same root keep
  // their rest pose, so swapping controllers mid-stride does not take a swung arm as rest.
  void Bind(const AnimatorController& controller, Transform& root, const FindClip& find, const WarningSink& warn);
  // Plays nothing (no controller); the limbs stay as they are.
  void Clear();

  // Writes the limbs' local poses for where the runtime's playback stands.
  void Apply(const AnimatorRuntime& runtime);

  [[nodiscard]] std::size_t LimbCount() const { return limbs_.size(); }

 private:
  struct Limb {
    std::string path;
    Handle<GameObject> object;  // null when the path found nothing or the limb is gone
    Vec3 restPosition{0.0f};
    Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 restScale{1.0f};
  };
  struct Motion {
    ClipPtr clip;  // null: the rest pose
    float at = 0.0f;
    std::vector<int> limbOfTrack;
  };
  struct StateMotions {
    int blendParameter = -1;
    std::vector<Motion> motions;
  };
  // The weighted sum of the poses written this frame, relative to rest.
  struct Mix {
    Vec3 offset{0.0f};
    Vec3 scale{0.0f};  // less 1
    glm::vec4 rotation{0.0f};
    float weight = 0.0f;
  };

  int LimbFor(const std::string& path, Transform& root, const std::string& clip, const WarningSink& warn);
  void AddState(int state, double time, float weight, const AnimatorRuntime& runtime);
  void AddMotion(const Motion& motion, double clipTime, float weight);

  Handle<GameObject> root_;
  std::vector<Limb> limbs_;
  std::vector<StateMotions> states_;
  std::vector<Mix> mix_;
};

}  // namespace engine
