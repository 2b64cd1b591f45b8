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
  resolved_ = controller;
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
  auto found = service.FindController(name);
  if (!found) {
    service.Warn("Animator on \"" + gameObject().name + "\": " + found.Error());
    return false;
  }
  (void)Runtime();  // the current controller first, so its state carries over
  controller = name;
  resolved_ = controller;
  runtime_.SetController(found.Value());
  return true;
}

void Animator::Advance(float deltaTime, std::vector<AnimationEventHit>& fired) {
  auto& runtime = Runtime();
  runtime.SetSpeed(speed);
  runtime.Update(deltaTime, fired);
}

void Animator::OnCreate() { (void)Runtime(); }

void Animator::OnEnable() { engine().GetService<AnimationService>().Track(*this); }

void Animator::OnDisable() { engine().GetService<AnimationService>().Untrack(*this); }

}  // namespace engine
