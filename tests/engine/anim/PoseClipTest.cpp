// Pose clips: how a track's keys are eased, looped and held, and what bad clip content says.
#include "engine/anim/PoseClip.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// One track on "ArmL" swinging about x: keys at 0.2 s (10 degrees) and 0.6 s (50 degrees)
// of a 1 s clip, and a bob at 0.4 s that gives no rotation.
PoseClip SwingClip(bool loop, PoseEasing easing) {
  PoseTrack track;
  track.path = "ArmL";
  track.easing = easing;
  track.keys = {{.time = 0.2f, .rotation = Vec3(10, 0, 0)},
                {.time = 0.4f, .offset = Vec3(0, 0.1f, 0)},
                {.time = 0.6f, .rotation = Vec3(50, 0, 0)}};
  // The clip has a single track, which is why the tests sample index 0.
  auto clip = PoseClip::Create("Swing", 1.0f, loop, {track});
  EXPECT_TRUE(clip.IsOk()) << clip.Error();
  return std::move(clip).TakeValue();
}

// One sampling time on the swing clip and the rotation expected there. The loop flag decides
// whether a time outside the keys is held at the nearest key or eased across the seam.
struct SwingCase {
  const char* what;
  bool loop;
  PoseEasing easing;
  double time;
  float degrees;  // about x
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's description
// instead of the struct's raw bytes.
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.what; }

class PoseClipSampling : public ::testing::TestWithParam<SwingCase> {};

TEST_P(PoseClipSampling, gives_the_rotation_between_the_keys_that_give_one) {
  const SwingCase& c = GetParam();
  const PoseClip clip = SwingClip(c.loop, c.easing);
  // The pose stores a quaternion, so the angle is converted back to degrees and compared with a
  // small tolerance for the round trip.
  EXPECT_NEAR(EulerFromQuat(clip.Sample(0, c.time).rotation).x, c.degrees, 0.01f);
}

// At 0.3 s the time is (0.3 - 0.2) / 0.4 = 0.25 of the way, so linear gives 10 + 0.25 * 40 = 20
// and smooth 10 + 0.15625 * 40 = 16.25. The 0.4 s cases land on the bob key, which gives no
// rotation and so must not split the span. When looping, 0.9 s is 0.3 of the 0.6 s back to the
// first key, giving 30. 0.05 s counts as 1.05 s, which is 0.45 s after the last key and gives 20.
// 3.4 s and -0.6 s both wrap to 0.4 s.
INSTANTIATE_TEST_SUITE_P(
    Keys, PoseClipSampling,
    ::testing::Values(
        SwingCase{"on a key", false, PoseEasing::Linear, 0.2, 10.0f},
        SwingCase{"half way, linear", false, PoseEasing::Linear, 0.4, 30.0f},
        SwingCase{"a quarter of the way, linear", false, PoseEasing::Linear, 0.3, 20.0f},
        // Smooth easing: 3f^2 - 2f^3 of the way, 0.15625 at a quarter.
        SwingCase{"a quarter of the way, smooth", false, PoseEasing::Smooth, 0.3, 16.25f},
        SwingCase{"half way, smooth", false, PoseEasing::Smooth, 0.4, 30.0f},
        SwingCase{"before the first key, held", false, PoseEasing::Linear, 0.05, 10.0f},
        SwingCase{"after the last key, held", false, PoseEasing::Linear, 0.9, 50.0f},
        SwingCase{"past the end, clamped", false, PoseEasing::Linear, 7.5, 50.0f},
        SwingCase{"before the start, clamped", false, PoseEasing::Linear, -1.0, 10.0f},
        // Looping: from the last key (0.6 s) round to the first (1.2 s), 0.6 s apart.
        SwingCase{"after the last key, easing round to the first", true, PoseEasing::Linear, 0.9, 30.0f},
        SwingCase{"before the first key, easing round from the last", true, PoseEasing::Linear, 0.05,
                  50.0f - 40.0f * 0.45f / 0.6f},
        SwingCase{"a later pass, wrapped", true, PoseEasing::Linear, 3.4, 30.0f},
        SwingCase{"a negative time, wrapped", true, PoseEasing::Linear, -0.6, 30.0f}));

