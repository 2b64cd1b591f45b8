// An Animator's states moving a model's limbs: the pose a state's clip gives, the blend on
// a state change and by a parameter, and what becomes of limbs that are missing or destroyed.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"

namespace engine {
namespace {

// Seconds per frame. The 0.4 s fade of Lift spans eight of these, so half of it falls on a whole
// frame.
constexpr double kRigFrame = 0.05;

// Arm "Down" holds ArmL at 0 degrees, "Up" at 90 about x; "Lift" fades Down into Up over
// 0.4 s, "Reach" blends the two by the value Reach.
constexpr std::string_view kArmClips = R"({"clips": [
  {"name": "Down", "length": 1, "loop": true,
   "tracks": [{"path": "ArmL", "keys": [{"time": 0, "rotation": [0, 0, 0]}]}]},
  {"name": "Up", "length": 1, "loop": true,
   "tracks": [{"path": "ArmL", "keys": [{"time": 0, "rotation": [90, 0, 0]}]},
              {"path": "Head", "keys": [{"time": 0, "position": [0, 0.5, 0]}]}]}
]})";

// Both triggers lead from any state. The transition to Up fades over 0.4 s, while the one to
// Reaching names no fade, so the blend test can read its pose at once. The blend places Down at 0
// and Up at 1, which makes a Reach of 0.5 an even mix.
constexpr std::string_view kArmController = R"({
  "name": "Arm", "defaultState": "Down",
  "parameters": [{"name": "Lift", "type": "trigger"}, {"name": "Reach", "type": "float"},
                 {"name": "Blend", "type": "trigger"}],
  "states": [
    {"name": "Down", "length": 1, "loop": true},
    {"name": "Up", "length": 1, "loop": true},
    {"name": "Reaching", "length": 1, "loop": true,
     "blend": {"parameter": "Reach", "clips": [{"clip": "Down", "at": 0}, {"clip": "Up", "at": 1}]}}
  ],
  "anyStateTransitions": [
    {"to": "Up", "fadeDuration": 0.4, "conditions": [{"parameter": "Lift", "mode": "trigger"}]},
    {"to": "Reaching", "conditions": [{"parameter": "Blend", "mode": "trigger"}]}
  ]
})";

// Builds Figure / Model / (ArmL, Head) in a fresh engine for each test, with the Animator on
// Figure and its rig naming the child whose limbs the clips move.
class PoseRigInEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimationTypes(engine.types());
    // The load calls return a problem that is empty on success, so a false result means the
    // content was accepted.
    ASSERT_FALSE(anim().LoadControllerJson(kArmController, "arm.json"));
    ASSERT_FALSE(anim().LoadPoseClipsJson(kArmClips, "clips/arm.json"));
    GameObject& figure = engine.CreateObject("Figure");
    GameObject& model = engine.CreateObject("Model");
    model.transform().SetParent(&figure.transform(), false);
    arm = &engine.CreateObject("ArmL");
    arm->transform().SetParent(&model.transform(), false);
    // The rest positions are not zero, so a pose that replaced them instead of adding to them
    // would show.
    arm->transform().localPosition = Vec3(-0.3f, 1.3f, 0.0f);
    head = &engine.CreateObject("Head");
    head->transform().SetParent(&model.transform(), false);
    head->transform().localPosition = Vec3(0.0f, 1.4f, 0.0f);
    animator = &figure.AddComponent<Animator>();
    animator->controller = "Arm";
    animator->rig = "Model";
  }

  AnimationService& anim() { return engine.GetService<AnimationService>(); }
  float ArmDegrees() const { return EulerFromQuat(arm->transform().localRotation).x; }
  void Run(double seconds) {
    // The small margin keeps a sum of steps that rounds to just below the requested time from
    // running one frame too many.
    for (double t = 0.0; t < seconds - 1e-9; t += kRigFrame) engine.RunFrame(kRigFrame);
  }
  std::vector<std::string> Warnings() const { return engine.diagnostics().Texts(DiagnosticCategory::Animation); }

  Engine engine;
  // These point at objects created in the engine above and are null until SetUp has run.
  GameObject* arm = nullptr;
  GameObject* head = nullptr;
  Animator* animator = nullptr;
};

TEST_F(PoseRigInEngine, a_state_change_blends_the_limbs_from_one_pose_to_the_next_over_the_fade) {
  Run(0.2);
  EXPECT_NEAR(ArmDegrees(), 0.0f, 0.01f);
  animator->SetTrigger("Lift");
  Run(0.2);  // half the fade
  // An even fade moves the arm 90 / 8 = 11.25 degrees per frame, so a tolerance of 2 still catches
  // a fade that is one frame off.
  EXPECT_NEAR(ArmDegrees(), 45.0f, 2.0f);
  // Only Up has a track for Head. Down leaves it at rest, so half the fade gives half of the 0.5
  // offset.
  EXPECT_NEAR(head->transform().localPosition.y, 1.4f + 0.25f, 0.02f) << "offsets add to the rest position";
  // Together with the 0.2 s above this makes 0.5 s, past the end of the 0.4 s fade.
  Run(0.3);
  EXPECT_NEAR(ArmDegrees(), 90.0f, 0.01f);
  EXPECT_NEAR(head->transform().localPosition.y, 1.9f, 1e-4f);
  EXPECT_NEAR(arm->transform().localPosition.x, -0.3f, 1e-6f) << "a limb keeps its rest position";
}

