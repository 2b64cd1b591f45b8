/*
 * Turns the scene's components into one list of things to draw. Collect refreshes the world
 * matrices, gathers renderers and settles the camera before the rest, because world canvases take
 * their axes from list.camera. CollectInterface then splits the canvases: screen ones are flipped
 * into window coordinates, world ones are laid out in metres on a plane facing the camera. Lists
 * are appended to in drawing order, parents before children, and entries already present are kept.
 */
#include "app/draw/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/draw/MarkerCollector.h"
#include "engine/GameObject.h"
#include "engine/present/Button.h"
#include "engine/present/Camera.h"
#include "engine/present/Canvas.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/InterfaceService.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/Outline.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/Text.h"
#include "engine/present/TopBar.h"
#include "engine/present/WorldText.h"

namespace app {

namespace {

constexpr int kParticlesPerEffect = 10;

Primitive ToPrimitive(engine::PrimitiveShape shape) {
  switch (shape) {
    case engine::PrimitiveShape::Sphere:
      return Primitive::Sphere;
    case engine::PrimitiveShape::Capsule:
      return Primitive::Capsule;
    case engine::PrimitiveShape::Cylinder:
      return Primitive::Cylinder;
    case engine::PrimitiveShape::Plane:
      return Primitive::Plane;
    case engine::PrimitiveShape::Box:
    case engine::PrimitiveShape::Mesh:
      return Primitive::Box;
  }
  // Reached only by a value outside the enumerators above, so an unexpected shape still shows as a
  // box.
  return Primitive::Box;
}

// Cheap repeatable noise in 0..1 so particles scatter the same way on every run.
float Hash01(std::uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  // Only the low 16 bits are used, and dividing by 65535 makes both 0 and 1 reachable.
  return static_cast<float>(n & 0xFFFFu) / 65535.0f;
}

// The fill method counts only for Filled images, so a Vertical setting left on another image type
// has no effect.
FillDirection DirectionOf(const engine::Image& image) {
  if (image.type != engine::ImageType::Filled) return FillDirection::Horizontal;
  switch (image.fillMethod) {
    case engine::FillMethod::Vertical:
      return FillDirection::Vertical;
    case engine::FillMethod::Radial:
      return FillDirection::Radial;
    case engine::FillMethod::Horizontal:
      break;
  }
  return FillDirection::Horizontal;
}

// One NaN or infinity in any of the sixteen elements rejects the whole matrix.
bool Finite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

// glm stores matrices by column, so column 3 holds the translation. The value is as fresh as the
// last RefreshWorldMatrices call.
glm::vec3 WorldPosition(const engine::Transform& t) { return glm::vec3(t.WorldMatrix()[3]); }

// Images and texts live in separate vectors but share one numbering, so they can be interleaved
// again: after two images and one text the next order is 3. Each push must add exactly one entry,
// and the order must be taken before it.
int NextInterfaceOrder(const DrawList& list) { return static_cast<int>(list.images.size() + list.texts.size()); }

}  // namespace

void SceneCollector::Collect(engine::Engine& engine, DrawList& list) {
  const glm::ivec2 screen(engine.GetService<engine::InterfaceService>().ScreenSize());
  // Must come before the collecting below, which reads WorldMatrix directly for meshes, particles
  // and world text.
  engine.RefreshWorldMatrices();
  const bool anyRenderer = CollectRenderers(engine, list);
  if (!anyRenderer) {
    // The markers bring their own camera, so a scene without renderers does not use its Camera
    // component. Particles, text and the interface are still added afterwards.
    MarkerCollector::Collect(engine, list);
  } else if (engine::Camera* camera = engine::Camera::Main(engine)) {
    const engine::Transform& t = camera->transform();
    list.camera.position = t.Position();
    list.camera.rotation = t.Rotation();
    list.camera.orthographic = camera->orthographic;
    list.camera.orthographicSize = camera->orthographicSize;
    list.camera.fieldOfView = camera->fieldOfView;
    list.camera.nearPlane = camera->nearClipPlane;
    list.camera.farPlane = camera->farClipPlane;
  } else {
    glm::vec3 focus(0.0f);
    if (engine::GameObject* player = engine.FindWithTag("Player")) focus = player->transform().Position();
    list.camera = MarkerCollector::FollowCamera(focus);
  }
  CollectParticles(engine, list);
  for (engine::WorldText* text : engine.FindComponents<engine::WorldText>()) {
    if (!text->IsActiveAndEnabled() || text->text.empty()) continue;
    // The absolute value below keeps the text height positive on a mirrored object: a fontSize of
    // 0.5 at a y scale of -2 gives 1 world unit.
    const engine::Transform& t = text->transform();
    // fontSize is world units per line before the object's scale.
    list.labels.push_back({WorldPosition(t), text->text, text->color, 24.0f, std::abs(text->fontSize * t.LossyScale().y),
                           text->keepOnScreen});
  }
  CollectInterface(engine, screen, list);
  CollectTopBar(engine, static_cast<float>(screen.y), list);
}

// Returns whether a renderer was found, not whether one was drawn. The flag is set before the
// active check, so a scene whose found renderers are all switched off stays empty instead of
// turning into markers.
bool SceneCollector::CollectRenderers(engine::Engine& engine, DrawList& list) {
  bool any = false;
  for (engine::MeshRenderer* r : engine.FindComponents<engine::MeshRenderer>(true)) {
    any = true;
    if (!r->IsActiveAndEnabled()) continue;
    MeshInstance mesh;
    mesh.shape = ToPrimitive(r->shape);
    mesh.model = r->transform().WorldMatrix();
    // The bounds are applied in the object's space, scale first and then the move: with size (2,
    // 4, 2) and centre (0, 2, 0), a box spanning -0.5 to 0.5 in y ends up spanning 0 to 4.
    if (r->shape == engine::PrimitiveShape::Mesh) {
      // A named mesh is not loaded; its content bounds stand in as a box.
      mesh.model = mesh.model * glm::scale(glm::translate(glm::mat4(1.0f), r->meshCenter), r->meshSize);
    }
    // Checked after the bounds are multiplied in, so a bad meshCenter or meshSize is caught as
    // well as a bad transform.
    if (!Finite(mesh.model)) continue;
    mesh.colour = r->color();
    mesh.castsShadow = mesh.shape != Primitive::Plane;
    if (const engine::Outline* outline = r->GetComponent<engine::Outline>(); outline && outline->enabled()) {
      mesh.outlined = true;
      mesh.outlineColour = outline->color;
    }
    list.meshes.push_back(mesh);
  }
  for (engine::LineRenderer* line : engine.FindComponents<engine::LineRenderer>(true)) {
    any = true;
    if (!line->IsActiveAndEnabled()) continue;
    std::vector<glm::vec3> points = line->WorldPositions();
    // Closing two points would only draw the same segment twice. A loop of three points becomes
    // four entries and so three segments.
    if (line->loop && points.size() > 2) points.push_back(points.front());
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // line.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      list.lines.push_back({points[i], points[i + 1], line->color(), line->width});
    }
  }
  return any;
}

