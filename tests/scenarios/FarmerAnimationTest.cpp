// The farmer of the first farm moves its limbs as it walks and stands nearly still when it
// stops: the shipped player's animator plays the shipped clips, read from the limbs' local
// rotations in state dumps taken while the stick is held and after it is let go. No figure
// of the farm (farmer, customers, hens) complains about its animation meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using scenario::Json;

struct LimbAngles {
  float legL = 0.0f;
  float legR = 0.0f;
  float armL = 0.0f;
  float armR = 0.0f;
  engine::Vec3 position{0.0f};
};

// The limb's swing about x, in degrees either side of rest (dumps give 0 to 360).
float LocalX(const Json& dump, const std::string& path) {
  const Json* o = scenario::Object(dump, path);
  EXPECT_NE(o, nullptr) << path;
  if (o == nullptr) return 0.0f;
  const float degrees = (*o)["localRotation"][0].get<float>();
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

LimbAngles ReadLimbs(const std::filesystem::path& file) {
  std::ifstream in(file);
  const Json dump = Json::parse(in, nullptr, false);
  LimbAngles a;
  const Json* player = scenario::Object(dump, "#player");
  EXPECT_NE(player, nullptr) << file;
  if (player == nullptr) return a;
  const std::string model = (*player)["path"].get<std::string>() + "/Body/";
  a.legL = LocalX(dump, model + "LegL");
  a.legR = LocalX(dump, model + "LegR");
  a.armL = LocalX(dump, model + "ArmL");
  a.armR = LocalX(dump, model + "ArmR");
  const Json& p = (*player)["position"];
  a.position = engine::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  return a;
}

TEST(FarmerAnimation, the_farmer_swings_its_arms_and_legs_while_walking_and_stands_still_ish_when_idle) {
  scenario::Files files;
  // Dumps a fifth of a stride apart while walking, then two after the stick is let go.
  const std::vector<double> walking = {2.0, 2.12, 2.24, 2.36};
  const std::vector<double> idle = {4.6, 5.2};
  std::ostringstream script;
  script << R"({"t": 1.0, "joystick": [1, 0]})" << "\n";
  for (std::size_t i = 0; i < walking.size(); ++i) {
    script << Json{{"t", walking[i]}, {"dump", files.Path("walk" + std::to_string(i) + ".json").string()}}.dump() << "\n";
  }
  script << R"({"t": 2.5, "joystick": [0, 0]})" << "\n";
  for (std::size_t i = 0; i < idle.size(); ++i) {
    script << Json{{"t", idle[i]}, {"dump", files.Path("idle" + std::to_string(i) + ".json").string()}}.dump() << "\n";
  }
  script << R"({"t": 5.3, "end": true})" << "\n";
  files.Write("limbs.jsonl", script.str());

  const auto result = scenario::Run({.content = scenario::ShippedContent(),
                                     .save = files.Path("save.db"),
                                     .scene = "Level1",
                                     .seconds = 10,
                                     .script = files.Path("limbs.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  // Every figure's animator found its controller, clips and limbs.
  for (const Json& message : result.dump["messages"]) {
    EXPECT_NE(message["category"], "animation") << message["text"];
  }

  std::vector<LimbAngles> walk;
  for (std::size_t i = 0; i < walking.size(); ++i) walk.push_back(ReadLimbs(files.Path("walk" + std::to_string(i) + ".json")));
  EXPECT_GT(glm::distance(walk.front().position, walk.back().position), 0.3f) << "the farmer walks";
  float legSpread = 0.0f;
  float armSwing = 0.0f;
  float legTravel = 0.0f;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    legSpread = std::max(legSpread, std::abs(walk[i].legL - walk[i].legR));
    armSwing = std::max(armSwing, std::max(std::abs(walk[i].armL), std::abs(walk[i].armR)));
    if (i > 0) legTravel = std::max(legTravel, std::abs(walk[i].legL - walk[i - 1].legL));
  }
  EXPECT_GT(legSpread, 30.0f) << "one leg ahead of the other";
  EXPECT_GT(armSwing, 15.0f) << "the arms swing";
  EXPECT_GT(legTravel, 10.0f) << "the legs move between dumps";

  for (std::size_t i = 0; i < idle.size(); ++i) {
    const LimbAngles still = ReadLimbs(files.Path("idle" + std::to_string(i) + ".json"));
    for (const float degrees : {still.legL, still.legR, still.armL, still.armR}) {
      EXPECT_LT(std::abs(degrees), 4.0f) << "idle dump " << i;
    }
  }
}

}  // namespace
