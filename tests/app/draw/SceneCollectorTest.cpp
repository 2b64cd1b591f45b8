/*
 * Checks how a scene's components turn into the lists that are drawn: meshes, world overlays,
 * screen interface, camera and the cut-off under the top bar. Each test builds objects by hand on
 * an empty engine, calls Collect and compares the numbers that come out. No frame is ever run, so
 * the collector must work from the components' state at the moment of the call. Many tests add a
 * box named Thing first, because a scene without renderers is drawn as markers instead.
 */
#include "app/draw/SceneCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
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

namespace {

using app::DrawList;
using app::Primitive;
using app::SceneCollector;

// The screen is fixed at 540 x 960 before each test, because interface rectangles are laid out
// against it; a test that needs another size sets it again itself.
class SceneCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_.GetService<engine::InterfaceService>().SetScreenSize({540.0f, 960.0f}); }

  // The renderer is returned by reference so that a test can go on to colour it, disable it or
  // reach its object; the object itself stays with the engine.
  engine::MeshRenderer& AddShape(const char* name, engine::PrimitiveShape shape, glm::vec3 at) {
    engine::GameObject& o = engine_.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.shape = shape;
    return r;
  }
  // Each call fills a new list, so a test may change a component and collect again without old
  // entries mixing in.
  DrawList Collect() {
    DrawList list;
    SceneCollector::Collect(engine_, list);
    return list;
  }
  engine::Engine engine_;
};

TEST_F(SceneCollectorTest, mesh_renderers_draw_in_their_shape_colour_and_place_and_disabled_ones_do_not) {
  auto& ball = AddShape("Ball", engine::PrimitiveShape::Sphere, {1, 2, 3});
  ball.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  // Two ways of being hidden are covered: the renderer disabled on a live object, and a live
  // renderer on an inactive object.
  AddShape("Hidden", engine::PrimitiveShape::Box, {0, 0, 0}).SetEnabled(false);
  AddShape("Away", engine::PrimitiveShape::Box, {0, 0, 0}).gameObject().SetActive(false);
  const DrawList list = Collect();
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.meshes[0].shape, Primitive::Sphere);
  EXPECT_EQ(list.meshes[0].colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(glm::vec3(list.meshes[0].model[3]), glm::vec3(1, 2, 3));
  EXPECT_TRUE(list.labels.empty()) << "no markers once the scene has renderers";
}

TEST_F(SceneCollectorTest, a_named_mesh_stands_in_as_its_content_bounds) {
  auto& r = AddShape("Tractor", engine::PrimitiveShape::Mesh, {10, 0, 0});
  // The box is placed by the bounds, not by the object's origin: position (10, 0, 0) plus centre
  // (0, 1, 0) gives (10, 1, 0). With no rotation, the third column of the model matrix holds the
  // depth, 4.
  r.meshCenter = {0.0f, 1.0f, 0.0f};
  r.meshSize = {2.0f, 2.0f, 4.0f};
  const DrawList list = Collect();
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.meshes[0].shape, Primitive::Box);
  EXPECT_EQ(glm::vec3(list.meshes[0].model[3]), glm::vec3(10, 1, 0));
  EXPECT_FLOAT_EQ(list.meshes[0].model[2].z, 4.0f);
}

TEST_F(SceneCollectorTest, an_enabled_outline_highlights_its_renderer) {
  auto& r = AddShape("Pen", engine::PrimitiveShape::Box, {0, 0, 0});
  auto& outline = r.gameObject().AddComponent<engine::Outline>();
  outline.color = {1, 1, 0, 1};
  EXPECT_TRUE(Collect().meshes[0].outlined);
  EXPECT_EQ(Collect().meshes[0].outlineColour, glm::vec4(1, 1, 0, 1));
  // The next collect must lose the highlight although the Outline component is still on the
  // object.
  outline.SetEnabled(false);
  EXPECT_FALSE(Collect().meshes[0].outlined);
}

TEST_F(SceneCollectorTest, the_main_camera_sets_the_view) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  // This camera is created first and has no tag, so taking the first camera found would give a
  // size of 2 rather than 9.5.
  engine::GameObject& other = engine_.CreateObject("Other");
  other.AddComponent<engine::Camera>().orthographicSize = 2.0f;
  engine::GameObject& main = engine_.CreateObject("Main");
  main.tag = "MainCamera";
  main.transform().localPosition = {0, 12, -9};
  auto& camera = main.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 9.5f;
  const DrawList list = Collect();
  EXPECT_TRUE(list.camera.orthographic);
  EXPECT_FLOAT_EQ(list.camera.orthographicSize, 9.5f);
  EXPECT_EQ(list.camera.position, glm::vec3(0, 12, -9));
}

