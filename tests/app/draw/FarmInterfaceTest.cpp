// The first farm's interface and world signs as the shipped content lays them out, collected
// for drawing: the same relative size on a small window and a large phone, the order bubble's
// balloon over the customer being served, a sign on every buy zone and a full stack that stays
// in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameCommandLine.h"
#include "app/draw/SceneCollector.h"
#include "customers/CustomerPoint.h"
#include "engine/GameObject.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"
#include "engine/present/InterfaceService.h"
#include "player/CollectedResources.h"

namespace {

namespace fs = std::filesystem;
using app::DrawList;

// The repository's content folder, as the build gives it.
fs::path Shipped() { return fs::path(HAYSTACK_CONTENT); }
// The scene every test in this suite plays on; SetUp fails if the content has no scene that loads
// under this number.
constexpr int kFarmScene = 1;

// The engine is built anew for each test and saves into an in-memory store, so zones opened,
// orders set or stacks filled by one test never reach the next.
class FarmInterface : public ::testing::Test {
 protected:
  // The order matters: component types are registered before the folder is loaded, and the startup
  // hooks run before the scene loads. A failed ASSERT here ends the set-up, and the test body is
  // then not run, so no test looks at a half-loaded farm.
  void SetUp() override {
    app::RegisterContentTypes(engine_);
    engine_.SetStore(engine::SaveStore::InMemory());
    const auto loaded = engine::ContentLoader::LoadFolder(engine_, Shipped());
    ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
    engine_.types().RunStartupHooks(engine_);
    ASSERT_TRUE(engine_.scenes().LoadSceneImmediately(kFarmScene)) << engine_.scenes().LastError();
    // Three steps of a sixtieth, 0.05 s of game time, pass before any test reads the farm.
    for (int i = 0; i < 3; ++i) engine_.RunFrame(1.0 / 60.0);
  }
  // No frame runs between setting the size and collecting, so two calls in a row differ by the
  // screen size alone and their lists can be compared element by element.
  DrawList CollectAt(glm::vec2 screen) {
    engine_.GetService<engine::InterfaceService>().SetScreenSize(screen);
    DrawList list;
    app::SceneCollector::Collect(engine_, list);
    return list;
  }
  // The id is the one the content gives the object, looked up through ContentIds rather than by
  // the object's name.
  engine::GameObject& Object(const char* id) {
    engine::GameObject* o = engine_.GetService<engine::ContentIds>().Find(id);
    EXPECT_NE(o, nullptr) << "no object #" << id << " in the farm";
    return *o;
  }
  engine::Engine engine_;
};

// All three screens are 9:16, so one factor k serves both axes: 1080 / 540 gives 2 and 720 / 540
// gives 1.333. An edge at 30 pixels on the small screen must land at 60 and at 40. A screen of
// another shape would need more than this single factor.
TEST_F(FarmInterface, every_screen_element_keeps_its_relative_place_and_size_on_a_larger_screen) {
  const glm::vec2 small(540.0f, 960.0f);
  const DrawList reference = CollectAt(small);
  ASSERT_FALSE(reference.images.empty());
  ASSERT_FALSE(reference.texts.empty());
  for (const glm::vec2& screen : {glm::vec2(1080.0f, 1920.0f), glm::vec2(720.0f, 1280.0f)}) {
    const DrawList list = CollectAt(screen);
    const float k = screen.x / small.x;
    // Elements are paired by index, so the counts must match before the loop may read both lists;
    // the pairing also relies on the collecting order not depending on the screen size.
    ASSERT_EQ(list.images.size(), reference.images.size());
    for (std::size_t i = 0; i < list.images.size(); ++i) {
      EXPECT_NEAR(list.images[i].rect.min.x, k * reference.images[i].rect.min.x, 0.01f) << list.images[i].sprite;
      EXPECT_NEAR(list.images[i].rect.min.y, k * reference.images[i].rect.min.y, 0.01f) << list.images[i].sprite;
      EXPECT_NEAR(list.images[i].rect.max.x, k * reference.images[i].rect.max.x, 0.01f) << list.images[i].sprite;
      EXPECT_NEAR(list.images[i].rect.max.y, k * reference.images[i].rect.max.y, 0.01f) << list.images[i].sprite;
    }
    ASSERT_EQ(list.texts.size(), reference.texts.size());
    for (std::size_t i = 0; i < list.texts.size(); ++i) {
      EXPECT_NEAR(list.texts[i].sizePixels, k * reference.texts[i].sizePixels, 0.01f) << list.texts[i].text;
      EXPECT_NEAR(list.texts[i].position.y, k * reference.texts[i].position.y, 0.01f) << list.texts[i].text;
    }
    EXPECT_NEAR(list.worldClipTop, k * reference.worldClipTop, 0.01f);
  }
}

TEST_F(FarmInterface, the_money_counter_sits_on_a_backing_inside_the_top_bar) {
  const DrawList list = CollectAt({540.0f, 960.0f});
  const auto backing = std::find_if(list.images.begin(), list.images.end(),
                                    [](const app::ScreenImage& i) { return i.sprite == "pill"; });
  ASSERT_NE(backing, list.images.end()) << "the money counter has no backing";
  const auto coin = std::find_if(list.images.begin(), list.images.end(),
                                 [](const app::ScreenImage& i) { return i.sprite == "money"; });
  ASSERT_NE(coin, list.images.end());
  // Position in the list is the drawing order: the lower index is drawn first and so lies
  // underneath.
  EXPECT_LT(backing - list.images.begin(), coin - list.images.begin()) << "the backing draws under the coin";
  // Only the coin's middle has to lie on the backing, so its edges may overhang.
  EXPECT_TRUE(backing->rect.Contains(0.5f * (coin->rect.min + coin->rect.max)));
  EXPECT_GT(list.worldClipTop, backing->rect.max.y) << "the bar covers the counter";
  // worldClipTop is in pixels counted down from the top edge, so on this 960-pixel screen the bar
  // must end above 144.
  EXPECT_LT(list.worldClipTop, 0.15f * 960.0f) << "the bar leaves the world most of the screen";
}

TEST_F(FarmInterface, the_desks_order_bubble_hangs_its_balloon_over_the_customer_at_the_serving_spot) {
  auto* desk = Object("desk").GetComponent<game::CustomerPoint>();
  ASSERT_NE(desk, nullptr);
  // The order is written straight into the desk, one product and four of it, instead of being
  // played for. SetGraphic is then called and no frame follows, so the bubble must show the order
  // as a result of that call alone.
  desk->firstType = game::ResourcesType::Egg;
  desk->isOnly1Product = true;
  desk->firstInputCap = 4;
  desk->SetGraphic();
  const DrawList list = CollectAt({540.0f, 960.0f});
  ASSERT_GE(list.worldImages.size(), 2u);
  const auto balloon = std::find_if(list.worldImages.begin(), list.worldImages.end(),
                                    [](const app::WorldImage& i) { return i.sprite == "bubble"; });
  ASSERT_NE(balloon, list.worldImages.end()) << "the balloon is not drawn";
  const auto icon = std::find_if(list.worldImages.begin(), list.worldImages.end(),
                                 [](const app::WorldImage& i) { return i.sprite == "egg"; });
  ASSERT_NE(icon, list.worldImages.end()) << "the ordered item's icon is not drawn";
  EXPECT_LT(balloon - list.worldImages.begin(), icon - list.worldImages.begin()) << "the balloon draws under its icon";

  // Measured along the screen's axes: over the serving spot, its tail just above a head.
  const glm::vec3 right = list.camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = list.camera.rotation * glm::vec3(0, 1, 0);
  // A head is taken to be 1.8 m above the spot where the customer stands.
  const glm::vec3 head = Object("deskServe").transform().Position() + glm::vec3(0.0f, 1.8f, 0.0f);
  EXPECT_NEAR(glm::dot(balloon->centre - head, right), 0.0f, 0.05f);
  // The balloon's centre is projected on the screen's up axis and half its height taken off, which
  // gives its lower edge relative to the head. A balloon 1.6 m tall whose centre is 0.9 m up has
  // its tail at 0.1, inside the allowed -0.2 to 0.5.
  const float tail = glm::dot(balloon->centre - head, up) - 0.5f * balloon->sizeMetres.y;
  EXPECT_GT(tail, -0.2f) << "the balloon covers the customer's head";
  EXPECT_LT(tail, 0.5f) << "the balloon floats away from its customer";
  EXPECT_GE(icon->sizeMetres.x, 0.8f) << "the icon is too small to read on a phone";
  const auto count = std::find_if(list.labels.begin(), list.labels.end(),
                                  [](const app::WorldLabel& l) { return l.text == "4"; });
  ASSERT_NE(count, list.labels.end()) << "the count is not shown";
  EXPECT_GE(count->sizeMetres, 0.5f);
  // The count stands inside the balloon, beside the icon.
  EXPECT_LT(std::abs(glm::dot(count->anchor - balloon->centre, up)), 0.5f * balloon->sizeMetres.y);
  EXPECT_LT(std::abs(glm::dot(count->anchor - balloon->centre, right)), 0.5f * balloon->sizeMetres.x);
}

// One case of the sign test: the zone's content id, the sprite name that is also the stem of its
// .png file, and the exact text of its label.
struct ZoneSign {
  const char* zone;
  const char* sprite;
  const char* word;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoneSign; failures then name the zone instead of dumping bytes.
void PrintTo(const ZoneSign& z, std::ostream* os) { *os << z.zone; }

class FarmBuyZoneSign : public FarmInterface, public ::testing::WithParamInterface<ZoneSign> {};

TEST_P(FarmBuyZoneSign, shows_what_it_opens_as_a_picture_and_a_word_beside_its_price) {
  engine::GameObject& zone = Object(GetParam().zone);
  // The zone is switched on directly, so its sign can be checked without playing up to the point
  // where it would appear.
  zone.SetActive(true);
  // Two seconds of frames; collecting earlier could catch the picture below the 0.8 m asked for.
  for (int i = 0; i < 120; ++i) engine_.RunFrame(1.0 / 60.0);  // it grows in as it appears
  const DrawList list = CollectAt({540.0f, 960.0f});
  const glm::vec3 at = zone.transform().Position();
  // Pictures and labels are collected for the whole farm, so a match counts only within 2 m of
  // this zone.
  const auto near = [&](const glm::vec3& p) { return glm::distance(p, at) < 2.0f; };
  const bool picture = std::any_of(list.worldImages.begin(), list.worldImages.end(), [&](const app::WorldImage& i) {
    return i.sprite == GetParam().sprite && near(i.centre) && i.sizeMetres.x >= 0.8f;
  });
  EXPECT_TRUE(picture) << "no " << GetParam().sprite << " picture on the zone";
  EXPECT_TRUE(fs::exists(Shipped() / "sprites" / (std::string(GetParam().sprite) + ".png")));
  const auto word = std::find_if(list.labels.begin(), list.labels.end(), [&](const app::WorldLabel& l) {
    return l.text == GetParam().word && near(l.anchor);
  });
  ASSERT_NE(word, list.labels.end()) << "no word on the zone";
  // The emptiness check is needed because all_of is true for an empty string. "50" passes as a
  // price, while the zone's word or a text like "3/6" does not.
  const auto price = std::find_if(list.labels.begin(), list.labels.end(), [&](const app::WorldLabel& l) {
    return !l.text.empty() && std::all_of(l.text.begin(), l.text.end(), ::isdigit) && near(l.anchor);
  });
  ASSERT_NE(price, list.labels.end()) << "the price is gone";
  // The gap is measured along the screen's up axis, not as plain distance, so labels at the same
  // height on screen fail even if they are apart in the world.
  EXPECT_GT(std::abs(glm::dot(word->anchor - price->anchor, list.camera.rotation * glm::vec3(0, 1, 0))), 0.4f)
      << "the word and the price are drawn over each other";
}

INSTANTIATE_TEST_SUITE_P(Zones, FarmBuyZoneSign,
                         ::testing::Values(ZoneSign{"zonePen", "chicken", "PEN"},
                                           ZoneSign{"zoneKitchen", "fried_egg", "KITCHEN"},
                                           ZoneSign{"zoneFactory", "factory", "FACTORY"}));

TEST_F(FarmInterface, a_full_stack_stays_low_enough_to_see_and_its_warning_is_kept_on_screen) {
  auto* stack = Object("stack").GetComponent<game::CollectedResources>();
  ASSERT_NE(stack, nullptr);
  const engine::GameObject* egg = engine_.FindTemplate("Egg");
  ASSERT_NE(egg, nullptr);
  // Exactly capacity eggs are added, which is what the isFull check below depends on.
  for (int i = 0; i < stack->capacity; ++i) {
    stack->AddResouces(engine_.Instantiate(*egg), false);
  }
  for (int i = 0; i < 120; ++i) engine_.RunFrame(1.0 / 60.0);
  const engine::GameObject* top = stack->collectedResources.back().Get();
  // The limit grows with the capacity: with room for 10 eggs the top one must sit below 6 in its
  // parent's space.
  ASSERT_NE(top, nullptr);
  // Eggs stacked by their own height: a full hand is a short pile, not a tower off the screen.
  EXPECT_LT(top->transform().localPosition.y, 0.6f * static_cast<float>(stack->capacity));
  ASSERT_TRUE(stack->isFull);
  // The warning is asked for directly on the full stack, then one frame runs before the labels are
  // collected.
  stack->AddMax();
  engine_.RunFrame(1.0 / 60.0);
  const DrawList list = CollectAt({540.0f, 960.0f});
  const auto warning = std::find_if(list.labels.begin(), list.labels.end(),
                                    [](const app::WorldLabel& l) { return l.text == "MAX"; });
  ASSERT_NE(warning, list.labels.end()) << "the stack-full indicator is not drawn";
  EXPECT_TRUE(warning->keepOnScreen);
  EXPECT_GE(warning->sizeMetres, 0.5f);
}

}  // namespace
