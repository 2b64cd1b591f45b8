// Fills a DrawList from the scene's presentation components: mesh renderers (with their
// outlines), line renderers, particle effects as round sprites, world text, and the screen
// canvases' images and text in drawing order. The view is the main camera's; a scene with no
// camera is framed by the follow camera over the "Player", and a scene with no renderers at
// all is drawn with markers (MarkerCollector) so it can still be looked at.
#pragma once

#include "app/window/DrawList.h"
#include "engine/Engine.h"

namespace engine {
class GameObject;
}

namespace app {

class SceneCollector {
 public:
  // The interface is laid out on the InterfaceService's screen size, which the window keeps
  // at its drawable size.
  static void Collect(engine::Engine& engine, DrawList& list);

 private:
  static bool CollectRenderers(engine::Engine& engine, DrawList& list);
  static void CollectParticles(engine::Engine& engine, DrawList& list);
  static void CollectInterface(engine::Engine& engine, glm::ivec2 screen, DrawList& list);
  static void CollectCanvasTree(const engine::GameObject& object, float screenHeight, DrawList& list);
};

}  // namespace app
