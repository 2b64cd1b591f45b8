#pragma once
// AudioService: the engine's AudioMixer. Audio sources play through it and it advances its
// voices on real time after every frame's per-frame calls, so sounds finish even while the
// game is paused. Load the game's clip list once with Clips().AddFromJson.

#include "engine/Service.h"
#include "engine/present/AudioMixer.h"

namespace engine {

class AudioService final : public Service, public AudioMixer {
 public:
  explicit AudioService(Engine& engine) : Service(engine) {}
  void AfterFrame(float deltaTime) override;
};

}  // namespace engine
