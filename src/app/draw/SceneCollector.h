// Fills a DrawList from the scene's presentation components: mesh renderers (with their
// outlines), line renderers, particle effects as round sprites, world text, the screen
// canvases' images and text in drawing order, and world canvases' images and text facing the
// screen (a world canvas's InterfaceRect pivot sits at its object, one interface unit is its
// object's scale in metres; the canvas's own image is the backing, a bubble's balloon, drawn
// first). Elements with a TopBar set how far down the world is cut off. The view is the main camera's; a scene with no
// camera is framed by the follow camera over the "Player", and a scene with no renderers at
// all is drawn with markers (MarkerCollector) so it can still be looked at.
#pragma once

#include "app/draw/DrawList.h"
#include "engine/Engine.h"

namespace engine {
class Canvas;
class GameObject;
struct Rect;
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
  struct WorldCanvasFrame;
  static void CollectWorldCanvas(const engine::Canvas& canvas, DrawList& list);
  static void CollectWorldCanvasTree(const engine::GameObject& object, const WorldCanvasFrame& frame, DrawList& list);
  static void CollectWorldElement(const engine::GameObject& object, const engine::Rect& rect,
                                  const WorldCanvasFrame& frame, DrawList& list);
  static void CollectTopBar(engine::Engine& engine, float screenHeight, DrawList& list);
};

}  // namespace app