TEST_F(SceneCollectorTest, lines_particles_and_world_text_become_world_overlays) {
  engine::GameObject& path = engine_.CreateObject("Path");
  auto& line = path.AddComponent<engine::LineRenderer>();
  // Three points make two segments when open; the loop adds a third from (1, 0, 1) back to the
  // origin.
  line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  line.loop = true;
  line.width = 0.2f;
  engine::GameObject& dust = engine_.CreateObject("Dust");
  dust.AddComponent<engine::ParticleEffect>().Play();
  engine::GameObject& sign = engine_.CreateObject("Sign");
  // The label's size is font size times object scale: 2.0 x 0.5 gives 1 m.
  sign.transform().localScale = glm::vec3(0.5f);
  auto& text = sign.AddComponent<engine::WorldText>();
  text.text = "3/6";
  text.fontSize = 2.0f;
  const DrawList list = Collect();
  EXPECT_EQ(list.lines.size(), 3u) << "a loop closes back to its first point";
  EXPECT_FLOAT_EQ(list.lines[0].widthMetres, 0.2f);
  EXPECT_FALSE(list.sprites.empty());
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "3/6");
  EXPECT_FLOAT_EQ(list.labels[0].sizeMetres, 1.0f);
}

TEST_F(SceneCollectorTest, screen_interface_is_laid_out_top_down_in_pixels_and_sorted_by_canvas_order) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  // Builds a canvas with one panel fixed to the top-left corner and returns the panel, so that a
  // test can hang more components on it.
  auto addCanvas = [&](const char* name, int order, glm::vec4 colour) {
    engine::GameObject& c = engine_.CreateObject(name);
    c.AddComponent<engine::Canvas>().sortingOrder = order;
    engine::GameObject& e = engine_.CreateObject("Panel", &c.transform());
    auto& rect = e.AddComponent<engine::InterfaceRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};  // top-left corner
    rect.sizeDelta = {100.0f, 40.0f};
    e.AddComponent<engine::Image>().color = colour;
    return &e;
  };
  // The canvas with the higher order is created first, so a list left in creation order would fail
  // the colour checks below.
  engine::GameObject* top = addCanvas("Popups", 5, {1, 0, 0, 1});
  addCanvas("Hud", 0, {0, 1, 0, 1});
  auto& label = top->AddComponent<engine::Text>();
  label.text = "Buy";
  label.fontSize = 20.0f;
  const DrawList list = Collect();
  ASSERT_EQ(list.images.size(), 2u);
  EXPECT_EQ(list.images[0].colour, glm::vec4(0, 1, 0, 1)) << "the lower canvas first";
  EXPECT_EQ(list.images[1].colour, glm::vec4(1, 0, 0, 1));
  // Anchors count upwards, with 1 at the top, while collected pixels count down from the top edge.
  // The 100 x 40 panel in the corner therefore spans y 0 to 40, and its centred text sits at y 20.
  EXPECT_NEAR(list.images[1].rect.min.y, 0.0f, 1e-3f);
  EXPECT_NEAR(list.images[1].rect.max.y, 40.0f, 1e-3f);
  EXPECT_NEAR(list.images[1].rect.max.x, 100.0f, 1e-3f);
  ASSERT_EQ(list.texts.size(), 1u);
  EXPECT_TRUE(list.texts[0].centred);
  EXPECT_NEAR(list.texts[0].position.y, 20.0f, 1e-3f);
}

// The expected sequence holds four rules at once: canvases go by sorting order, a parent comes
// before its children, siblings keep their creation order, and an element's image comes before its
// own text.
TEST_F(SceneCollectorTest, interface_elements_draw_back_to_front_so_a_panel_covers_the_writing_under_it) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  auto addElement = [&](engine::Transform* parent, const char* sprite, const char* words) -> engine::GameObject& {
    engine::GameObject& e = engine_.CreateObject(sprite, parent);
    e.AddComponent<engine::InterfaceRect>().sizeDelta = {100.0f, 40.0f};
    e.AddComponent<engine::Image>().sprite = sprite;
    if (words != nullptr) e.AddComponent<engine::Text>().text = words;
    return e;
  };
  // Created first but given order 9, so its toast must still come after everything on the Hud
  // canvas.
  engine::GameObject& popups = engine_.CreateObject("Popups");
  popups.AddComponent<engine::Canvas>().sortingOrder = 9;
  addElement(&popups.transform(), "toast", "sold");
  engine::GameObject& hud = engine_.CreateObject("Hud");
  hud.AddComponent<engine::Canvas>();
  addElement(&hud.transform(), "style", "STYLE");
  engine::GameObject& panel = addElement(&hud.transform(), "panel", nullptr);
  addElement(&panel.transform(), "row", "COLLECT");
  const DrawList list = Collect();
  std::vector<std::string> order;
  // Images and texts are stored in separate lists, which alone can't show that a panel covers an
  // earlier text; this walk merges them into the one drawing sequence.
  app::ForEachInterfaceElement(
      list, [&](const app::ScreenImage& image) { order.push_back(image.sprite); },
      [&](const app::ScreenText& text) { order.push_back(text.text); });
  EXPECT_EQ(order, (std::vector<std::string>{"style", "STYLE", "panel", "row", "COLLECT", "toast", "sold"}));
}