// Particles have no stored state: each position is worked out anew from the effect's clock and a
// fixed seed, so nothing has to be kept between frames.
void SceneCollector::CollectParticles(engine::Engine& engine, DrawList& list) {
  std::uint32_t index = 0;
  for (engine::ParticleEffect* effect : engine.FindComponents<engine::ParticleEffect>()) {
    // The index advances before the skip below, so an effect that dies does not shift the seeds of
    // those after it and make their particles jump.
    const std::uint32_t seed = 7919u * ++index;
    if (!effect->IsActiveAndEnabled() || !effect->IsAlive()) continue;
    const glm::vec3 origin = WorldPosition(effect->transform());
    // The floor keeps the fmod and the division by lifetime below away from zero. A negative
    // simulationSpeed is likewise raised to zero, which freezes the effect.
    const float lifetime = std::max(effect->startLifetime, 0.05f);
    const double clock = effect->EmissionTime() * std::max(effect->simulationSpeed, 0.0f);
    // Ages are spread evenly and wrap round: with a lifetime of 2 and a clock of 3, particle 0 has
    // age 0.5, while particle 5 gets fmod(3 + 1, 2) / 2 = 0 and is just being born.
    for (int i = 0; i < kParticlesPerEffect; ++i) {
      // Each particle is born at its own offset in the lifetime and rises and spreads.
      const float age = std::fmod(static_cast<float>(clock) + lifetime * static_cast<float>(i) / kParticlesPerEffect,
                                  lifetime) / lifetime;
      const float angle = 6.2831853f * Hash01(seed + static_cast<std::uint32_t>(i) * 3u);
      const float reach = 0.3f + 0.9f * Hash01(seed + static_cast<std::uint32_t>(i) * 3u + 1u);
      const glm::vec3 offset(std::cos(angle) * reach * age, 0.3f + 1.2f * age, std::sin(angle) * reach * age);
      glm::vec4 colour = effect->color;
      // Alpha falls towards zero as the age nears 1, which hides the jump back to the start when
      // the age wraps.
      colour.a *= 1.0f - age;
      list.sprites.push_back({origin + offset, colour, 0.25f * (1.0f - 0.5f * age)});
    }
  }
}