TEST_F(PoseRigInEngine, a_blend_mixes_its_clips_by_the_parameter) {
  animator->SetTrigger("Blend");
  // The last value lies beyond the final clip at 1 and must hold that clip's pose, not extrapolate
  // to 270 degrees.
  for (const auto& [reach, degrees] : {std::pair{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}, {3.0f, 90.0f}}) {
    animator->SetFloat("Reach", reach);
    Run(kRigFrame);
    EXPECT_NEAR(ArmDegrees(), degrees, 0.5f) << "Reach " << reach;
  }
}

TEST_F(PoseRigInEngine, a_destroyed_limb_is_left_out_and_the_others_still_move) {
  Run(0.1);
  // The head goes after two frames of posing and before Up, whose second track moves it, begins to
  // fade in.
  engine.Destroy(*head);
  animator->SetTrigger("Lift");
  Run(0.6);
  EXPECT_NEAR(ArmDegrees(), 90.0f, 0.01f);
  // A limb destroyed during play is no content mistake, unlike a limb the model never had, which
  // the next test expects to be reported.
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(PoseRigInEngine, a_limb_the_model_lacks_or_a_missing_rig_is_reported_naming_it) {
  // This defines Up a second time from another file, which is accepted, and the warning below
  // shows that the new definition is the one used.
  ASSERT_FALSE(anim().LoadPoseClipsJson(R"({"clips": [{"name": "Up", "length": 1,
      "tracks": [{"path": "Tail", "keys": [{"time": 0, "rotation": [1, 0, 0]}]}]}]})",
                                        "clips/tail.json"));
  Run(0.1);
  // One warning after two frames shows that it is not repeated every frame. No trigger was set, so
  // it also comes without Up having been entered.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("clip \"Up\" moves \"Tail\", which \"Figure/Model\" has no child of"), std::string::npos)
      << Warnings()[0];

  GameObject& other = engine.CreateObject("Other");
  Animator& lost = other.AddComponent<Animator>();
  lost.controller = "Arm";
  // A Model exists in the scene, but under Figure. The rig is looked for below the Animator's own
  // object, so it is not found here.
  lost.rig = "Model";
  Run(0.1);
  ASSERT_EQ(Warnings().size(), 2u);
  EXPECT_NE(Warnings()[1].find("Animator on \"Other\": no child \"Model\" to move (field \"rig\")"), std::string::npos)
      << Warnings()[1];
}

TEST_F(PoseRigInEngine, a_clip_file_is_checked_against_its_models_and_blends_against_the_clips) {
  ASSERT_TRUE(ContentLoader::ReadTemplateText(engine, "Figure", R"({"children": [{"name": "ArmL"}]})").Empty());
  // The names under "models" are templates, and each track's path is checked against their limbs.
  // ArmL passes, so the error points at the second track.
  const auto problem = anim().LoadPoseClipsJson(R"({"models": ["Figure"], "clips": [{"name": "Wave", "length": 1,
      "tracks": [{"path": "ArmL", "keys": [{"time": 0, "rotation": [1, 0, 0]}]},
                 {"path": "ArmX", "keys": [{"time": 0, "rotation": [1, 0, 0]}]}]}]})",
                                                "clips/wave.json");
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "clips/wave.json: /clips/0/tracks/1/path: model \"Figure\" has no limb \"ArmX\"");
  const auto unknown = anim().LoadPoseClipsJson(R"({"models": ["Scarecrow"], "clips": []})", "clips/s.json");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(*unknown, "clips/s.json: /models/0: no template named \"Scarecrow\"");

  // The fixture's controller blends Down and Up, and both are loaded.
  EXPECT_TRUE(anim().CheckBlendClips().empty());
  // Loading accepts a blend whose clip is not defined, and CheckBlendClips reports it afterwards.
  // Wave is undefined because its file was refused above.
  ASSERT_FALSE(anim().LoadControllerJson(R"({"name": "Waver", "states": [{"name": "W", "length": 1,
      "blend": {"parameter": "P", "clips": [{"clip": "Wave", "at": 0}]}}],
      "parameters": [{"name": "P", "type": "float"}]})",
                                         "controllers/waver.json"));
  const auto problems = anim().CheckBlendClips();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "controllers/waver.json");
  EXPECT_EQ(problems[0].message, "/states/0/blend/clips/0/clip: no clip file defines \"Wave\"");
}

}  // namespace
}  // namespace engine
