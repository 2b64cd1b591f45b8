/*
 * Sets a label's text and target together, then repositions the label each frame; once the target
 * is gone it stays where it last was.
 */
#include "progression/UpgradeEffect.h"

#include "engine/Transform.h"

namespace game {

void UpgradeEffect::SetTargetAndText(engine::GameObject* newTarget, const std::string& text) {
  if (engine::Text* label = tipText.Get()) label->text = text;
  target = newTarget;
}

void UpgradeEffect::OnFrame() {
  if (const engine::GameObject* t = target.Get()) {
    transform().SetPosition(t->transform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f));
  }
}

}  // namespace game