void SceneCollector::CollectInterface(engine::Engine& engine, glm::ivec2 screen, DrawList& list) {
  std::vector<engine::Canvas*> canvases;
  for (engine::Canvas* canvas : engine.FindComponents<engine::Canvas>()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    // Only canvas roots: a nested canvas draws as part of its parent's tree.
    const engine::Transform* parent = canvas->transform().Parent();
    // The search starts at the parent because the canvas would otherwise find itself.
    if (parent != nullptr && parent->gameObject().GetComponentInParent<engine::Canvas>() != nullptr) continue;
    if (canvas->renderMode == engine::CanvasRenderMode::WorldSpace) {
      CollectWorldCanvas(*canvas, list);
    } else {
      canvases.push_back(canvas);
    }
  }
  // A lower sortingOrder is drawn earlier and so ends up underneath. The stable sort keeps
  // canvases with equal orders in the order they were found, so they do not swap places.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const engine::Canvas* canvas : canvases) {
    CollectCanvasTree(canvas->gameObject(), static_cast<float>(screen.y), list);
  }
}

void SceneCollector::CollectCanvasTree(const engine::GameObject& object, float screenHeight, DrawList& list) {
  // An inactive object hides its whole subtree, whereas one that merely lacks an InterfaceRect
  // draws nothing itself but still has its children visited.
  if (!object.ActiveInHierarchy()) return;
  if (const auto* rect = object.GetComponent<engine::InterfaceRect>()) {
    // With a screen height of 800, a rect at y 100 that is 50 tall becomes a box from 650 down to
    // 700.
    const engine::Rect r = rect->ScreenRect();
    // The interface measures from the bottom-left; the window draws from the top-left.
    const ScreenRect box{{r.min.x, screenHeight - r.min.y - r.size.y}, {r.min.x + r.size.x, screenHeight - r.min.y}};
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled()) {
      engine::Vec4 colour = image->color;
      if (const auto* button = object.GetComponent<engine::Button>(); button && !button->interactable) {
        colour *= button->disabledColor;
      }
      list.images.push_back({box, image->sprite, colour, image->ShownFraction(), DirectionOf(*image), false, NextInterfaceOrder(list)});
    }
    // Taken after the image, so text on the same object gets the higher order and lies over its
    // own background.
    if (const auto* text = object.GetComponent<engine::Text>(); text && text->enabled() && !text->text.empty()) {
      const engine::Canvas* canvas = rect->OwningCanvas();
      const float scale = canvas != nullptr ? canvas->PixelScale() : 1.0f;
      list.texts.push_back({0.5f * (box.min + box.max), text->text, text->color, text->fontSize * scale, true, NextInterfaceOrder(list)});
    }
  }
  for (const engine::Transform* child : object.transform().Children()) {
    CollectCanvasTree(child->gameObject(), screenHeight, list);
  }
}

// Where a world canvas hangs and how its interface units map to the world: the camera's right
// and up axes, so what it shows faces the screen.
struct SceneCollector::WorldCanvasFrame {
  glm::vec3 origin{0.0f};  // the world point of the canvas's lower-left corner
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Taken from the canvas object's x and y scale with the sign dropped, so mirroring does not flip
  // the contents.
  glm::vec2 metresPerUnit{1.0f};
};

