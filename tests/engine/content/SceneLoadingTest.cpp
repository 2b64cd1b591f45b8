/*
 * Loads JSON scenes, templates and whole content folders into a fresh Engine and compares the
 * objects, fields, references and services that result. The tests built on text register the
 * component types first, read the templates, then read the scene that places them. The folder
 * tests write files through TempContent and call LoadFolder, after which a scene's objects appear
 * when that scene is loaded through e.scenes(). Errors come back as a list naming file and JSON
 * path, and the tests check that list before they look at the objects, since a failed load may
 * leave nothing to look at.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationService.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/present/AudioService.h"
#include "engine/present/WavBytes.h"
#include "engine/content/TempContent.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"

using namespace engine;
using contenttest::Gadget;
using contenttest::Mood;
using contenttest::Tally;

namespace {

// Covers a nested hierarchy and a Gadget with its number, bool, string, vector, enum and list
// fields all written in content.
TEST(SceneLoading, a_scene_written_only_as_content_builds_its_objects_components_and_fields) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  const auto errors = ContentLoader::ReadSceneText(e, R"({"objects": [
    {"name": "Farm", "tag": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [
       {"name": "Barn", "position": [1, 0, 0],
        "components": [{"type": "Gadget", "speed": 2.5, "laps": 4, "lit": true, "label": "barn",
                        "offset": [0, 1, 0], "mood": "Busy", "lanes": [3, 1, 2]},
                       {"type": "Tally", "enabled": false, "count": 9}]},
       {"name": "Shed", "active": false, "children": [{"name": "Inside"}]}
     ]}
  ]})", "scenes/Farm.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();

  GameObject* farm = e.FindByPath("Farm");
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->tag, "Ground");
  EXPECT_FLOAT_EQ(farm->transform().localScale.x, 2.0f);
  GameObject* barn = e.FindByPath("Farm/Barn");
  ASSERT_NE(barn, nullptr);
  // Rotated 90 degrees about Y and scaled 2: local +X lands on world -Z, twice as far.
  EXPECT_NEAR(barn->transform().Position().x, 1.0f, 1e-4f);
  // Barn's local (1, 0, 0) is doubled to (2, 0, 0) and turned to (0, 0, -2). Added to Farm's (1,
  // 2, 3) that gives (1, 2, 1). The tolerance absorbs the rounding of the rotation.
  EXPECT_NEAR(barn->transform().Position().z, 1.0f, 1e-4f);
  auto* g = barn->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->laps, 4);
  EXPECT_TRUE(g->lit);
  EXPECT_EQ(g->label, "barn");
  EXPECT_FLOAT_EQ(g->offset.y, 1.0f);
  EXPECT_EQ(g->mood, Mood::Busy);
  // A list keeps the order in which it was written; it is not sorted.
  EXPECT_EQ(g->lanes, (std::vector<int>{3, 1, 2}));
  auto* tally = barn->GetComponent<Tally>();
  ASSERT_NE(tally, nullptr);
  // Tally's Reflect does not list "enabled": it is a key of the component entry itself and sits
  // beside the reflected fields.
  EXPECT_FALSE(tally->enabled());
  EXPECT_EQ(tally->count, 9);
  GameObject* inside = e.FindByPath("Farm/Shed/Inside");
  ASSERT_NE(inside, nullptr);
  // Inside says nothing about being active; it is inactive because its parent Shed is.
  EXPECT_FALSE(inside->ActiveInHierarchy());

  // Reading the scene builds the components, and running a frame lets them start. The started
  // counter is not reflected, so content cannot set it and 1 means a single OnStart.
  e.RunFrame(0.02);
  EXPECT_EQ(g->started, 1);
}

// A points at B and at B's child, both written after it, and the child points back at A. No single
// reading order could satisfy all of these, so references have to be resolved once the objects
// exist.
TEST(SceneLoading, references_resolve_by_id_path_component_and_template_in_any_order) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  // Egg is read first so that the scene can name it; B's buddy refers to it.
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Egg", R"({"components": [{"type": "Tally"}]})").Empty());
  const auto errors = ContentLoader::ReadSceneText(e, R"({"objects": [
    {"name": "A", "components": [{"type": "Gadget", "buddy": {"ref": "B/Child"},
                                  "peer": {"ref": "#b", "component": "Gadget"}}]},
    {"name": "B", "id": "b", "components": [{"type": "Gadget", "buddy": {"template": "Egg"},
                                             "peer": {"ref": "#b"}}],
     "children": [{"name": "Child", "components": [{"type": "Gadget", "buddy": {"ref": "A"}, "peer": null}]}]}
  ]})", "scenes/Refs.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  GameObject* a = e.FindByPath("A");
  GameObject* b = e.FindByPath("B");
  GameObject* child = e.FindByPath("B/Child");
  EXPECT_EQ(a->GetComponent<Gadget>()->buddy.Get(), child);
  // The id "b" belongs to the object. The "component" key picks the Gadget on it, which is what
  // the peer handle holds.
  EXPECT_EQ(a->GetComponent<Gadget>()->peer.Get(), b->GetComponent<Gadget>());
  // A template reference gives the template object itself, not a copy placed in the scene.
  EXPECT_EQ(b->GetComponent<Gadget>()->buddy.Get(), e.FindTemplate("Egg"));
  // A typed component field takes its type from the field when "component" is left out.
  EXPECT_EQ(b->GetComponent<Gadget>()->peer.Get(), b->GetComponent<Gadget>());
  EXPECT_EQ(child->GetComponent<Gadget>()->buddy.Get(), a);
  EXPECT_TRUE(child->GetComponent<Gadget>()->peer.IsNull());
  // FindTarget takes the same spellings as "ref" in content: a leading # means an id, anything
  // else here is a path from the root.
  EXPECT_EQ(e.GetService<ContentIds>().FindTarget("#b"), b);
  EXPECT_EQ(e.GetService<ContentIds>().FindTarget("B/Child"), child);
}

// Follows a template through plain placement, overrides and nesting, and checks that the copies do
// not share state with each other or with the template.
TEST(SceneLoading, placements_copy_the_template_apply_overrides_and_point_inner_references_at_the_copy) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  // Inside the template, paths start at the template's own name, so "Crate/Lid" is the lid of this
  // crate.
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Crate", R"({"tag": "Box", "position": [0, 0, 9],
      "components": [{"type": "Gadget", "label": "crate", "laps": 1, "buddy": {"ref": "Crate/Lid"}}],
      "children": [{"name": "Lid", "position": [0, 1, 0]}]})").Empty());
  // Pallet is made of two placements of Crate, so Crate is read before it.
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Pallet", R"({"children": [
      {"template": "Crate", "name": "Low"},
      {"template": "Crate", "name": "High", "position": [0, 2, 0], "overrides": {"Gadget": {"label": "high"}}}]})")
                  .Empty());
  const auto errors = ContentLoader::ReadSceneText(e, R"({"objects": [
    {"template": "Crate", "id": "c", "position": [5, 0, 0],
     "overrides": {"Gadget": {"label": "heavy", "lit": true, "peer": {"ref": "#c"}}}},
    {"template": "Crate", "name": "Plain"},
    {"template": "Pallet", "position": [0, 0, 4]}
  ]})", "scenes/Yard.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();

  // Find takes the bare id "c", whereas content and FindTarget write it as "#c".
  GameObject* placed = e.GetService<ContentIds>().Find("c");
  ASSERT_NE(placed, nullptr);
  // The placement gives an id but no name, so the copy takes the template's name.
  EXPECT_EQ(placed->name, "Crate");
  EXPECT_EQ(placed->tag, "Box");
  EXPECT_FLOAT_EQ(placed->transform().Position().x, 5.0f);
  auto* g = placed->GetComponent<Gadget>();
  EXPECT_EQ(g->label, "heavy");
  EXPECT_TRUE(g->lit);
  EXPECT_EQ(g->laps, 1);  // not overridden: the template's value
  // An override may refer to the id of the very placement it belongs to. The handle then holds the
  // Gadget of the copy.
  EXPECT_EQ(g->peer.Get(), g);
  ASSERT_EQ(placed->transform().ChildCount(), 1u);
  // Compared by address: the buddy must be this copy's own lid. A reference copied unchanged would
  // still point at the lid inside the template.
  EXPECT_EQ(g->buddy.Get(), &placed->transform().GetChild(0).gameObject());
  // Without a position the copy keeps the template's own.
  EXPECT_FLOAT_EQ(e.FindByPath("Plain")->transform().Position().z, 9.0f);
  // The label "heavy" was written for the first placement and must not reach this one.
  EXPECT_EQ(e.FindByPath("Plain")->GetComponent<Gadget>()->label, "crate");
  // A template placed inside a template is copied along with it.
  GameObject* high = e.FindByPath("Pallet/High");
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->GetComponent<Gadget>()->label, "high");
  EXPECT_EQ(high->GetComponent<Gadget>()->buddy.Get(), e.FindByPath("Pallet/High/Lid"));
  // The heights add up along the parents: Pallet 0, High 2 and Lid 1 make 3.
  EXPECT_FLOAT_EQ(e.FindByPath("Pallet/High/Lid")->transform().Position().y, 3.0f);
  EXPECT_EQ(e.FindByPath("Pallet/Low")->GetComponent<Gadget>()->label, "crate");
  // The templates themselves never run.
  e.RunFrame(0.02);
  // One frame starts the placed copy, while the template's component keeps its counter at 0.
  EXPECT_EQ(g->started, 1);
  EXPECT_EQ(e.FindTemplate("Crate")->GetComponent<Gadget>()->started, 0);
}

// A placement can carry "children" of its own. They join the copied ones and may themselves hold
// components, ids and further placements.
TEST(SceneLoading, a_placement_adds_its_own_children_after_the_templates_and_references_reach_them) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Pad", R"({"components": [{"type": "Gadget", "label": "pad"}],
      "children": [{"name": "Price"}]})").Empty());
  // The override on PenPad refers to penSign, an object that is not in the template but added by
  // the placement, so it must exist before the reference is resolved.
  const auto errors = ContentLoader::ReadSceneText(e, R"({"objects": [
    {"template": "Pad", "name": "PenPad", "overrides": {"Gadget": {"buddy": {"ref": "#penSign"}}},
     "children": [{"id": "penSign", "name": "Sign", "position": [0, 1, 0],
                   "components": [{"type": "Tally", "count": 3}],
                   "children": [{"template": "Pad", "name": "Inner"}]}]},
    {"template": "Pad", "name": "PlainPad"}
  ]})", "scenes/Pads.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  GameObject* pad = e.FindByPath("PenPad");
  ASSERT_NE(pad, nullptr);
  // Two children: Price from the template at index 0, then Sign from the placement.
  ASSERT_EQ(pad->transform().ChildCount(), 2u);
  EXPECT_EQ(pad->transform().GetChild(0).gameObject().name, "Price");
  GameObject* sign = e.FindByPath("PenPad/Sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->GetComponent<Tally>()->count, 3);
  EXPECT_EQ(pad->GetComponent<Gadget>()->buddy.Get(), sign);
  // Inner is a placement of Pad inside a child that was added to another placement of Pad, and it
  // brings its own copy of Price.
  EXPECT_NE(e.FindByPath("PenPad/Sign/Inner/Price"), nullptr);
  // The template and its other copies are untouched.
  EXPECT_EQ(e.FindTemplate("Pad")->transform().ChildCount(), 1u);
  EXPECT_EQ(e.FindByPath("PlainPad")->transform().ChildCount(), 1u);
}

// Goes from files on disk to a running scene, covering both ways to start a scene load.
TEST(SceneLoading, a_content_folder_loads_templates_first_then_its_build_list) {
  contenttest::TempContent c;
  // An entry of the build list is either a bare path, whose scene is named after the file (Start),
  // or an object with its own name. The second scene is therefore found as Farm although its file
  // is Level1.json.
  c.Write("build.json", R"({"scenes": ["scenes/Start.json", {"name": "Farm", "file": "scenes/Level1.json"}]})");
  c.Write("templates/Hen.json", R"({"tag": "Animal", "components": [{"type": "Gadget", "label": "hen"}]})");
  c.Write("scenes/Start.json", R"({"objects": [{"name": "Menu"}]})");
  // Places the Hen template, which this scene file does not define, so the templates have to be
  // known before the scene is built.
  c.Write("scenes/Level1.json", R"({"objects": [{"template": "Hen", "id": "hen"}]})");
  Engine e;
  contenttest::RegisterTestTypes(e);
  const auto loaded = ContentLoader::LoadFolder(e, c.Root());
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  ASSERT_EQ(e.scenes().SceneCount(), 2);
  EXPECT_EQ(e.scenes().Entry(0)->name, "Start");
  EXPECT_EQ(e.scenes().IndexOf("Farm"), 1);
  // The immediate load has built the objects by the time it returns, so Menu can be looked up with
  // no frame in between.
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(0));
  EXPECT_NE(e.FindByPath("Menu"), nullptr);
  // LoadScene accepts the request and the test runs a frame before looking for the result. The new
  // scene replaces the old one, so Menu is gone.
  ASSERT_TRUE(e.scenes().LoadScene("Farm"));
  e.RunFrame(0.02);
  EXPECT_EQ(e.FindByPath("Menu"), nullptr);
  GameObject* hen = e.GetService<ContentIds>().FindTarget("#hen");
  ASSERT_NE(hen, nullptr);
  EXPECT_EQ(hen->tag, "Animal");
  // A second engine checks the folder from nothing, without the templates and scenes already
  // loaded above.
  Engine checker;
  contenttest::RegisterTestTypes(checker);
  EXPECT_TRUE(ContentLoader::ValidateFolder(checker, c.Root()).Empty());
}

// The folder loads without errors, then the file changes on disk. The later failure shows that a
// scene load reads its file again and does not reuse what LoadFolder saw.
TEST(SceneLoading, a_scene_file_damaged_after_loading_fails_its_scene_load_with_the_message) {
  contenttest::TempContent c;
  c.Write("build.json", R"({"scenes": ["scenes/Start.json"]})");
  c.Write("scenes/Start.json", R"({"objects": [{"name": "Menu"}]})");
  Engine e;
  ASSERT_TRUE(ContentLoader::LoadFolder(e, c.Root()).errors.Empty());
  // Still valid JSON, but "Nope" is not a registered component type.
  c.Write("scenes/Start.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Nope"}]}]})");
  EXPECT_FALSE(e.scenes().LoadSceneImmediately(0));
  // The scene load itself returns just false; the reason, with file and path, is kept in
  // LastError.
  EXPECT_NE(e.scenes().LastError().find("scenes/Start.json /objects/0/components/0/type"), std::string::npos)
      << e.scenes().LastError();
}

// The shipped content folders are checked in tests/app with every game type registered.

}  // namespace

namespace {

// Covers the folders that feed services: controllers go to AnimationService and sound lists to
// AudioService.
TEST(SceneLoading, controllers_and_sound_lists_load_into_their_services_and_their_problems_name_the_file) {
  contenttest::TempContent c;
  c.Write("build.json", R"({"scenes": ["s.json"]})");
  c.Write("s.json", R"({"objects": []})");
  c.Write("controllers/Hen.json", R"({"name": "Hen", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": true}]})");
  // This file has no "name" key, so its clips are looked up by the file name, Door.
  c.Write("controllers/legacy/Door.json", R"({"clips": [{"name": "Open", "length": 0.5}]})");
  c.Write("sounds/clips.json", R"({"clips": [{"name": "audio_get", "length": 0.3}]})");
  Engine e;
  auto loaded = ContentLoader::LoadFolder(e, c.Root());
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  EXPECT_TRUE(e.GetService<AnimationService>().FindController("Hen").IsOk());
  EXPECT_NE(e.GetService<AnimationService>().FindLegacyClips("Door"), nullptr);
  EXPECT_NE(e.GetService<AudioService>().Clips().Find("audio_get"), nullptr);

  // The good files stay in place beside the two bad ones. Exactly two problems means the good ones
  // add none and the first bad file does not keep the other from being read.
  c.Write("controllers/Bad.json", R"({"name": "Bad", "states": "none"})");
  c.Write("sounds/more.json", R"({"clips": [{"name": "x", "length": -1}]})");
  // A new engine starts with services that hold nothing from the first load.
  Engine again;
  loaded = ContentLoader::LoadFolder(again, c.Root());
  EXPECT_EQ(loaded.errors.Count(), 2u) << loaded.errors.ToString();
  EXPECT_TRUE(loaded.errors.Mentions("controllers/Bad.json /states: expected an array")) << loaded.errors.ToString();
  EXPECT_TRUE(loaded.errors.Mentions("sounds/more.json /clips/0/length: expected a length above 0"))
      << loaded.errors.ToString();
}

}  // namespace

namespace {

// A WAV file needs no entry in a sound list: cash.wav becomes the clip "cash".
TEST(SceneLoading, wav_files_in_the_sounds_folder_are_clips_by_file_name_and_a_damaged_one_is_named) {
  contenttest::TempContent c;
  c.Write("build.json", R"({"scenes": ["s.json"]})");
  c.Write("s.json", R"({"objects": []})");
  // Three samples at 100 per second last 0.03 seconds, the length expected below.
  c.Write("sounds/cash.wav", wavtest::Wav({.rate = 100}, wavtest::Pcm16({0, 8000, 0})));
  Engine e;
  auto loaded = ContentLoader::LoadFolder(e, c.Root());
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  const AudioClip* cash = e.GetService<AudioService>().Clips().Find("cash");
  ASSERT_NE(cash, nullptr);
  EXPECT_FLOAT_EQ(cash->length, 0.03f);

  const std::string good = wavtest::Wav({}, wavtest::Pcm16({1, 2, 3}));
  // Three 16-bit samples take 6 bytes. With the last 2 cut off, the header still promises 6 while
  // 4 are there.
  c.Write("sounds/drop.wav", good.substr(0, good.size() - 2));
  Engine again;
  loaded = ContentLoader::LoadFolder(again, c.Root());
  // cash.wav is still in the folder, so a count of one also shows that it loads beside the damaged
  // file.
  EXPECT_EQ(loaded.errors.Count(), 1u) << loaded.errors.ToString();
  EXPECT_TRUE(loaded.errors.Mentions("sounds/drop.wav")) << loaded.errors.ToString();
  EXPECT_TRUE(loaded.errors.Mentions("runs past the end of the file")) << loaded.errors.ToString();
}

}  // namespace
