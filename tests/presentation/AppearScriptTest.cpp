// The appear effect: its three scale steps, mirrored objects, and the camera visit it asks
// for (only once per key with OneTimeZoom).
#include <gtest/gtest.h>

#include "presentation/AppearScript.h"
#include "presentation/PresentationScene.h"

using namespace presentationtest;
using game::AppearScript;

namespace {

// Adds an unlock manager to the common scene and runs one frame, so the manager is in place before
// a test creates its first effect.
struct AppearScene : Scene {
  FakeUnlockManager* manager = nullptr;
  AppearScene() {
    engine::GameObject& holder = Add("UnlockManager");
    holder.tag = "UnlockManager";
    manager = &holder.AddComponent<FakeUnlockManager>();
    Run(1);
  }
  // An inactive object with the effect, as content places a guarded object.
  AppearScript& Guarded(const std::string& name) {
    engine::GameObject& o = Add(name);
    // Switched off before the component is added, so a test can still set scale, key and flags
    // before activation starts the effect.
    o.SetActive(false);
    return o.AddComponent<AppearScript>();
  }
};

}  // namespace

TEST(AppearScript, pops_in_through_squash_and_stretch_in_half_a_second) {
  AppearScene s;
  AppearScript& appear = s.Guarded("Pen");
  engine::Transform& t = appear.transform();
  appear.gameObject().SetActive(true);
  // No frame has run since activation, so both the shrinking and the first step up happen inside
  // SetActive.
  EXPECT_LT(t.localScale.y, 0.2f) << "shrunk to nothing and a first step up";
  // Each of the three steps takes a sixth of a second: up to 0.9 wide and 1.2 high, then 1.1 wide
  // and 0.9 high, then back to the placed scale. The tolerances allow for frames that don't land
  // exactly on a sixth.
  s.RunSeconds(1.0 / 6.0);
  EXPECT_NEAR(t.localScale.y, 1.2f, 0.02f);
  EXPECT_NEAR(t.localScale.x, 0.9f, 0.02f);
  s.RunSeconds(1.0 / 6.0);
  EXPECT_NEAR(t.localScale.y, 0.9f, 0.03f);
  EXPECT_NEAR(t.localScale.x, 1.1f, 0.03f);
  // Longer than the last sixth (about 0.17 s), so the effect is over and the scale can be compared
  // exactly.
  s.RunSeconds(0.3);
  EXPECT_EQ(t.localScale, engine::Vec3(1.0f));
  EXPECT_FALSE(appear.IsAppearing());
}

TEST(AppearScript, a_mirrored_object_stays_mirrored) {
  AppearScene s;
  AppearScript& appear = s.Guarded("Fence");
  // The negative x is what mirrors the object. An effect that ended on a plain 1 would flip it
  // back.
  appear.transform().localScale = {-1.0f, 1.0f, 1.0f};
  appear.gameObject().SetActive(true);
  s.RunSeconds(0.6);
  EXPECT_EQ(appear.transform().localScale, engine::Vec3(-1.0f, 1.0f, 1.0f));
}

TEST(AppearScript, a_disabled_effect_lets_the_object_show_as_it_is) {
  AppearScene s;
  AppearScript& appear = s.Guarded("Barn");
  appear.transform().localScale = engine::Vec3(2.0f);
  // Disabled while the object is still off, so activation finds nothing to start and the scale of
  // 2 is never shrunk.
  appear.SetEnabled(false);
  appear.gameObject().SetActive(true);
  s.Run(3);
  EXPECT_EQ(appear.transform().localScale, engine::Vec3(2.0f));
}

TEST(AppearScript, with_one_time_zoom_it_asks_for_the_visit_only_while_its_key_is_unset) {
  AppearScene s;
  AppearScript& first = s.Guarded("Pen");
  first.withZoom = true;
  first.OneTimeZoom = true;
  first.key = "penzoomed";
  first.gameObject().SetActive(true);
  s.RunSeconds(0.6);
  EXPECT_EQ(s.manager->added, std::vector<std::string>{"Pen"});
  // The key is stored as 1 once the visit has been asked for, and that stored value blocks the
  // next one.
  EXPECT_EQ(s.e.store().GetInt("penzoomed"), 1);

  // Shown again (another run of the level): the key is set, so no second visit.
  first.gameObject().SetActive(false);
  first.gameObject().SetActive(true);
  s.RunSeconds(0.6);
  EXPECT_EQ(s.manager->added.size(), 1u);
}

TEST(AppearScript, without_one_time_zoom_it_joins_every_time_and_saves_nothing) {
  AppearScene s;
  AppearScript& appear = s.Guarded("Coop");
  appear.withZoom = true;
  appear.key = "coopzoomed";
  for (int i = 0; i < 2; ++i) {
    // On the first pass the object is already off, so this changes nothing. On the second it ends
    // the earlier showing, so that activation plays the effect again.
    appear.gameObject().SetActive(false);
    appear.gameObject().SetActive(true);
    s.RunSeconds(0.6);
  }
  EXPECT_EQ(s.manager->added, (std::vector<std::string>{"Coop", "Coop"}));
  // A key is given, yet without OneTimeZoom it must be neither needed nor written.
  EXPECT_FALSE(s.e.store().HasKey("coopzoomed"));
}

TEST(AppearScript, without_an_unlock_manager_the_zoom_does_nothing) {
  // The plain scene is used here because AppearScene would bring a manager along.
  Scene s;
  engine::GameObject& o = s.Add("Lonely");
  auto& appear = o.AddComponent<AppearScript>();
  appear.OneTimeZoom = true;
  appear.key = "lonely";
  s.Run(1);
  appear.Zoom();
  // The key must stay unset when nobody could take the request, or the one visit would count as
  // spent without being shown.
  EXPECT_FALSE(s.e.store().HasKey("lonely"));
}
