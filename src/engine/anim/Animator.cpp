/*
 * Drives one AnimatorRuntime and one PoseRig from a controller name held in a plain public field.
 * Resolution is lazy: Runtime() compares that field with resolved_ and looks the name up again
 * when they differ. A change of controller clears poseBound_, so the next Advance() rebinds the
 * limbs before it applies the pose.
 */
#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"

namespace engine {

AnimatorRuntime& Animator::Runtime() {
  if (!wired_ || resolved_ != controller) {
    Resolve();
  }
  return runtime_;
}

void Animator::Resolve() {
  auto& service = engine().GetService<AnimationService>();
  if (!wired_) {
    wired_ = true;
    runtime_.SetWarningSink([this, &service](const std::string& message) {
      service.Warn("Animator on \"" + gameObject().name + "\": " + message);
    });
  }
  // Recorded before the lookup, so a name that fails warns once here and not on every later
  // Runtime() call.
  resolved_ = controller;
  poseBound_ = false;
  if (controller.empty()) {
    runtime_.SetController(nullptr);
    return;
  }
  auto found = service.FindController(controller);
  if (!found) {
    service.Warn("Animator on \"" + gameObject().name + "\": " + found.Error());
    runtime_.SetController(nullptr);
    return;
  }
  runtime_.SetController(found.Value());
}

bool Animator::SetController(std::string_view name) {
  auto& service = engine().GetService<AnimationService>();
  // Looked up before anything changes: on failure the field, the runtime and the pose stay as they
  // were.
  auto found = service.FindController(name);
  if (!found) {
    service.Warn("Animator on \"" + gameObject().name + "\": " + found.Error());
    return false;
  }
  (void)Runtime();  // the current controller first, so its state carries over
  controller = name;
  // Matching names keep the next Runtime() call from resolving a second time.
  resolved_ = controller;
  runtime_.SetController(found.Value());
  poseBound_ = false;
  return true;
}

void Animator::BindPose() {
  // Set even when binding fails below, so a missing rig is not searched for again each frame.
  poseBound_ = true;
  const auto& bound = runtime_.Controller();
  if (!bound) {
    pose_.Clear();
    return;
  }
  auto& service = engine().GetService<AnimationService>();
  auto warn = [this, &service](const std::string& message) {
    service.WarnOnce("Animator on \"" + gameObject().Path() + "\": " + message);
  };
  engine::Transform* root = rig.empty() ? &transform() : transform().Find(rig);
  if (root == nullptr) {
    warn("no child \"" + rig + "\" to move (field \"rig\")");
    pose_.Clear();
    return;
  }
  pose_.Bind(*bound, *root, [&service](std::string_view clip) { return service.FindPoseClip(clip); }, warn);
}

void Animator::Advance(float deltaTime, std::vector<AnimationEventHit>& fired) {
  auto& runtime = Runtime();
  runtime.SetSpeed(speed);
  runtime.Update(deltaTime, fired);
  // Runtime() above may have just cleared the flag by resolving a new name, so this test has to
  // follow it.
  if (!poseBound_) BindPose();
  pose_.Apply(runtime);
}

void Animator::OnCreate() { (void)Runtime(); }

void Animator::OnEnable() { engine().GetService<AnimationService>().Track(*this); }

void Animator::OnDisable() { engine().GetService<AnimationService>().Untrack(*this); }

}  // namespace engine
