/*
 * Checks the interface from layout to button press, on a 1000 x 2000 screen with one canvas.
 * Elements get their rectangles from anchors, position, size and pivot inside their parent, and
 * the canvas scale turns those units into pixels. Pointer queries and presses then look for the
 * topmost graphic at a pixel, and a press goes on from there to a button, which runs its listeners
 * and its bindings by name. Problems along the way end up as interface diagnostics, which the
 * tests read back as warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/present/Button.h"
#include "engine/present/Camera.h"
#include "engine/present/Canvas.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/InterfaceService.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/Text.h"

namespace engine {
namespace {

// A component with bindable operations, as a settings panel would have.
class Settings final : public Component {
  HAYSTACK_COMPONENT(Settings)

 public:
  // Kept per component, so a test can tell which instance an operation ran on.
  std::vector<std::string> calls;
  template <class B>
  static void Reflect(B& b) {
    b.Operation("SoundBtnToggle", [](Settings& s) { s.calls.push_back("sound"); });
    b.Operation("ButtonTipOnClick", [](Settings& s) { s.calls.push_back("tip"); });
  }
};

class Interface : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPresentationTypes(engine.types());
    // Settings exists only for these tests, so it has to be registered apart from the presentation
    // types.
    engine.types().Register<Settings>();
    // While the canvas scale is 1, canvas units equal pixels and the centre of the screen is (500,
    // 1000), the point most presses below aim at.
    ui().SetScreenSize({1000, 2000});
    canvas = &engine.CreateObject("Canvas").AddComponent<Canvas>();
  }
  InterfaceService& ui() { return engine.GetService<InterfaceService>(); }
  std::vector<std::string> warnings() const { return engine.diagnostics().Texts(DiagnosticCategory::Interface); }
  // A centred element of the given size at a position from the parent's centre.
  InterfaceRect& Element(std::string name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
    // Without a parent the element goes directly under the canvas.
    GameObject& o = engine.CreateObject(std::move(name), parent ? parent : &canvas->transform());
    auto& r = o.AddComponent<InterfaceRect>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  // Both are compared exactly, which works because the inputs are halves and whole numbers that
  // floats hold without rounding.
  Vec2 min, size;  // expected, in a 1000 x 2000 canvas
};

// Interface is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class InterfaceLayout : public Interface, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(InterfaceLayout, an_element_is_placed_by_its_anchors_position_size_and_pivot) {
  const auto& c = GetParam();
  auto& r = Element("e", c.anchoredPosition, c.sizeDelta);
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  Rect rect = r.CanvasRect();
  EXPECT_EQ(rect.min, c.min) << c.what;
  EXPECT_EQ(rect.size, c.size) << c.what;
}

// The size is the anchor span plus sizeDelta, and the pivot point sits at the anchor plus the
// position. For the corner case the anchor is (0, 2000) and the pivot (20, 1980); as the pivot is
// the element's top-left, its lower edge is at 1980 - 50 = 1930. With full stretch, -40 leaves 960
// x 1960 and a margin of 20 on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterfaceLayout,
    ::testing::Values(
        LayoutCase{"centred", {.5, .5}, {.5, .5}, {0, 0}, {100, 50}, {.5, .5}, {450, 975}, {100, 50}},
        LayoutCase{"moved from the centre", {.5, .5}, {.5, .5}, {100, -200}, {100, 50}, {.5, .5},
                   {550, 775}, {100, 50}},
        LayoutCase{"top-left corner, pivot at its own top-left", {0, 1}, {0, 1}, {20, -20},
                   {100, 50}, {0, 1}, {20, 1930}, {100, 50}},
        LayoutCase{"stretched full screen with a margin", {0, 0}, {1, 1}, {0, 0}, {-40, -40},
                   {.5, .5}, {20, 20}, {960, 1960}},
        LayoutCase{"stretched across the bottom", {0, 0}, {1, 0}, {0, 100}, {0, 200}, {.5, 0},
                   {0, 100}, {1000, 200}}));

TEST_F(Interface, children_lay_out_inside_their_parent_and_the_scale_factor_sizes_the_canvas) {
  auto& panel = Element("Panel", {0, 500}, {400, 400});
  auto& icon = Element("Icon", {0, 0}, {40, 40}, &panel.transform());
  icon.anchorMin = icon.anchorMax = {1, 1};
  // The panel is centred at (500, 1500) and reaches to (700, 1700). The icon is centred on that
  // corner, so its lower left is 20 less on both axes.
  EXPECT_EQ(icon.CanvasRect().min, Vec2(680, 1680));
  canvas->scaleFactor = 2.0f;
  EXPECT_EQ(canvas->Size(), Vec2(500, 1000));
  // On the 500 x 1000 canvas the panel's corner moves to (450, 1200) and the icon's to (430,
  // 1180); only then does the factor 2 turn units into pixels.
  EXPECT_EQ(icon.ScreenRect().min, Vec2(2 * 430, 2 * 1180)) << "the layout is in canvas units";
}

TEST_F(Interface, a_canvas_laid_out_for_a_reference_screen_keeps_its_places_and_presses_on_a_larger_one) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {500, 1000};
  auto& money = Element("Money", {0, -60}, {240, 70});
  money.anchorMin = money.anchorMax = {0.5f, 1.0f};
  money.gameObject().AddComponent<Image>();
  EXPECT_EQ(canvas->Size(), Vec2(500, 1000)) << "the layout's units are the reference screen's";
  // The anchor is the top middle (250, 1000), so the centre is (250, 940) and the lower left (130,
  // 905), all in reference units before doubling.
  EXPECT_EQ(money.ScreenRect().min, Vec2(2 * 130, 2 * 905));
  EXPECT_EQ(money.ScreenRect().size, Vec2(2 * 240, 2 * 70));
  EXPECT_NE(ui().GraphicAt({500, 1880}), nullptr) << "a press lands where the element is drawn";
  ui().SetScreenSize({500, 1000});
  EXPECT_EQ(money.ScreenRect().min, Vec2(130, 905));
  // At scale 1 the element ends at (370, 975), so the same pixel now misses it. Hit testing has to
  // follow the new screen size at once.
  EXPECT_EQ(ui().GraphicAt({500, 1880}), nullptr);
}

TEST_F(Interface, a_bad_screen_density_is_ignored_with_a_warning) {
  ui().SetPixelsPerInch(320.0f);
  ui().SetPixelsPerInch(-1.0f);
  EXPECT_FLOAT_EQ(ui().PixelsPerInch(), 320.0f);
  // The one warning belongs to the negative value; the valid 320 before it raised none.
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(Interface, a_world_position_lands_on_the_screen_point_the_camera_shows_it_at) {
  auto& cam = engine.CreateObject("Main Camera").AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 10.0f;
  cam.gameObject().tag = "MainCamera";
  // The screen's aspect is 0.5, so the camera sees 5 units to each side and 10 up. The point (2,
  // 3) becomes (0.7, 0.65) in the viewport, which is pixel (700, 1300).
  Vec3 v = cam.WorldToViewportPoint({2, 3, 10});
  Vec2 size = canvas->Size();
  // The coin image of the money counter: anchored from the centre of the canvas.
  auto& coin = Element("Coin", {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2}, {10, 10});
  Vec3 screen = cam.WorldToScreenPoint({2, 3, 10});
  EXPECT_NEAR(coin.ScreenRect().Center().x, screen.x, 1e-3f);
  EXPECT_NEAR(coin.ScreenRect().Center().y, screen.y, 1e-3f);
}

TEST_F(Interface, the_pointer_is_over_the_interface_only_where_an_active_target_graphic_is) {
  auto& panel = Element("Panel", {0, 0}, {200, 200});
  auto& image = panel.gameObject().AddComponent<Image>();
  struct Case {
    Vec2 pointer;
    bool over;
  };
  // The panel covers 400 to 600 by 900 to 1100. Its lower left corner still counts as inside, one
  // pixel further left does not.
  for (const Case& c : {Case{{500, 1000}, true}, Case{{400, 900}, true}, Case{{399, 1000}, false},
                        Case{{0, 0}, false}}) {
    ui().SetPointer(c.pointer, true);
    EXPECT_EQ(ui().IsPointerOverInterface(), c.over) << c.pointer.x << "," << c.pointer.y;
  }
  // Back over the panel, so that each false below has a single cause. Every switch is undone
  // before the next is tried.
  ui().SetPointer({500, 1000}, false);
  image.raycastTarget = false;
  EXPECT_FALSE(ui().IsPointerOverInterface()) << "a graphic that is not a target";
  image.raycastTarget = true;
  panel.gameObject().SetActive(false);
  EXPECT_FALSE(ui().IsPointerOverInterface()) << "a hidden panel";
  panel.gameObject().SetActive(true);
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  EXPECT_FALSE(ui().IsPointerOverInterface()) << "a canvas in the world";
}

TEST_F(Interface, the_element_on_top_is_the_later_one_on_the_higher_canvas) {
  auto& back = Element("Back", {0, 0}, {200, 200});
  auto* backImage = &back.gameObject().AddComponent<Image>();
  auto& front = Element("Front", {0, 0}, {100, 100});
  auto* frontText = &front.gameObject().AddComponent<Text>();
  EXPECT_EQ(ui().GraphicAt({500, 1000}), frontText);
  // Index 0 puts the front element before its sibling, so the other is now the later one and lies
  // on top.
  front.transform().SetSiblingIndex(0);
  EXPECT_EQ(ui().GraphicAt({500, 1000}), backImage);

  GameObject& popupRoot = engine.CreateObject("Popup");
  auto& popup = popupRoot.AddComponent<Canvas>();
  // The sorting order is weighed between canvases, ahead of the order of elements inside one.
  popup.sortingOrder = 5;
  GameObject& cover = engine.CreateObject("Cover", &popupRoot.transform());
  cover.AddComponent<InterfaceRect>().sizeDelta = {50, 50};
  auto* coverImage = &cover.AddComponent<Image>();
  EXPECT_EQ(ui().GraphicAt({500, 1000}), coverImage);
}

TEST_F(Interface, a_press_reaches_the_nearest_button_and_calls_its_bindings_by_name) {
  GameObject& manager = engine.CreateObject("GameManager");
  auto& settings = manager.AddComponent<Settings>();
  auto& soundButton = Element("SoundButton", {0, 0}, {200, 100});
  auto& button = soundButton.gameObject().AddComponent<Button>();
  soundButton.gameObject().AddComponent<Image>();
  // An empty component name lets any component of the target offer the operation; a filled one
  // limits the search to that type.
  button.onClick.push_back({Handle<GameObject>(&manager), "", "SoundBtnToggle"});
  auto& label = Element("Label", {0, 0}, {100, 50}, &soundButton.transform());
  // The label has no button of its own but is the topmost graphic at the centre, so the press has
  // to climb to its parent to find one.
  label.gameObject().AddComponent<Text>();

  EXPECT_TRUE(ui().PressAt({500, 1000})) << "through the label on the button";
  EXPECT_EQ(settings.calls, std::vector<std::string>{"sound"});
  EXPECT_NE(button.image(), nullptr);

  button.interactable = false;
  // False comes back both for a button that is not interactable and for an empty spot, and neither
  // runs a binding.
  EXPECT_FALSE(ui().PressAt({500, 1000}));
  EXPECT_FALSE(ui().PressAt({10, 10})) << "nothing there";
  EXPECT_EQ(settings.calls.size(), 1u);
}

TEST_F(Interface, a_listener_may_remove_itself_while_the_press_runs) {
  GameObject& manager = engine.CreateObject("GameManager");
  auto& settings = manager.AddComponent<Settings>();
  auto& button = Element("Collect", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  int presses = 0;
  button.AddListener([&] { ++presses; });
  button.AddListener(settings, "ButtonTipOnClick");
  // This listener changes the list while Click is going through it. It comes third, so the binding
  // it removes has already run in the first press.
  button.AddListener([&] { button.RemoveListener(settings, "ButtonTipOnClick"); });
  EXPECT_TRUE(button.Click());
  // The second press runs the counter and the remover, which now finds nothing to remove and does
  // no harm. That leaves two presses, one "tip" and two listeners.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(settings.calls, std::vector<std::string>{"tip"});
  EXPECT_EQ(button.ListenerCount(), 2u);
}

TEST_F(Interface, a_binding_that_reaches_no_operation_is_reported_with_the_button) {
  GameObject& manager = engine.CreateObject("GameManager");
  manager.AddComponent<Settings>();
  auto& button = Element("Restart", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  button.onClick.push_back({Handle<GameObject>(&manager), "", "RestartGame"});
  button.onClick.push_back({Handle<GameObject>(&manager), "Settings", "Missing"});
  button.onClick.push_back({Handle<GameObject>(), "", "SoundBtnToggle"});
  // The click counts as done even though no binding works. A failed binding does not stop the
  // next, so there is one warning each, in binding order.
  EXPECT_TRUE(button.Click());
  ASSERT_EQ(warnings().size(), 3u);
  EXPECT_EQ(warnings()[0],
            "button \"Restart\": no component of \"GameManager\" has an operation \"RestartGame\"");
  EXPECT_EQ(warnings()[1],
            "button \"Restart\": \"GameManager\" has no Settings with operation \"Missing\"");
  EXPECT_EQ(warnings()[2], "button \"Restart\": the target of \"SoundBtnToggle\" is missing");
}

TEST_F(Interface, a_filled_image_shows_its_fill_amount_within_zero_and_one) {
  auto& bar = Element("Bar", {0, 0}, {100, 10}).gameObject().AddComponent<Image>();
  bar.fillAmount = 0.25f;
  // fillAmount has no effect until the type is Filled, whatever value it holds.
  EXPECT_FLOAT_EQ(bar.ShownFraction(), 1.0f) << "a simple image shows whole";
  bar.type = ImageType::Filled;
  EXPECT_FLOAT_EQ(bar.ShownFraction(), 0.25f);
  bar.fillAmount = 1.5f;
  EXPECT_FLOAT_EQ(bar.ShownFraction(), 1.0f);
  bar.fillAmount = -1.0f;
  EXPECT_FLOAT_EQ(bar.ShownFraction(), 0.0f);
}

TEST_F(Interface, a_bad_screen_size_is_ignored_with_a_warning) {
  ui().SetScreenSize({0, 100});
  // One bad side refuses the whole size: the valid height of 100 is not taken over either.
  EXPECT_EQ(ui().ScreenSize(), Vec2(1000, 2000));
  EXPECT_EQ(warnings().size(), 1u);
}


TEST_F(Interface, a_copied_panel_binds_its_buttons_to_the_copy_not_the_template) {
  GameObject& prefab = engine.CreateTemplate("OfflinePanel");
  GameObject& handler = engine.CreateObject("Handler", &prefab.transform());
  handler.AddComponent<Settings>();
  GameObject& collect = engine.CreateObject("Collect", &prefab.transform());
  // The handle points at an object inside the template, which is what makes copying it delicate:
  // kept as it is, a copy's button would work on the template.
  collect.AddComponent<Button>().onClick.push_back(
      {Handle<GameObject>(&handler), "Settings", "SoundBtnToggle"});

  GameObject& copy = engine.Instantiate(prefab, &canvas->transform());
  Transform* copiedCollect = copy.transform().Find("Collect");
  Transform* copiedHandler = copy.transform().Find("Handler");
  ASSERT_TRUE(copiedCollect && copiedHandler);
  auto* button = copiedCollect->gameObject().GetComponent<Button>();
  ASSERT_EQ(button->onClick.size(), 1u);
  // On copying, a handle to an object within the template is redirected to the matching object of
  // the copy. The call counts below confirm it, one on the copy and none on the template.
  EXPECT_EQ(button->onClick[0].target.Get(), &copiedHandler->gameObject());
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(copiedHandler->gameObject().GetComponent<Settings>()->calls.size(), 1u);
  EXPECT_TRUE(handler.GetComponent<Settings>()->calls.empty());
}

}  // namespace
}  // namespace engine
