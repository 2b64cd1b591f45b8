/*
 * Feeds faulty content to the loader and checks that each fault comes back as a problem naming the
 * file, the place in it and what was expected. Two tables drive most of it: one of scene texts
 * read directly, and one of build lists validated in a temporary folder on disk. A row passes when
 * at least one reported problem matches all of its parts, so further problems do not fail it. The
 * remaining tests cover several faults in one file, extreme nesting, and folders that are missing
 * or linked elsewhere.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/content/TempContent.h"

using namespace engine;

namespace {

// One faulty scene and the problem it must produce. The path is compared whole, the message only
// as a fragment.
struct BadScene {
  const char* what;
  const char* json;
  const char* path;     // the JSON path the message must name
  const char* message;  // and a fragment of what it says
};

// Gadget and Tally are known types here and Gizmo is not. Paths go down to the smallest faulty
// value: in the list [1, 2, "x"] the third element is blamed as lanes/2, and an override as
// overrides/Gadget/speed. References are written as "#id" or as a path of names, and each form has
// its own failing row. The path is empty when the fault lies in the document as a whole, such as
// text that does not parse or a top level that is an array.
const BadScene kBadScenes[] = {
    {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})",
     "/objects/0/components/0/type", "unknown component type \"Gizmo\""},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "sped": 1}]}]})",
     "/objects/0/components/0/sped", "unknown field \"sped\" of Gadget"},
    {"number for a string", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "label": 3}]}]})",
     "/objects/0/components/0/label", "expected a string"},
    {"fraction for an integer", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "laps": 1.5}]}]})",
     "/objects/0/components/0/laps", "expected an integer"},
    {"bad list element", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "lanes": [1, 2, "x"]}]}]})",
     "/objects/0/components/0/lanes/2", "expected an integer"},
    {"unknown enum member", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mood": "Angry"}]}]})",
     "/objects/0/components/0/mood", "expected one of Calm, Busy, Asleep"},
    {"short vector", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "offset": [1, 2]}]}]})",
     "/objects/0/components/0/offset", "expected [x, y, z]"},
    {"dangling id", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "buddy": {"ref": "#ghost"}}]}]})",
     "/objects/0/components/0/buddy", "dangling reference: no object with id \"ghost\""},
    {"dangling path",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Gadget", "buddy": {"ref": "A/C"}}]}]})",
     "/objects/0/components/0/buddy", "no object at path \"A/C\""},
    {"missing component",
     R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "peer": {"ref": "B"}}]}, {"name": "B"}]})",
     "/objects/0/components/0/peer", "object \"B\" has no Gadget component"},
    {"component of the wrong type",
     R"({"objects": [{"name": "A", "components": [{"type": "Tally"}, {"type": "Gadget", "peer": {"ref": "A", "component": "Tally"}}]}]})",
     "/objects/0/components/1/peer", "fitting type"},
    {"string for a reference", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "buddy": "A"}]}]})",
     "/objects/0/components/0/buddy", "expected a reference"},
    {"unknown template reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "buddy": {"template": "Nope"}}]}]})",
     "/objects/0/components/0/buddy", "unknown template \"Nope\""},
    {"unknown template placement", R"({"objects": [{"template": "Nope"}]})", "/objects/0/template",
     "unknown template \"Nope\""},
    {"override of a missing component", R"({"objects": [{"template": "Crate", "overrides": {"Tally": {"count": 1}}}]})",
     "/objects/0/overrides/Tally", "has no Tally component"},
    {"placement children not a list", R"({"objects": [{"template": "Crate", "children": {"name": "Sign"}}]})",
     "/objects/0/children", "expected an array of objects"},
    {"bad override field", R"({"objects": [{"template": "Crate", "overrides": {"Gadget": {"speed": "fast"}}}]})",
     "/objects/0/overrides/Gadget/speed", "expected a number"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour",
     "unknown key in an object"},
    {"missing name", R"({"objects": [{"tag": "A"}]})", "/objects/0/name", "expected the object's name"},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "/objects/1/id",
     "already used"},
    {"bad child list", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})", "/objects/0/children",
     "expected an array of objects"},
    {"bad rotation", R"({"objects": [{"name": "A", "rotation": [0, "90", 0]}]})", "/objects/0/rotation",
     "Euler angles"},
    {"not a boolean", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active", "expected a boolean"},
    {"objects missing", R"({"things": []})", "/things", "unknown key"},
    {"not a scene", R"([1, 2])", "", "expected a scene"},
    {"not JSON", R"({"objects": [)", "", "not valid JSON"},
};

class BadSceneTest : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadSceneTest, is_rejected_with_the_file_the_json_path_and_what_was_expected) {
  const BadScene& c = GetParam();
  Engine e;
  contenttest::RegisterTestTypes(e);
  // The rows that place a Crate need this template read first. Without it they would stop at an
  // unknown template and never reach the fault in their overrides or children. It holds a Gadget
  // and no Tally, which the row overriding a Tally relies on.
  ASSERT_TRUE(ContentLoader::ReadTemplateText(e, "Crate", R"({"components": [{"type": "Gadget"}]})").Empty());
  const ContentErrors errors = ContentLoader::ReadSceneText(e, c.json, "scenes/Bad.json");
  ASSERT_FALSE(errors.Empty()) << c.what;
  bool found = false;
  for (const ContentProblem& err : errors.Entries()) {
    // File, path and message must match in the same entry, so a right message at a wrong place
    // does not count.
    found = found || (err.file == "scenes/Bad.json" && err.path == c.path &&
                      err.message.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << c.what << ": expected " << c.path << ": ..." << c.message << "...\ngot:\n" << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(Content, BadSceneTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& row) {
                           std::string name = row.param.what;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "number for a string" becomes number_for_a_string. Names
                           // must also be unique within the suite, so two rows may not share a
                           // description.
                           for (char& ch : name) {
                             // The cast matters because isalnum is undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(BadContent, every_problem_of_a_file_is_reported_in_one_pass) {
  Engine e;
  contenttest::RegisterTestTypes(e);
  // The three faults are the unknown type Gizmo, the text given for speed, and the reference to a
  // missing id in the second object. The last one shows that reading goes on after an object that
  // had errors.
  const ContentErrors errors = ContentLoader::ReadSceneText(e, R"({"objects": [
    {"name": "A", "components": [{"type": "Gizmo"}, {"type": "Gadget", "speed": "x", "laps": 2}]},
    {"name": "B", "components": [{"type": "Gadget", "buddy": {"ref": "#none"}}]}
  ]})", "scenes/Many.json");
  EXPECT_EQ(errors.Count(), 3u) << errors.ToString();
  // The good fields next to bad ones are still read.
  EXPECT_EQ(e.FindByPath("A")->GetComponent<contenttest::Gadget>()->laps, 2);
}

TEST(BadContent, objects_nested_too_deep_are_refused_without_exhausting_the_stack) {
  std::string deep = R"({"objects": [)";
  // Every level opens an object and its child array, and the second loop closes both again, so the
  // text is well-formed JSON and depth is its only fault. At 5000 levels against a limit of 64, a
  // reader that recursed all the way down could run out of stack.
  for (int i = 0; i < 5000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  Engine e;
  const ContentErrors errors = ContentLoader::ReadSceneText(e, deep, "scenes/Deep.json");
  EXPECT_TRUE(errors.Mentions("nested more than 64 levels")) << errors.ToString();
}

// One faulty build list, given as the text of build.json, and the problem it must produce. The
// file is named relative to the content folder, and it is not build.json when the fault lies in a
// file the list leads to.
struct BadFolder {
  const char* what;
  const char* build;
  const char* file;     // the file the message must name
  const char* message;
};

// The files these rows name are written by the test below, apart from those meant to be absent,
// such as scenes/None.json and the folder nofonts. A scene listed as a bare path takes its name
// from the file, so scenes/Start.json collides with the entry named Start. The template cycle is
// reported at loops/B.json, whose placement of A closes the ring.
const BadFolder kBadFolders[] = {
    {"parent steps", R"({"scenes": ["../outside.json"]})", "build.json", "leaves the content folder"},
    {"absolute path", R"({"scenes": ["/etc/passwd"]})", "build.json", "expected a relative path"},
    {"missing scene file", R"({"scenes": ["scenes/None.json"]})", "build.json", "expected a scene file, found none"},
    {"symlink escaping", R"({"scenes": ["scenes/Escape.json"]})", "build.json", "resolves outside the content folder"},
    {"unknown key", R"({"scenes": ["scenes/Start.json"], "music": "m"})", "build.json", "unknown key"},
    {"missing folder", R"({"scenes": ["scenes/Start.json"], "fonts": "nofonts"})", "build.json",
     "expected a folder, found none"},
    {"empty build list", R"({"scenes": []})", "build.json", "expected a non-empty array"},
    {"duplicate scene names", R"({"scenes": ["scenes/Start.json", {"name": "Start", "file": "scenes/Start.json"}]})",
     "build.json", "used twice"},
    {"template cycle", R"({"scenes": ["scenes/Start.json"], "templates": "loops"})", "loops/B.json",
     "template placements form a cycle: A -> B -> A"},
    {"bad scene contents", R"({"scenes": ["scenes/Broken.json"]})", "scenes/Broken.json", "unknown component type"},
};

class BadFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(BadFolderTest, is_rejected_naming_the_file_and_what_is_wrong) {
  const BadFolder& c = GetParam();
  // The link's target is a readable scene with valid content in a second folder, so the refusal
  // can only come from where it lies.
  contenttest::TempContent outside;
  outside.Write("secret.json", R"({"objects": []})");
  contenttest::TempContent content;
  // Every row gets the same files and differs only in build.json, which selects the ones that
  // matter.
  content.Write("build.json", c.build);
  content.Write("scenes/Start.json", R"({"objects": []})");
  content.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  content.Write("loops/A.json", R"({"children": [{"template": "B"}]})");
  content.Write("loops/B.json", R"({"children": [{"template": "A"}]})");
  // The listed path scenes/Escape.json is relative and has no parent steps, so only resolving the
  // link reveals that it leaves the folder. create_symlink makes no parent folders, so scenes must
  // exist by now.
  std::filesystem::create_symlink(outside.Path("secret.json"), content.Path("scenes/Escape.json"));

  Engine e;
  contenttest::RegisterTestTypes(e);
  const ContentErrors errors = ContentLoader::ValidateFolder(e, content.Root());
  bool found = false;
  // The same rule as for scenes, without a JSON path: one entry must match both the file and the
  // message fragment.
  for (const ContentProblem& err : errors.Entries())
    found = found || (err.file == c.file && err.message.find(c.message) != std::string::npos);
  EXPECT_TRUE(found) << c.what << ": expected " << c.file << ": ..." << c.message << "...\ngot:\n" << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(Content, BadFolderTest, ::testing::ValuesIn(kBadFolders),
                         [](const auto& row) {
                           // Turned into a valid test name as for the scene table, so "parent
                           // steps" becomes parent_steps.
                           std::string name = row.param.what;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Three folders fail at successive stages: one that does not exist, one without a build.json, and
// one whose list and scene are valid but whose templates folder is a link. In each case the
// problem arrives in the returned errors.
TEST(BadContent, a_missing_content_folder_or_build_list_is_reported_not_thrown) {
  Engine e;
  EXPECT_TRUE(ContentLoader::LoadFolder(e, "/nonexistent/haystack/content").errors.Mentions("does not exist"));
  contenttest::TempContent empty;
  EXPECT_TRUE(ContentLoader::LoadFolder(e, empty.Root()).errors.Mentions("build.json: expected a file"));
  contenttest::TempContent templates;
  templates.Write("build.json", R"({"scenes": ["s.json"]})");
  templates.Write("s.json", R"({"objects": []})");
  // build.json does not mention this folder, yet it is examined, so a folder called templates is
  // picked up by default and held to the same rule as listed files.
  const auto symlinkDir = templates.Path("templates");
  std::filesystem::create_directory_symlink(empty.Root(), symlinkDir);
  EXPECT_TRUE(ContentLoader::LoadFolder(e, templates.Root()).errors.Mentions("resolves outside the content folder"));
}

}  // namespace
