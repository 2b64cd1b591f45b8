// The first farm's upgrade menu as the shipped content sets it up: the equipment has prices
// worth saving for, and every picture the menu and the settings panel name is a shipped sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "progression/UpgradeMenu.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Without the environment variable the path is relative, so the tests then depend on being run
// from the directory that holds "content".
fs::path Content() {
  const char* root = std::getenv("HAYSTACK_CONTENT");
  return root != nullptr ? fs::path(root) : fs::path("content");
}

// Every component of type `type` in the scene, depth first.
void FindComponents(const Json& object, const std::string& type, std::vector<Json>& out) {
  // Objects may leave out "components" or "children"; a missing list counts as empty. An object's
  // own components are added before those of its children.
  for (const Json& c : object.value("components", Json::array())) {
    if (c.value("type", "") == type) out.push_back(c);
  }
  for (const Json& child : object.value("children", Json::array())) FindComponents(child, type, out);
}

// An unreadable scene is recorded as a failure and gives an empty list. EXPECT is used because
// ASSERT returns without a value and can't be used in a function that returns one. Malformed JSON
// throws from the parse.
std::vector<Json> FarmComponents(const std::string& type) {
  const fs::path scene = Content() / "scenes" / "Level1.json";
  std::ifstream in(scene);
  EXPECT_TRUE(in.good()) << scene << " cannot be read";
  std::vector<Json> out;
  if (!in.good()) return out;
  const Json farm = Json::parse(in);
  for (const Json& object : farm["objects"]) FindComponents(object, type, out);
  return out;
}

TEST(FarmUpgradeContent, the_equipment_prices_rise_within_the_range_of_the_first_upgrades) {
  const std::vector<Json> menus = FarmComponents("UpgradeMenu");
  ASSERT_EQ(menus.size(), 1u);
  // A missing price reads as 0 and fails below: a skateboard at 0 isn't above 0, and a trolley or
  // liftfork at 0 can't exceed the item before it.
  const int skateboard = menus[0].value("skateboard_Price", 0);
  const int trolley = menus[0].value("trolley_Price", 0);
  const int liftfork = menus[0].value("liftfork_Price", 0);
  EXPECT_GT(skateboard, 0);
  EXPECT_LT(skateboard, trolley);
  EXPECT_LT(trolley, liftfork);
  // The cheapest and dearest first-level upgrades bound the equipment.
  using game::UpgradeTypeFM;
  const int cheapest = std::min({game::UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 0),
                                 game::UpgradeMenu::GetPricefor(UpgradeTypeFM::HeavyCapacity, 0),
                                 game::UpgradeMenu::GetPricefor(UpgradeTypeFM::LightCapacity, 0)});
  const int dearest = std::max({game::UpgradeMenu::GetPricefor(UpgradeTypeFM::Speed, 0),
                                game::UpgradeMenu::GetPricefor(UpgradeTypeFM::HeavyCapacity, 0),
                                game::UpgradeMenu::GetPricefor(UpgradeTypeFM::LightCapacity, 0)});
  // The prices already rise from skateboard to trolley to liftfork, so checking the two ends also
  // keeps the trolley within the bounds.
  EXPECT_GE(skateboard, cheapest);
  EXPECT_LE(liftfork, dearest);
}

TEST(FarmUpgradeContent, every_sprite_the_menus_name_is_a_shipped_picture) {
  std::vector<std::string> names;
  for (const Json& menu : FarmComponents("UpgradeMenu")) {
    for (const char* field : {"Equipment_Sprite_Trolley", "Equipment_Sprite_Liftfork", "TickSprite"}) {
      names.push_back(menu.value(field, ""));
    }
  }
  const std::vector<Json> settings = FarmComponents("GameSetting");
  // This must stop the test and not just record a failure, because settings[0] is read next.
  ASSERT_EQ(settings.size(), 1u) << "the farm has no settings panel";
  for (const char* field : {"SoundOnSprite", "SoundOffSprite", "VibrationOnSprite", "VibrationOffSprite"}) {
    names.push_back(settings[0].value(field, ""));
  }
  for (const Json& image : FarmComponents("Image")) {
    // An image may have no sprite and is then skipped, whereas the menu and settings fields above
    // are looked up in all cases.
    if (image.contains("sprite")) names.push_back(image["sprite"].get<std::string>());
  }
  // Names carry no folder or extension; "Tick" would be looked up as sprites/Tick.png. A name used
  // twice is simply checked twice, and EXPECT lets one run report all the missing pictures.
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::exists(Content() / "sprites" / (name + ".png"))) << "no sprite \"" << name << "\"";
  }
}

}  // namespace