// The rotation keys surround 0.3 s, but the only offset key comes later, at 0.4 s, and no key
// gives a scale. Each value must therefore look for its neighbours among the keys that carry it,
// not among all keys of the track.
TEST(PoseClip, a_value_no_key_gives_stays_at_rest_and_each_value_eases_between_its_own_keys) {
  const PoseClip clip = SwingClip(false, PoseEasing::Linear);
  const LimbPose at = clip.Sample(0, 0.3);
  EXPECT_NEAR(at.offset.y, 0.1f, 1e-5f) << "held before the bob's only key";
  // Rest for scale is 1 on every axis, not 0, which would collapse the limb.
  EXPECT_EQ(at.scale, Vec3(1.0f));
}

// A clip file's text and the start of the message expected after the file name: the JSON path of
// the fault, then what is wrong with it.
struct BadClipFile {
  const char* json;
  const char* expected;
};
// The expected message tells the cases apart better than the JSON, which is long and much alike
// from case to case.
void PrintTo(const BadClipFile& c, std::ostream* os) { *os << c.expected; }

class PoseClipBadContent : public ::testing::TestWithParam<BadClipFile> {};

TEST_P(PoseClipBadContent, is_refused_naming_the_file_and_field) {
  auto result = ReadPoseClipFile(GetParam().json, "clips/Walk.json");
  ASSERT_FALSE(result.IsOk());
  // The match is a substring, so a case may give just the start of a message. The second case
  // leaves out the two times that the first one spells out.
  EXPECT_NE(result.Error().find(std::string("clips/Walk.json: ") + GetParam().expected), std::string::npos)
      << result.Error();
}

// Faults between two entries are reported on the later one: keys/1 for a time that does not
// increase, tracks/1 for a repeated path, clips/1 for a repeated name. Equal key times are refused
// like falling ones, since two keys at 0.5 s would leave a span of zero length to ease over. A
// fault of a whole key, such as one that gives no value or has an unknown field, is reported at
// the key and not at a field below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseClipBadContent,
    ::testing::Values(
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 0.5, "rotation": [1, 0, 0]}, {"time": 0.5, "rotation": [2, 0, 0]}]}]}]})",
                    "/clips/0/tracks/0/keys/1/time: key times must increase: 0.5 s follows 0.5 s"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 0.5, "rotation": [1, 0, 0]}, {"time": 0.2, "rotation": [2, 0, 0]}]}]}]})",
                    "/clips/0/tracks/0/keys/1/time: key times must increase"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 2, "rotation": [1, 0, 0]}]}]}]})",
                    "/clips/0/tracks/0/keys/0/time: the time 2 s lies outside the clip (0 to 1 s)"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 0}]}]}]})",
                    "/clips/0/tracks/0/keys/0: a key gives a rotation, position or scale"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 0, "rotation": [1, 0]}]}]}]})",
                    "/clips/0/tracks/0/keys/0/rotation: expected three numbers"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": [
                      {"time": 0, "rotaton": [1, 0, 0]}]}]}]})",
                    "/clips/0/tracks/0/keys/0: unknown field \"rotaton\""},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "easing": "bouncy",
                      "keys": [{"time": 0, "rotation": [1, 0, 0]}]}]}]})",
                    "/clips/0/tracks/0/easing: unknown easing \"bouncy\""},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [{"path": "ArmL", "keys": []}]}]})",
                    "/clips/0/tracks/0/keys: a track needs at least one key"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": [
                      {"path": "ArmL", "keys": [{"time": 0, "rotation": [1, 0, 0]}]},
                      {"path": "ArmL", "keys": [{"time": 0, "rotation": [1, 0, 0]}]}]}]})",
                    "/clips/0/tracks/1/path: a second track for \"ArmL\""},
        BadClipFile{R"({"clips": [{"name": "W", "length": 0, "tracks": []}]})",
                    "/clips/0/length: the clip length must be above 0 seconds"},
        BadClipFile{R"({"clips": [{"name": "W", "length": 1, "tracks": []},
                                  {"name": "W", "length": 1, "tracks": []}]})",
                    "/clips/1/name: a second clip named \"W\""}));

}  // namespace
}  // namespace engine
