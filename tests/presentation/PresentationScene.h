// A small level for the presentation tests: a player tagged "Player", a main camera with the
// follow component (placed at `cameraAt`, which becomes the follow's offset), and frames of
// 0.02 s, one physics step each. Components of a test are added before the first frame.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/present/Camera.h"
#include "engine/present/PresentationTypes.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/MultipleTargetsCamera.h"
#include "presentation/RegisterPresentationTypes.h"
#include "presentation/ZoomBatcher.h"

namespace presentationtest {

inline constexpr double kFrame = 0.02;

struct Scene {
  engine::Engine e;
  engine::GameObject* playerObject = nullptr;
  game::Player* player = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* lens = nullptr;
  game::MultipleTargetsCamera* camera = nullptr;

  explicit Scene(engine::Vec3 cameraAt = {0.0f, 20.0f, -20.0f}) {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterPresentationTypes(e.types());
    engine::Engine::BuildScope scope(e);
    playerObject = &e.CreateObject("Player");
    playerObject->tag = "Player";
    player = &playerObject->AddComponent<game::Player>();
    cameraObject = &e.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = cameraAt;
    lens = &cameraObject->AddComponent<engine::Camera>();
    lens->orthographic = true;
    lens->orthographicSize = 14.5f;
    camera = &cameraObject->AddComponent<game::MultipleTargetsCamera>();
  }

  engine::GameObject& Add(const std::string& name, engine::Vec3 at = engine::Vec3(0.0f)) {
    engine::GameObject& o = e.CreateObject(name);
    o.transform().localPosition = at;
    return o;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(kFrame);
  }
  void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kFrame + 0.5)); }
  [[nodiscard]] float Size() const { return lens->orthographicSize; }
  [[nodiscard]] engine::GameObject* OnlyTarget() const {
    return camera->targets.size() == 1 ? camera->targets[0].Get() : nullptr;
  }
};

// An unlock manager as the camera and the appear effect see it.
class FakeUnlockManager : public engine::Component, public game::ZoomBatcher {
  HAYSTACK_COMPONENT(FakeUnlockManager)

 public:
  std::vector<std::string> added;
  int completed = 0;
  void AddToZoom(engine::GameObject& object) override { added.push_back(object.name); }
  void CompleteZoom() override { ++completed; }
};

}  // namespace presentationtest