TEST_F(SceneCollectorTest, filled_images_keep_their_fill_and_direction) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  engine::GameObject& c = engine_.CreateObject("Hud");
  c.AddComponent<engine::Canvas>();
  engine::GameObject& e = engine_.CreateObject("Timer", &c.transform());
  e.AddComponent<engine::InterfaceRect>();
  auto& image = e.AddComponent<engine::Image>();
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Radial;
  // Out of range on purpose: the collected fill must be clamped to 1.
  image.fillAmount = 1.7f;
  DrawList list = Collect();
  ASSERT_EQ(list.images.size(), 1u);
  EXPECT_EQ(list.images[0].direction, app::FillDirection::Radial);
  EXPECT_FLOAT_EQ(list.images[0].fill, 1.0f);
  // fillMethod and fillAmount keep their old values here, yet a Simple image must come out full
  // and with the default direction.
  image.type = engine::ImageType::Simple;
  list = Collect();
  EXPECT_FLOAT_EQ(list.images[0].fill, 1.0f);
  EXPECT_EQ(list.images[0].direction, app::FillDirection::Horizontal);
}

TEST_F(SceneCollectorTest, a_world_canvas_shows_its_images_and_text_facing_the_screen_at_its_object) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  engine::GameObject& camera = engine_.CreateObject("Main");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>();
  // With the camera tilted by 52 degrees, the screen's up differs from the world's, so a bubble
  // laid out along world axes would miss the expected place.
  camera.transform().localRotation = engine::QuatFromEuler({52.0f, 0.0f, 0.0f});
  // A bubble 100 x 50 units at 0.01 m a unit, hung by its bottom middle over a customer.
  engine::GameObject& bubble = engine_.CreateObject("Bubble");
  bubble.transform().localPosition = {2, 3, 4};
  bubble.transform().localScale = glm::vec3(0.01f);
  bubble.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
  auto& frame = bubble.AddComponent<engine::InterfaceRect>();
  frame.sizeDelta = {100.0f, 50.0f};
  frame.pivot = {0.5f, 0.0f};
  engine::GameObject& icon = engine_.CreateObject("Icon", &bubble.transform());
  auto& iconRect = icon.AddComponent<engine::InterfaceRect>();
  iconRect.anchorMin = iconRect.anchorMax = {0.0f, 0.5f};  // the left middle
  iconRect.pivot = {0.0f, 0.5f};
  iconRect.sizeDelta = {40.0f, 40.0f};
  auto& image = icon.AddComponent<engine::Image>();
  image.sprite = "egg";
  image.color = {1, 1, 0, 1};
  auto& count = icon.AddComponent<engine::Text>();
  count.text = "3";
  count.fontSize = 30.0f;
  // This has a rectangle and an image like the icon; only its being inactive keeps the count of
  // world images at one.
  engine::GameObject& hidden = engine_.CreateObject("Hidden", &bubble.transform());
  hidden.AddComponent<engine::InterfaceRect>();
  hidden.AddComponent<engine::Image>();
  hidden.SetActive(false);

  const DrawList list = Collect();
  EXPECT_TRUE(list.images.empty()) << "a world canvas is not screen interface";
  ASSERT_EQ(list.worldImages.size(), 1u);
  const app::WorldImage& shown = list.worldImages[0];
  EXPECT_EQ(shown.sprite, "egg");
  EXPECT_EQ(shown.colour, glm::vec4(1, 1, 0, 1));
  // Canvas units become metres through the object's scale: 40 x 0.01 gives 0.4, and the font size
  // of 30 gives 0.3.
  EXPECT_NEAR(shown.sizeMetres.x, 0.4f, 1e-4f);
  EXPECT_NEAR(shown.sizeMetres.y, 0.4f, 1e-4f);
  // The icon's middle is 30 units right of the bubble's left edge and 25 up from its base.
  const glm::vec3 right = list.camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = list.camera.rotation * glm::vec3(0, 1, 0);
  // The bubble hangs by its bottom middle, so its left edge is 50 units, 0.5 m, to the left. Half
  // the icon's width brings its middle back by 0.2, and half the bubble's height lifts it by 0.25.
  const glm::vec3 expected = glm::vec3(2, 3, 4) + right * (-0.5f + 0.2f) + up * 0.25f;
  EXPECT_NEAR(glm::distance(shown.centre, expected), 0.0f, 1e-4f);
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "3");
  EXPECT_NEAR(list.labels[0].sizeMetres, 0.3f, 1e-4f);
  EXPECT_NEAR(glm::distance(list.labels[0].anchor, expected), 0.0f, 1e-4f);
}

