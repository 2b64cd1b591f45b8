// The city's walkers and the pieces built while it is played: a piece that stands is walked
// round from the frame it is built, and the diner's hens walk their pen's own floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"
#include "engine/GameObject.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"

namespace {

using engine::Vec3;
namespace NavArea = engine::NavArea;

// The game time of one frame, in seconds. All stepping in these tests uses it, which keeps the
// runs independent of the machine's speed.
constexpr double kCityFrame = 1.0 / 30.0;

// The shipped game's city, opened straight from the content with `saved` in its store.
class CityOpened : public ::testing::Test {
 protected:
  // The order matters: types are registered before the content that uses them is loaded, and the
  // saved values are stored before the scene is loaded, so that its objects find them when they
  // start. The second played at the end lets the scene settle before a test looks at it.
  void Open(const std::vector<std::pair<std::string, int>>& saved) {
    app::RegisterContentTypes(e);
    const auto loaded = engine::ContentLoader::LoadFolder(e, scenario::ShippedContent());
    ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
    e.types().RunStartupHooks(e);
    for (const auto& [key, value] : saved) e.store().SetInt(key, value);
    ASSERT_TRUE(e.scenes().LoadSceneImmediately(5)) << e.scenes().LastError();
    Play(1.0);
  }

  // Runs whole frames until the time is used up, so a length that is not a multiple of the frame
  // is rounded up: 0.05 takes two frames.
  void Play(double seconds) {
    for (double t = 0.0; t < seconds; t += kCityFrame) e.RunFrame(kCityFrame);
  }

  engine::GameObject& Find(const std::string& target) {
    engine::GameObject* o = e.GetService<engine::ContentIds>().FindTarget(target);
    EXPECT_NE(o, nullptr) << target;
    return *o;
  }

  // Fetched from the service at each use, so checks before and after a piece is built both read
  // the current mesh.
  engine::NavMesh& Mesh() { return e.GetService<engine::NavigationService>().Mesh(); }

  engine::Engine e;
};

TEST_F(CityOpened, a_walker_crossing_the_street_goes_round_its_fences_once_they_are_built) {
  Open({});
  // The street's three fences stand in a row from x -9 to -3 along z -4.
  const Vec3 middle = Find("#fencePiece1").transform().Position();
  EXPECT_EQ(Mesh().AreaAt(middle), NavArea::Ground) << "nothing is built yet";

  // Unlocks the fence directly, without a player or money. The few frames played next let the
  // change reach the walking mesh.
  ASSERT_TRUE(e.types().CallOnObject(Find("#fence"), "DebugUnlock", nullptr, "ItemHolder"));
  Play(0.1);
  EXPECT_EQ(Mesh().AreaAt(middle), NavArea::NotWalkable) << "the built fence is out of the walking mesh";

  engine::GameObject& walker = e.CreateObject("Diner");
  // Start and goal lie two units either side of the row's middle, so the straight line between
  // them runs through the fence.
  const Vec3 from = middle + Vec3(0.0f, 0.0f, -2.0f), to = middle + Vec3(0.0f, 0.0f, 2.0f);
  walker.transform().SetPosition(from);
  auto& agent = walker.AddComponent<engine::NavMeshAgent>();
  Play(0.1);
  ASSERT_TRUE(agent.SetDestination(to));
  bool crossedTheFence = false;
  float widest = 0.0f;
  for (double t = 0.0; t < 20.0 && glm::distance(walker.transform().Position(), to) > 0.3f; t += kCityFrame) {
    const Vec3 before = walker.transform().Position();
    e.RunFrame(kCityFrame);
    const Vec3 after = walker.transform().Position();
    // The product is zero or negative when a step ends on the other side of the fence line or
    // touches it: from 0.05 before to 0.05 behind gives -0.0025. Comparing the two z values leaves
    // out a walker that moves along the line or stands on it.
    const bool stepsOver = (before.z - middle.z) * (after.z - middle.z) <= 0.0f && after.z != before.z;
    // The row is six long, so its ends lie 3 from the middle. The 2.9 leaves a tenth of tolerance
    // for a walker that rounds the end closely.
    if (stepsOver && std::abs(after.x - middle.x) < 2.9f) crossedTheFence = true;
    widest = std::max(widest, std::abs(after.x - middle.x));
  }
  // The loop also ends when its 20 seconds run out, so arrival has to be checked again here.
  EXPECT_LT(glm::distance(walker.transform().Position(), to), 0.3f) << "it arrives";
  EXPECT_FALSE(crossedTheFence);
  EXPECT_GT(widest, 2.9f) << "round an end of the row";
}

TEST_F(CityOpened, the_open_diner_s_hens_wander_on_their_pen_s_floor) {
  std::vector<std::pair<std::string, int>> saved = {{"lastbuildindex", 5}, {"sectionLevel5", 3}};
  for (const char* spot : {"cityFence", "cityLamp", "cityBench", "cityChairs", "cityTables"}) saved.emplace_back(spot, 2);
  Open(saved);
  engine::GameObject& pen = Find("#dinerPen");
  ASSERT_TRUE(pen.ActiveInHierarchy());
  EXPECT_EQ(Mesh().AreaAt(pen.transform().Position()), NavArea::Animals);

  // Each hen is kept with a copy of its starting position, to be compared after the flock has
  // wandered.
  std::vector<std::pair<engine::GameObject*, Vec3>> hens;
  for (engine::Transform* child : pen.transform().Children())
    if (child->gameObject().name == "WhiteChicken") hens.emplace_back(&child->gameObject(), child->Position());
  // Without this, a pen with no hens would pass everything below, as 0 is at least 0 / 2.
  ASSERT_GE(hens.size(), 5u);
  Play(15.0);
  int walked = 0;
  for (const auto& [hen, at] : hens) {
    const Vec3 now = hen->transform().Position();
    // This measures the distance from the start, not the path walked, so a hen that has come back
    // counts as still. That is why only half the flock must pass, rounded down: 2 of 5.
    if (glm::distance(now, at) > 0.5f) ++walked;
    EXPECT_LT(std::abs(now.x - pen.transform().Position().x), 4.0f) << "inside its fences";
    EXPECT_LT(std::abs(now.z - pen.transform().Position().z), 3.0f) << "inside its fences";
  }
  EXPECT_GE(walked, static_cast<int>(hens.size()) / 2) << "most of the flock has moved";
}

}  // namespace