void SceneCollector::CollectWorldCanvas(const engine::Canvas& canvas, DrawList& list) {
  const engine::Transform& t = canvas.transform();
  const glm::vec3 scale = t.LossyScale();
  WorldCanvasFrame frame;
  frame.right = list.camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  frame.up = list.camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  frame.metresPerUnit = glm::abs(glm::vec2(scale.x, scale.y));
  const auto* rect = canvas.GetComponent<engine::InterfaceRect>();
  const glm::vec2 pivot = rect != nullptr ? rect->pivot : glm::vec2(0.5f);
  // Steps from the pivot back to the lower-left corner: a 200 by 100 canvas with pivot (0.5, 0)
  // and scale 0.01 gives (-1, 0), so the origin lies one metre left of the object.
  const glm::vec2 corner = -canvas.Size() * pivot * frame.metresPerUnit;
  frame.origin = t.Position() + frame.right * corner.x + frame.up * corner.y;
  // The dot product turns non-finite if any coordinate is, so one test covers all three, including
  // a bad size or pivot.
  if (!std::isfinite(glm::dot(frame.origin, frame.origin)) || !std::isfinite(frame.metresPerUnit.x) ||
      !std::isfinite(frame.metresPerUnit.y)) {
    return;
  }
  // The canvas's own image (a bubble's balloon) first, so what it holds draws over it.
  CollectWorldElement(canvas.gameObject(), canvas.CanvasRect(), frame, list);
  // Starts at the children because the canvas's own element was added just above and would
  // otherwise appear twice.
  for (const engine::Transform* child : t.Children()) CollectWorldCanvasTree(child->gameObject(), frame, list);
}

void SceneCollector::CollectWorldCanvasTree(const engine::GameObject& object, const WorldCanvasFrame& frame,
                                            DrawList& list) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* rect = object.GetComponent<engine::InterfaceRect>()) {
    CollectWorldElement(object, rect->CanvasRect(), frame, list);
  }
  for (const engine::Transform* child : object.transform().Children()) {
    CollectWorldCanvasTree(child->gameObject(), frame, list);
  }
}

void SceneCollector::CollectWorldElement(const engine::GameObject& object, const engine::Rect& r,
                                         const WorldCanvasFrame& frame, DrawList& list) {
  // A rect at (50, 20) of size (100, 40) with 0.01 metres per unit has its middle at (1.0, 0.4)
  // from the frame's origin.
  const glm::vec2 middle = (r.min + 0.5f * r.size) * frame.metresPerUnit;
  const glm::vec3 centre = frame.origin + frame.right * middle.x + frame.up * middle.y;
  if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled()) {
    list.worldImages.push_back({centre, glm::abs(r.size * frame.metresPerUnit), image->sprite, image->color,
                                image->ShownFraction(), DirectionOf(*image)});
  }
  if (const auto* text = object.GetComponent<engine::Text>(); text && text->enabled() && !text->text.empty()) {
    list.labels.push_back({centre, text->text, text->color, 24.0f, std::abs(text->fontSize * frame.metresPerUnit.y)});
  }
}

// Raises worldClipTop to the lower edge of the lowest bar: on a screen 800 high, bars whose rects
// start at y 700 and 650 have edges at 100 and 150, and 150 wins. An earlier larger value in the
// list is kept, up to the screen height.
void SceneCollector::CollectTopBar(engine::Engine& engine, float screenHeight, DrawList& list) {
  for (engine::TopBar* bar : engine.FindComponents<engine::TopBar>()) {
    if (!bar->IsActiveAndEnabled()) continue;
    const auto* rect = bar->GetComponent<engine::InterfaceRect>();
    const engine::Canvas* canvas = rect != nullptr ? rect->OwningCanvas() : nullptr;
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
    const engine::Rect r = rect->ScreenRect();  // empty on a world canvas
    if (r.size.y <= 0.0f) continue;
    const float lowerEdge = screenHeight - r.min.y;  // from the top, y down
    // The finite test comes first because a NaN would make the comparisons in max and clamp
    // meaningless.
    if (std::isfinite(lowerEdge)) list.worldClipTop = std::clamp(std::max(list.worldClipTop, lowerEdge), 0.0f, screenHeight);
  }
}

}  // namespace app
