#include "machines/ToolControl.h"

#include <glm/common.hpp>

#include "engine/Time.h"

namespace game {

using engine::Vec3;

void ToolControl::OnCreate() {
  restPos = transform().localPosition;
  restRotation = transform().LocalEulerAngles();
}

void ToolControl::SetToBack(bool isBack) {
  if (isBack == IsOnBack) return;
  IsOnBack = isBack;
  const engine::Handle<engine::GameObject>& parent = IsOnBack ? backParent : handParent;
  // The local pose is kept, so the tool goes along with its new parent before it slides.
  if (parent) transform().SetParent(&parent->transform(), false);
  Vec3 position = restPos;
  Vec3 rotation = restRotation;
  if (IsOnBack) {
    position = isUmbellra ? OverideBackPos : backPos;
    rotation = isUmbellra ? OveridebackRotation : backRotation;
  }
  // A new move starts from wherever the last one got to.
  StopCoroutine(move_);
  move_ = StartCoroutine(MoveFork(position, rotation, moveTime));
}

engine::Routine ToolControl::MoveFork(Vec3 tarPos, Vec3 targetRot, float duration) {
  const Vec3 startPos = transform().localPosition;
  const Vec3 startRot = transform().LocalEulerAngles();
  // Summed float frame times fall a hair short of a round duration; that is not another frame.
  double elapsed = 0.0;
  while (elapsed + engine::kTimeTolerance < duration) {
    co_await engine::NextFrame();
    elapsed += time().deltaTime;
    const float t = engine::Clamp01(static_cast<float>(elapsed / duration));
    transform().localPosition = glm::mix(startPos, tarPos, t);
    transform().SetLocalEulerAngles(glm::mix(startRot, targetRot, t));
  }
  transform().localPosition = tarPos;
  transform().SetLocalEulerAngles(targetRot);
}

}  // namespace game
