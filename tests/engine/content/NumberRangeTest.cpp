// Numbers in content are taken as written or refused: a value a field cannot hold, or one
// outside the range its component declares, is an error naming the file and JSON path, and
// the field keeps its default instead of a wrapped or absurd value.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/TempContent.h"

using namespace engine;

namespace {

// Five numeric fields, of which chickens and price also declare a range in Reflect. The other
// three have no limit beyond what their C++ type can hold.
class Flock : public Component {
  HAYSTACK_COMPONENT(Flock)
 public:
  // The non-zero defaults of chickens, shade and price let a test tell a field that kept its
  // default from one that was reset to zero.
  int chickens = 4;
  std::int64_t eggsLaid = 0;
  std::uint8_t shade = 7;
  float price = 2.0f;
  int anything = 0;

  template <class B>
  static void Reflect(B& b) {
    // Count(1000) takes 0 to 1000 with both ends included: 1000 loads, while -3 and 100000 are
    // refused although an int holds them.
    b.Field("chickens", &Flock::chickens, Count(1000));
    b.Field("eggsLaid", &Flock::eggsLaid);
    b.Field("shade", &Flock::shade);
    b.Field("price", &Flock::price, NotNegative());
    b.Field("anything", &Flock::anything);
  }
};

// One refused number. The fields text is pasted into the component's JSON as it stands, so it must
// be a complete member with no comma after it.
struct OutOfRange {
  const char* what;
  const char* fields;   // inside {"type": "Flock", ...}
  const char* path;     // the JSON path the problem names
  const char* message;  // a fragment of what it says
};

const OutOfRange kOutOfRange[] = {
    {"two to the 32 plus 3 for an int", R"("anything": 4294967299)", "/objects/0/components/0/anything",
     "expected an integer from -2147483648 to 2147483647, got 4294967299"},
    {"below the int range", R"("anything": -2147483649)", "/objects/0/components/0/anything",
     "expected an integer from -2147483648 to 2147483647"},
    {"past a 64-bit field", R"("eggsLaid": 18446744073709551615)", "/objects/0/components/0/eggsLaid",
     "to 9223372036854775807, got 18446744073709551615"},
    {"past a byte", R"("shade": 256)", "/objects/0/components/0/shade", "expected an integer from 0 to 255"},
    {"negative for a byte", R"("shade": -1)", "/objects/0/components/0/shade", "expected an integer from 0 to 255"},
    {"a flock of 100000", R"("chickens": 100000)", "/objects/0/components/0/chickens",
     "expected from 0 to 1000, got 100000"},
    {"a negative flock", R"("chickens": -3)", "/objects/0/components/0/chickens", "expected from 0 to 1000, got -3"},
    {"a negative price", R"("price": -0.5)", "/objects/0/components/0/price", "expected 0 or more, got -0.5"},
    {"a float the field cannot hold", R"("price": 1e39)", "/objects/0/components/0/price",
     "expected a number the field can hold"},
};

// Puts the given members into the first component of the first object, which is why the expected
// paths begin with /objects/0/components/0. The text before them ends in a comma, so fields must
// hold at least one member.
std::string SceneWith(const char* fields) {
  return std::string(R"({"objects": [{"name": "Pen", "components": [{"type": "Flock", )") + fields + "}]}]}";
}

class NumberOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

// Runs once per row of kOutOfRange with a fresh engine, so no row sees an object or error left by
// another.
TEST_P(NumberOutOfRange, is_refused_with_its_path_and_the_field_keeps_its_default) {
  const OutOfRange& c = GetParam();
  Engine e;
  e.types().Register<Flock>();
  // The last argument is the name that problems carry as their file; the JSON itself comes from
  // the string.
  const ContentErrors errors = ContentLoader::ReadSceneText(e, SceneWith(c.fields), "scenes/Farm.json");
  // This has to stop the test on a wrong count, because front() on an empty list is undefined.
  ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
  const ContentProblem& problem = errors.Entries().front();
  EXPECT_EQ(problem.file, "scenes/Farm.json");
  EXPECT_EQ(problem.path, c.path);
  EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.message;

  // A refused number does not stop the object or its component from being built; it is just the
  // one field that goes without the written value.
  const GameObject* pen = e.FindByName("Pen");
  ASSERT_NE(pen, nullptr);
  const Flock* flock = pen->GetComponent<Flock>();
  ASSERT_NE(flock, nullptr);
  // All five fields are compared, not just the one the row writes, so a value that landed in a
  // neighbouring field would fail here too.
  EXPECT_EQ(flock->chickens, 4);
  EXPECT_EQ(flock->eggsLaid, 0);
  EXPECT_EQ(flock->shade, 7);
  EXPECT_EQ(flock->price, 2.0f);
  EXPECT_EQ(flock->anything, 0);
}

// The description of a row becomes part of its test name: "past a 64-bit field" turns into
// past_a_64_bit_field. Two rows that differ only in punctuation would end up with the same name,
// which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Content, NumberOutOfRange, ::testing::ValuesIn(kOutOfRange), [](const auto& info) {
  std::string name = info.param.what;
  for (char& ch : name) {
    // isalnum is undefined for negative values, and a plain char can be negative, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// The counterpart of the refusals: limits are inclusive, and a whole number such as 0 is accepted
// for the float field price.
TEST(NumberRange, the_edges_of_each_range_are_taken_as_written) {
  Engine e;
  e.types().Register<Flock>();
  const ContentErrors errors = ContentLoader::ReadSceneText(
      e,
      SceneWith(R"("chickens": 1000, "eggsLaid": -9223372036854775808, "shade": 255, "price": 0, )"
                R"("anything": 2147483647)"),
      "scenes/Farm.json");
  ASSERT_TRUE(errors.Empty()) << errors.ToString();
  const Flock* flock = e.FindByName("Pen")->GetComponent<Flock>();
  EXPECT_EQ(flock->chickens, 1000);
  EXPECT_EQ(flock->eggsLaid, INT64_MIN);
  EXPECT_EQ(flock->shade, 255);
  EXPECT_EQ(flock->price, 0.0f);
  EXPECT_EQ(flock->anything, 2147483647);
}

// One negative axis refuses the whole scale, so Crate stays at 1, 1, 1. Flat shows that zero is
// allowed, since the count stays at one.
TEST(NumberRange, a_negative_scale_is_refused_with_its_path) {
  Engine e;
  const ContentErrors errors = ContentLoader::ReadSceneText(
      e, R"({"objects": [{"name": "Crate", "scale": [1, -1, 1]}, {"name": "Flat", "scale": [1, 0, 1]}]})",
      "scenes/Farm.json");
  ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
  EXPECT_EQ(errors.Entries().front().path, "/objects/0/scale");
  EXPECT_NE(errors.Entries().front().message.find("expected a scale of 0 or more"), std::string::npos);
  EXPECT_EQ(e.FindByName("Crate")->transform().localScale, Vec3(1.0f));
}

// Validation goes on after a problem: the two bad fields of one scene component are both reported,
// along with the one in the template.
TEST(NumberRange, validate_reports_every_number_out_of_range_in_a_folder_with_file_and_path) {
  contenttest::TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/Farm.json"], "templates": "templates"})");
  content.Write("templates/Pen.json", R"({"components": [{"type": "Flock", "chickens": 4294967299}]})");
  content.Write("scenes/Farm.json", SceneWith(R"("chickens": 100000, "price": -1)"));
  Engine e;
  e.types().Register<Flock>();
  const ContentErrors errors = ContentLoader::ValidateFolder(e, content.Root());
  EXPECT_EQ(errors.Count(), 3u) << errors.ToString();
  // A template file describes a single object, so its path starts at /components without an
  // /objects/0 in front. The number does not fit an int, so the message is about the integer and
  // not about the limit of 1000.
  EXPECT_TRUE(errors.Mentions("templates/Pen.json /components/0/chickens: expected an integer")) << errors.ToString();
  EXPECT_TRUE(errors.Mentions("scenes/Farm.json /objects/0/components/0/chickens: expected from 0 to 1000"))
      << errors.ToString();
  EXPECT_TRUE(errors.Mentions("scenes/Farm.json /objects/0/components/0/price: expected 0 or more"))
      << errors.ToString();
}

}  // namespace