TEST_F(SceneCollectorTest, a_world_canvas_draws_its_own_balloon_first_and_centred_on_its_rect) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  engine::GameObject& bubble = engine_.CreateObject("Bubble");
  bubble.transform().localPosition = {1, 2, 3};
  bubble.transform().localScale = glm::vec3(0.01f);
  bubble.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
  auto& frame = bubble.AddComponent<engine::InterfaceRect>();
  frame.sizeDelta = {200.0f, 100.0f};
  frame.pivot = {0.5f, 0.0f};  // hung by its tail
  // The image sits on the canvas object itself, not on a child, so the collector must draw the
  // root's own image as well.
  bubble.AddComponent<engine::Image>().sprite = "bubble";
  engine::GameObject& icon = engine_.CreateObject("Icon", &bubble.transform());
  // Only the size is set, so the icon keeps the default anchors and pivot, which centre it in the
  // bubble; the last check relies on that.
  icon.AddComponent<engine::InterfaceRect>().sizeDelta = {80.0f, 80.0f};
  icon.AddComponent<engine::Image>().sprite = "egg";

  const DrawList list = Collect();
  ASSERT_EQ(list.worldImages.size(), 2u);
  EXPECT_EQ(list.worldImages[0].sprite, "bubble") << "the balloon draws under what it holds";
  EXPECT_EQ(list.worldImages[1].sprite, "egg");
  EXPECT_NEAR(list.worldImages[0].sizeMetres.x, 2.0f, 1e-4f);
  EXPECT_NEAR(list.worldImages[0].sizeMetres.y, 1.0f, 1e-4f);
  const glm::vec3 up = list.camera.rotation * glm::vec3(0, 1, 0);
  // The object's position is the tail. The balloon is 100 x 0.01 = 1 m tall, so its centre lies
  // 0.5 m further along the screen's up.
  EXPECT_NEAR(glm::distance(list.worldImages[0].centre, glm::vec3(1, 2, 3) + up * 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(list.worldImages[1].centre, list.worldImages[0].centre), 0.0f, 1e-4f);
}

TEST_F(SceneCollectorTest, the_top_bar_sets_where_the_world_is_cut_off_on_every_screen_size) {
  AddShape("Thing", engine::PrimitiveShape::Box, {0, 0, 0});
  engine::GameObject& hud = engine_.CreateObject("Hud");
  auto& canvas = hud.AddComponent<engine::Canvas>();
  canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {540.0f, 960.0f};
  engine::GameObject& bar = engine_.CreateObject("Bar", &hud.transform());
  auto& rect = bar.AddComponent<engine::InterfaceRect>();
  // The anchors span the full width, so a sizeDelta of 0 in x means as wide as the screen, while
  // 120 is the height hanging from the top edge.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, 120.0f};
  auto& marker = bar.AddComponent<engine::TopBar>();
  EXPECT_NEAR(Collect().worldClipTop, 120.0f, 1e-3f);
  // Twice the reference resolution on both axes scales the canvas by 2, taking the cut-off from
  // 120 to 240 pixels.
  engine_.GetService<engine::InterfaceService>().SetScreenSize({1080.0f, 1920.0f});
  EXPECT_NEAR(Collect().worldClipTop, 240.0f, 1e-3f) << "the bar scales with the interface";
  marker.SetEnabled(false);
  EXPECT_FLOAT_EQ(Collect().worldClipTop, 0.0f);
  // Switched back on so that the last check can reach 0 only through the inactive canvas.
  marker.SetEnabled(true);
  hud.SetActive(false);
  EXPECT_FLOAT_EQ(Collect().worldClipTop, 0.0f) << "a hidden interface leaves the whole screen to the world";
}

// This test adds no Thing box, so the player can only appear as its marker, the capsule.
TEST_F(SceneCollectorTest, a_scene_without_renderers_falls_back_to_markers) {
  engine::GameObject& player = engine_.CreateObject("Player");
  player.tag = "Player";
  const DrawList list = Collect();
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.meshes[0].shape, Primitive::Capsule);
}

}  // namespace
