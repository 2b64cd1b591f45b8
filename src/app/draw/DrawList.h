// What one frame shows, in plain values: the camera, lit shapes in the world, world-space
// labels and sprites, and the interface in screen pixels (y down, drawn in list order). A collector fills it from the scene each frame;
// the renderers only read it, so drawing never reaches into game objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace app {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kPrimitiveCount = 5;

struct ViewCamera {
  glm::vec3 position{0.0f, 10.0f, -10.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its +Z
  bool orthographic = true;
  float orthographicSize = 8.0f;  // half the view height in metres
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 200.0f;
  glm::vec4 background{0.53f, 0.78f, 0.92f, 1.0f};
};

struct MeshInstance {
  Primitive shape = Primitive::Box;
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
  bool castsShadow = true;
  bool outlined = false;
  glm::vec4 outlineColour{1.0f, 1.0f, 1.0f, 1.0f};
};

struct WorldLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 colour{1.0f};
  float widthMetres = 0.1f;
};

// A round sprite facing the camera (particles, bubbles), sized in metres.
struct WorldSprite {
  glm::vec3 centre{0.0f};
  glm::vec4 colour{1.0f};
  float diameterMetres = 0.3f;
};

// A label or bubble anchored to a world point, drawn facing the screen.
struct WorldLabel {
  glm::vec3 anchor{0.0f};
  std::string text;
  glm::vec4 colour{1.0f};
  float sizePixels = 24.0f;
  float sizeMetres = 0.0f;  // when set, the label scales with the view instead
  bool keepOnScreen = false;  // pushed back inside the screen, below the top bar
};

struct ScreenRect {
  glm::vec2 min{0.0f};  // pixels, y down
  glm::vec2 max{0.0f};
  [[nodiscard]] bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

enum class FillDirection { Horizontal, Vertical, Radial };

// An interface image; `fill` shows part of it: from the left, from the bottom, or clockwise
// from the top (progress bars, timers). It shows its sprite tinted by `colour`, or just the
// colour when it names none or one that is not loaded.
struct ScreenImage {
  ScreenRect rect;
  std::string sprite;
  glm::vec4 colour{1.0f};
  float fill = 1.0f;
  FillDirection direction = FillDirection::Horizontal;
  bool round = false;  // drawn as a disc inscribed in the rect (icons, coins)
  int order = 0;  // its place among the interface's images and texts, back to front
};

// An image of a world canvas (an order bubble over a customer): drawn like a screen image but
// centred on a world point and sized in metres, so it faces the screen and scales with the view.
struct WorldImage {
  glm::vec3 centre{0.0f};
  glm::vec2 sizeMetres{0.0f};
  std::string sprite;
  glm::vec4 colour{1.0f};
  float fill = 1.0f;
  FillDirection direction = FillDirection::Horizontal;
};

struct ScreenText {
  glm::vec2 position{0.0f};  // top-left, pixels
  std::string text;
  glm::vec4 colour{1.0f};
  float sizePixels = 24.0f;
  bool centred = false;  // position is the centre of the text's line
  int order = 0;  // its place among the interface's images and texts, back to front
};

// A tappable area; a press that starts inside it goes to the interface, not the joystick.
struct ScreenButton {
  ScreenRect rect;
  std::function<void()> onClick;
};

struct DrawList {
  ViewCamera camera;
  std::vector<MeshInstance> meshes;
  std::vector<WorldLine> lines;
  std::vector<WorldLabel> labels;
  std::vector<WorldSprite> sprites;
  std::vector<WorldImage> worldImages;  // drawn under the labels, so a bubble's count shows
  std::vector<ScreenImage> images;
  std::vector<ScreenText> texts;
  std::vector<ScreenButton> buttons;
  // Pixels from the top that the top bar takes: world lines, sprites, images and labels are
  // cut off there, so the scene never covers the money or a button.
  float worldClipTop = 0.0f;
  bool drawGround = true;
  glm::vec4 groundColour{0.48f, 0.72f, 0.33f, 1.0f};

  void Clear() {
    meshes.clear();
    lines.clear();
    labels.clear();
    sprites.clear();
    worldImages.clear();
    images.clear();
    texts.clear();
    buttons.clear();
    worldClipTop = 0.0f;
  }
};

// Walks the interface's images and texts back to front (canvas order, then each canvas's tree
// order, an element's image before its text), so a panel covers the writing under it.
void ForEachInterfaceElement(const DrawList& list, const std::function<void(const ScreenImage&)>& onImage,
                           const std::function<void(const ScreenText&)>& onText);

}  // namespace app
