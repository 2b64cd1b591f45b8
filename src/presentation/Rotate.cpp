/*
 * Scales the turn by frame time, keeping the spin independent of frame rate.
 */
#include "presentation/Rotate.h"

#include "engine/Engine.h"

#include "engine/Transform.h"

namespace game {

void Rotate::OnFrame() { transform().Rotate(eulerAngles * speed * time().deltaTime); }

}  // namespace game
