/*
 * Passes unscaled frame time to the mixer, ignoring the delta argument.
 */
#include "engine/present/AudioService.h"

#include "engine/Engine.h"

namespace engine {

void AudioService::AfterFrame(float /*deltaTime*/) { Update(engine().time().unscaledDeltaTime); }

}  // namespace engine
