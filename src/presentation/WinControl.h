#pragma once
// WinControl: level-content references of the end-of-level scene (its camera and particle
// effect); it has no behaviour of its own.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/ParticleEffect.h"

namespace game {

class WinControl : public engine::Component {
  HAYSTACK_COMPONENT(WinControl)

 public:
  engine::Handle<engine::GameObject> winCam;
  engine::Handle<engine::ParticleEffect> particle;

  template <class B>
  static void Reflect(B& b) {
    b.Field("winCam", &WinControl::winCam);
    b.Field("particle", &WinControl::particle);
  }
};

}  // namespace game
