// The first farm's piles as a run leaves them: every egg a pen lays lies on a board of its
// shelf and clear of the rest of the shelf, and a full pile of bills lies on its money tile,
// every bill on the mat's top and inside its edges. Positions and sizes come from the run's
// state dump, so the test sees what the window draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ScenarioRun.h"
#include "engine/Math.h"

namespace {

namespace fs = std::filesystem;
using scenario::Json;

// Eggs and bills may touch what they lie on and their neighbours, no more.
constexpr float kTouch = 0.005f;

struct Box {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  [[nodiscard]] bool Overlaps(const Box& o) const {
    return glm::all(glm::lessThan(min + kTouch, o.max)) && glm::all(glm::lessThan(o.min + kTouch, max));
  }
  [[nodiscard]] bool InsideFootprintOf(const Box& o) const {
    return min.x >= o.min.x - kTouch && max.x <= o.max.x + kTouch && min.z >= o.min.z - kTouch &&
           max.z <= o.max.z + kTouch;
  }
};

glm::vec3 Vec(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The world box of a dumped object drawn as a unit primitive (box, sphere, cylinder, capsule
// all fit in one), turned by its rotation.
Box WorldBox(const Json& object) {
  const glm::mat3 turn = glm::mat3_cast(engine::QuatFromEuler(Vec(object["rotation"])));
  const glm::vec3 half = 0.5f * glm::abs(Vec(object["worldScale"]));
  glm::vec3 reach(0.0f);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * half[axis];
  const glm::vec3 centre = Vec(object["position"]);
  return {centre - reach, centre + reach};
}

bool Draws(const Json& object) {
  return std::any_of(object["components"].begin(), object["components"].end(),
                     [](const Json& c) { return c["type"] == "MeshRenderer"; });
}

std::string ItemKind(const Json& object) {
  for (const Json& c : object["components"]) {
    if (c["type"] == "ResourcesItem") return c["fields"]["resourcesType"].get<std::string>();
  }
  return "";
}

// Paths repeat (every laid egg is "ChickenPen/LaidEgg"), but the dump lists objects in tree
// order, so an object's descendants are the run after it whose paths go on below its own.
std::vector<const Json*> Descendants(const Json& dump, const Json& object) {
  const Json& all = dump["objects"];
  const std::string below = object["path"].get<std::string>() + "/";
  std::vector<const Json*> out;
  auto it = std::find_if(all.begin(), all.end(), [&](const Json& o) { return &o == &object; });
  for (++it; it != all.end() && (*it)["path"].get<std::string>().rfind(below, 0) == 0; ++it) out.push_back(&*it);
  return out;
}

// The world boxes of what an object's descendants draw.
std::vector<Box> DrawnBoxes(const Json& dump, const Json& object) {
  std::vector<Box> out;
  for (const Json* o : Descendants(dump, object)) {
    if ((*o)["activeInHierarchy"].get<bool>() && Draws(*o)) out.push_back(WorldBox(*o));
  }
  return out;
}

// Items of a kind among an object's descendants.
std::vector<const Json*> ItemsOfKind(const Json& dump, const Json& object, const std::string& kind) {
  std::vector<const Json*> out;
  for (const Json* o : Descendants(dump, object)) {
    if (ItemKind(*o) == kind) out.push_back(o);
  }
  return out;
}

void Visit(Json& object, const std::function<void(Json&)>& f) {
  f(object);
  if (!object.contains("children")) return;
  for (Json& child : object["children"]) Visit(child, f);
}

// The shipped content with the later parts of the farm open from the start and each money
// tile holding a nearly full pile, so one short run shows every pile at its largest.
void WriteOpenFarm(const scenario::Files& files) {
  fs::copy(scenario::ShippedContent(), files.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path scene = files.Path("scenes/Level1.json");
  Json farm = Json::parse(std::ifstream(scene));
  for (Json& top : farm["objects"]) {
    Visit(top, [](Json& o) {
      const std::string id = o.value("id", "");
      if (!o.contains("components")) return;
      if (id == "pen2" || id == "kitchen") {
        // Open as if bought long ago: at full size, not growing in from nothing.
        o["active"] = true;
        Json& components = o["components"];
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const Json& c) { return c.value("type", "") == "AppearScript"; }),
                         components.end());
      }
      for (Json& c : o["components"]) {
        if (c.value("type", "") == "MoneyZone") c["initalAmount"] = c.value("capacity", 60) - 1;
      }
    });
  }
  std::ofstream(scene) << farm.dump(1);
}

scenario::Result RunOpenFarm(const scenario::Files& files, const std::string& script) {
  std::ofstream(files.Path("play.jsonl")) << script;
  return scenario::Run({.content = files.Root(),
                        .save = files.Path("save.db"),
                        .scene = "Level1",
                        .seconds = 30,
                        .script = files.Path("play.jsonl")});
}

struct ShelfCase {
  std::string pen;    // ids
  std::string shelf;
};
void PrintTo(const ShelfCase& c, std::ostream* os) { *os << c.shelf; }

class EggShelf : public ::testing::TestWithParam<ShelfCase> {};

TEST_P(EggShelf, every_egg_the_pen_lays_rests_on_a_board_of_its_shelf_clear_of_its_sides_and_back) {
  const ShelfCase& c = GetParam();
  scenario::Files files;
  WriteOpenFarm(files);
  std::string script = "{\"wait\": 0.5}\n";
  for (int i = 0; i < 30; ++i) script += "{\"call\": \"#" + c.pen + "\", \"op\": \"BornEgg\"}\n";
  script += "{\"wait\": 0.5}\n{\"end\": true}\n";
  const auto result = RunOpenFarm(files, script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json* pen = scenario::Object(result.dump, "#" + c.pen);
  const Json* shelf = scenario::Object(result.dump, "#" + c.shelf);
  ASSERT_TRUE(pen != nullptr && shelf != nullptr);

  const int capacity = scenario::Field(result.dump, "#" + c.shelf, "FinishProduct", "Capacity").get<int>();
  const std::vector<const Json*> eggs = ItemsOfKind(result.dump, *pen, "Egg");
  ASSERT_EQ(static_cast<int>(eggs.size()), capacity) << "the shelf was not filled";
  std::vector<Box> boards;
  std::vector<Box> frame;  // sides and back
  for (const Json* part : Descendants(result.dump, *shelf)) {
    if (Draws(*part)) ((*part)["name"].get<std::string>().rfind("Board", 0) == 0 ? boards : frame).push_back(WorldBox(*part));
  }
  ASSERT_EQ(boards.size(), 3u);
  ASSERT_FALSE(frame.empty());

  for (const Json* egg : eggs) {
    const std::vector<Box> look = DrawnBoxes(result.dump, *egg);
    ASSERT_EQ(look.size(), 1u);
    const Box& shell = look.front();
    const glm::vec3 at = Vec((*egg)["position"]);
    const auto under = std::find_if(boards.begin(), boards.end(), [&](const Box& b) {
      return std::abs(shell.min.y - b.max.y) < 0.01f && shell.InsideFootprintOf(b);
    });
    EXPECT_NE(under, boards.end()) << "the egg at " << at.x << ", " << at.y << ", " << at.z << " lies on no board";
    for (const Box& part : boards) EXPECT_FALSE(shell.Overlaps(part)) << "an egg cuts into a board at " << at.y;
    for (const Box& part : frame) {
      EXPECT_FALSE(shell.Overlaps(part)) << "the egg at " << at.x << ", " << at.z << " cuts into the shelf's side or back";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FirstFarm, EggShelf,
                         ::testing::Values(ShelfCase{"pen1", "pen1Shelf"}, ShelfCase{"pen2", "pen2Shelf"}));

class MoneyTile : public ::testing::TestWithParam<std::string> {};

TEST_P(MoneyTile, a_nearly_full_pile_of_bills_lies_on_the_mat_inside_its_edges) {
  const std::string zoneId = "#" + GetParam();
  scenario::Files files;
  WriteOpenFarm(files);
  const auto result = RunOpenFarm(files, "{\"wait\": 3}\n{\"end\": true}\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json* zone = scenario::Object(result.dump, zoneId);
  ASSERT_NE(zone, nullptr);

  const Json* mat = nullptr;
  for (const Json* o : Descendants(result.dump, *zone)) {
    if ((*o)["name"] == "Mat") mat = o;
  }
  ASSERT_NE(mat, nullptr);
  const Box tile = WorldBox(*mat);
  const std::vector<const Json*> bills = ItemsOfKind(result.dump, *zone, "Money");
  const int capacity = scenario::Field(result.dump, zoneId, "MoneyZone", "capacity").get<int>();
  ASSERT_EQ(static_cast<int>(bills.size()), capacity - 1);
  float top = 0.0f;
  for (const Json* bill : bills) {
    const glm::vec3 at = Vec((*bill)["position"]);
    for (const Box& part : DrawnBoxes(result.dump, *bill)) {
      EXPECT_GE(part.min.y, tile.max.y - kTouch) << "the bill at " << at.x << ", " << at.z << " is under the mat's top";
      EXPECT_TRUE(part.InsideFootprintOf(tile)) << "the bill at " << at.x << ", " << at.z << " spills off the mat";
      top = std::max(top, part.max.y);
    }
  }
  EXPECT_LT(top - tile.max.y, 0.5f) << "the pile floats in layers";
}

INSTANTIATE_TEST_SUITE_P(FirstFarm, MoneyTile, ::testing::Values("deskMoney", "tableMoney"));

}  // namespace
