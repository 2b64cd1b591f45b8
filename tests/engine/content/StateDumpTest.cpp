/*
 * Checks the JSON picture that StateDump::Capture takes of an engine: a list of scene objects with
 * their poses and component fields, and the contents of the save store. Each test builds its
 * state, through scene text or the store, captures it once and compares parts of the JSON. The
 * expected values tie the dump to the content format, since references are written the way a scene
 * file would write them.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/content/StateDump.h"
#include "engine/store/SaveStore.h"

using namespace engine;

namespace {

// Scans the dumped objects for the first one with this full path. The result points into the dump,
// so the dump must outlive it; null means there is no such object.
const Json* FindObject(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

// Uses a scaled parent and a turned, scaled, inactive child, so that local and world values differ
// and a mix-up between them would show.
TEST(StateDump, lists_every_object_with_world_pose_and_every_registered_field) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Egg", R"({"components": [{"type": "Tally"}]})").Empty());
  ASSERT_TRUE(ContentLoader::ReadSceneText(e, R"({"objects": [
    {"name": "Farm", "id": "farm", "position": [10, 0, 0], "scale": [2, 2, 2], "tag": "Ground", "children": [
      {"name": "Pen", "position": [0.5, 1, 1.5], "rotation": [0, 90, 0], "scale": [1, 3, 1], "active": false,
       "components": [{"type": "Gadget", "label": "pen", "mood": "Asleep", "lanes": [4],
                       "buddy": {"ref": "Farm"}, "peer": {"ref": "Farm/Pen"}},
                      {"type": "Tally", "enabled": false}]}]},
    {"name": "Spawner", "components": [{"type": "Gadget", "buddy": {"template": "Egg"}}]}
  ]})", "scenes/Dump.json").Empty());

  const Json dump = StateDump::Capture(e);
  // Farm, Pen and Spawner. Pen is listed although it is inactive.
  ASSERT_EQ(dump["objects"].size(), 3u);  // templates are not part of the scene
  EXPECT_EQ(dump["objects"][0]["path"], "Farm");
  EXPECT_EQ(dump["objects"][0]["id"], "farm");
  EXPECT_EQ(dump["objects"][0]["tag"], "Ground");
  const Json* pen = FindObject(dump, "Farm/Pen");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ((*pen)["active"], false);
  EXPECT_EQ((*pen)["activeInHierarchy"], false);
  // World position: Farm's 10 plus its scale 2 times Pen's 0.5 is 11. The height is 2 times 1,
  // which is 2.
  EXPECT_FLOAT_EQ((*pen)["position"][0].get<float>(), 11.0f);
  EXPECT_FLOAT_EQ((*pen)["position"][1].get<float>(), 2.0f);
  EXPECT_NEAR((*pen)["rotation"][1].get<float>(), 90.0f, 1e-3f);
  // "scale" is the object's own value, 3 here, while "worldScale" includes the parent: 2 times 3
  // is 6.
  EXPECT_FLOAT_EQ((*pen)["scale"][1].get<float>(), 3.0f);
  EXPECT_FLOAT_EQ((*pen)["worldScale"][0].get<float>(), 2.0f);  // with the farm's
  EXPECT_FLOAT_EQ((*pen)["worldScale"][1].get<float>(), 6.0f);
  const Json& gadget = (*pen)["components"][0];
  EXPECT_EQ(gadget["type"], "Gadget");
  EXPECT_EQ(gadget["enabled"], true);
  EXPECT_EQ(gadget["fields"]["label"], "pen");
  EXPECT_EQ(gadget["fields"]["mood"], "Asleep");
  EXPECT_EQ(gadget["fields"]["lanes"], Json::array({4}));
  EXPECT_EQ(gadget["fields"]["speed"], 1.0);  // defaults are dumped too
  // References come out in content's own form.
  EXPECT_EQ(gadget["fields"]["buddy"], (Json{{"ref", "Farm"}}));
  // A component reference also names the type, because the path alone only leads to the object.
  EXPECT_EQ(gadget["fields"]["peer"], (Json{{"ref", "Farm/Pen"}, {"component", "Gadget"}}));
  EXPECT_EQ((*pen)["components"][1]["enabled"], false);
  EXPECT_EQ((*FindObject(dump, "Spawner"))["components"][0]["fields"]["buddy"], (Json{{"template", "Egg"}}));
  // The Spawner's peer was never set, and an unset reference is written as null.
  EXPECT_EQ((*FindObject(dump, "Spawner"))["components"][0]["fields"]["peer"], nullptr);
  // With nothing saved, the store is an empty object, not a missing key.
  EXPECT_EQ(dump["store"], Json::object());
}

// Each value sits in a small object keyed by its type, so a reader can tell the int 42 from a
// float or a string.
TEST(StateDump, includes_every_saved_key_with_its_type) {
  Engine e;
  SaveStore& store = e.store();
  store.SetInt("coins", 42);
  // A saved zero must still appear: it is not the same as a key that was never saved.
  store.SetInt("zero", 0);
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "Ada");
  store.SetString("empty", "");
  const Json dump = StateDump::Capture(e);
  EXPECT_EQ(dump["store"], (Json{{"coins", {{"int", 42}}},
                                 {"zero", {{"int", 0}}},
                                 {"speed", {{"float", 1.5}}},
                                 {"name", {{"string", "Ada"}}},
                                 {"empty", {{"string", ""}}}}));
}

TEST(StateDump, a_destroyed_reference_reads_as_null) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  ASSERT_TRUE(ContentLoader::ReadSceneText(e, R"({"objects": [
    {"name": "A", "components": [{"type": "Gadget", "buddy": {"ref": "B"}}]}, {"name": "B"}]})", "s.json")
                  .Empty());
  e.Destroy(*e.FindByPath("B"));
  // The test runs a frame after Destroy and before the capture, so the removal has been carried
  // out when the dump is taken.
  e.RunFrame(0.02);
  const Json dump = StateDump::Capture(e);
  EXPECT_EQ(dump["objects"].size(), 1u);
  // The handle in A outlives its target. The dump writes null for it, not the path B used to have.
  EXPECT_EQ(dump["objects"][0]["components"][0]["fields"]["buddy"], nullptr);
}

}  // namespace
