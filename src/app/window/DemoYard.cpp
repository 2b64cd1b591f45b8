/*
 * Builds a small scene in code and wraps it in the hooks a window runs it with. Build makes a
 * walking player, a yard of plain shapes and a screen interface, which together exercise meshes,
 * an outline, particles, world text, and interface images and text. Hooks ties this to the shipped
 * font and to SceneCollector, so the yard is drawn by the same path as any other scene.
 */
#include "app/window/DemoYard.h"

#include "app/window/ContentArt.h"
#include "app/window/DemoWalker.h"
#include "app/draw/SceneCollector.h"
#include "engine/GameObject.h"
#include "engine/present/Canvas.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/Outline.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/Text.h"
#include "engine/present/WorldText.h"

namespace app {

namespace {

engine::MeshRenderer& Shape(engine::GameObject& o, engine::PrimitiveShape shape, glm::vec4 colour) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.shape = shape;
  r.SetColor(colour);
  return r;
}

// Anchor and pivot are the same point, so a panel hangs from its own matching corner or edge:
// anchored at (1, 1), its top-right corner sits in the canvas's top-right corner, and an offset of
// (-16, -16) moves it inward.
engine::GameObject& Panel(engine::Engine& engine, engine::GameObject& canvas, const char* name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size) {
  engine::GameObject& o = engine.CreateObject(name, &canvas.transform());
  auto& rect = o.AddComponent<engine::InterfaceRect>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return o;
}

}  // namespace

void DemoYard::Build(engine::Engine& engine) {
  engine::GameObject& player = engine.CreateObject("Player");
  // The tag matters more than the name: no camera is created here, so SceneCollector looks for
  // this tag to frame the view.
  player.tag = "Player";
  // The walker sits on the parent, which has no mesh, so body, nose and label move and turn along
  // with it.
  player.AddComponent<DemoWalker>();
  engine::GameObject& body = engine.CreateObject("Body", &player.transform());
  body.transform().localPosition = {0.0f, 0.8f, 0.0f};
  body.transform().localScale = glm::vec3(0.8f);
  Shape(body, engine::PrimitiveShape::Capsule, {0.95f, 0.55f, 0.2f, 1.0f});
  engine::GameObject& nose = engine.CreateObject("Nose", &player.transform());
  // Set forward along +Z, the way DemoWalker turns the player, so the heading can be seen on an
  // otherwise round body.
  nose.transform().localPosition = {0.0f, 1.2f, 0.4f};
  nose.transform().localScale = glm::vec3(0.25f);
  Shape(nose, engine::PrimitiveShape::Sphere, {0.98f, 0.85f, 0.7f, 1.0f});
  engine::GameObject& label = engine.CreateObject("Label", &player.transform());
  label.transform().localPosition = {0.0f, 2.3f, 0.0f};
  auto& text = label.AddComponent<engine::WorldText>();
  text.text = "Player";
  text.fontSize = 0.5f;

  struct Thing {
    const char* name;
    engine::PrimitiveShape shape;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec4 colour;
  };
  // Positions are centres, so each box's y is half its height to rest on the ground: the Machine
  // is 1.8 tall and sits at 0.9.
  const Thing things[] = {
      {"Pen", engine::PrimitiveShape::Box, {-2.6f, 0.3f, 3.2f}, {2.4f, 0.6f, 2.4f}, {0.62f, 0.45f, 0.30f, 1.0f}},
      {"Machine", engine::PrimitiveShape::Box, {2.4f, 0.9f, 3.6f}, {1.6f, 1.8f, 1.6f}, {0.40f, 0.62f, 0.88f, 1.0f}},
      {"Counter", engine::PrimitiveShape::Box, {0.0f, 0.5f, -4.5f}, {3.0f, 1.0f, 1.0f}, {0.86f, 0.36f, 0.32f, 1.0f}},
      {"Silo", engine::PrimitiveShape::Cylinder, {-2.6f, 1.5f, -1.8f}, {1.2f, 1.5f, 1.2f}, {0.92f, 0.92f, 0.88f, 1.0f}},
      {"Egg", engine::PrimitiveShape::Sphere, {2.5f, 0.2f, -1.5f}, {0.35f, 0.45f, 0.35f}, {0.98f, 0.96f, 0.9f, 1.0f}},
      {"Egg", engine::PrimitiveShape::Sphere, {2.9f, 0.2f, -1.3f}, {0.35f, 0.45f, 0.35f}, {0.98f, 0.96f, 0.9f, 1.0f}},
  };
  engine::GameObject& yard = engine.CreateObject("Yard");
  for (const Thing& t : things) {
    engine::GameObject& o = engine.CreateObject(t.name, &yard.transform());
    o.transform().localPosition = t.position;
    o.transform().localScale = t.scale;
    Shape(o, t.shape, t.colour);
  }
  // The path is made of the names given above, so renaming the yard or the machine would silently
  // leave out the outline and the particles.
  if (engine::GameObject* machine = engine.FindByPath("Yard/Machine")) {
    machine->AddComponent<engine::Outline>().color = {1.0f, 0.95f, 0.4f, 1.0f};
    machine->AddComponent<engine::ParticleEffect>().color = {1.0f, 1.0f, 1.0f, 0.8f};
  }

  engine::GameObject& canvas = engine.CreateObject("Interface");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& money = Panel(engine, canvas, "Money", {1.0f, 1.0f}, {-16.0f, -16.0f}, {150.0f, 48.0f});
  money.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
  // Shares the object with the dark image; CollectCanvasTree adds the image first, so the amount
  // stays readable on top.
  auto& amount = money.AddComponent<engine::Text>();
  amount.text = "$ 120";
  amount.fontSize = 30.0f;
  // Anchored to the middle of the top edge and moved 80 units down, which puts it below the money
  // panel's 16 + 48 = 64.
  engine::GameObject& bar = Panel(engine, canvas, "Progress", {0.5f, 1.0f}, {0.0f, -80.0f}, {220.0f, 18.0f});
  auto& fill = bar.AddComponent<engine::Image>();
  // Without the Filled type, DirectionOf would ignore the image's fill method.
  fill.type = engine::ImageType::Filled;
  fill.fillAmount = 0.6f;
  fill.color = {0.35f, 0.85f, 0.35f, 1.0f};
}

WindowHooks DemoYard::Hooks() {
  WindowHooks hooks;
  hooks.setUp = [](engine::Engine& engine, const WindowOptions&, std::ostream&) {
    engine::RegisterPresentationTypes(engine.types());
    engine.types().Register<DemoWalker>();
    Build(engine);
    return true;
  };
  // Only the content path is given, so the sprite and font folders keep ContentArt's default
  // names.
  hooks.font = [](std::ostream& err) { return LoadInterfaceFont(ContentArt{ShippedContent()}, err); };
  hooks.collect = [](engine::Engine& engine, DrawList& list) { SceneCollector::Collect(engine, list); };
  return hooks;
}

}  // namespace app
