/*
 * Holds the resource enumeration to fixed numbers and names, because other data stores both. The
 * first test walks the traits table and pins order, numbers and spellings. The second sends names
 * through the field codec, the way content is read, and the third tries numbers at and past both
 * ends of the range. The codec needs a context for object references, so NoReferences supplies one
 * that resolves nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/ResourcesType.h"

using game::ResourcesType;

namespace {

// Null is answer enough for both lookups, since a kind is read from a bare name and refers to no
// object.
struct NoReferences : engine::ReadContext {
  engine::GameObject* ResolveObject(const engine::Json&) override { return nullptr; }
  engine::Component* ResolveComponent(const engine::Json&, std::string_view) override { return nullptr; }
};

TEST(ResourcesType, has_every_member_at_its_value_with_a_unique_name) {
  const auto entries = engine::EnumTraits<ResourcesType>::Entries();
  ASSERT_EQ(entries.size(), 142u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The values run from 0 without a gap, so index and value must match: 142 entries end at 141.
    EXPECT_EQ(entries[i].value, static_cast<int>(i)) << entries[i].name;
    // The second part of insert's result is false when the name is already in the set.
    EXPECT_TRUE(names.insert(entries[i].name).second) << entries[i].name;
  }
  // Values other data depends on: tables by value - 1, saved counts, content.
  EXPECT_EQ(static_cast<int>(ResourcesType::None), 0);
  EXPECT_EQ(static_cast<int>(ResourcesType::Money), 1);
  EXPECT_EQ(static_cast<int>(ResourcesType::Egg), 2);
  EXPECT_EQ(static_cast<int>(ResourcesType::KFC_Chicken), 6);
  EXPECT_EQ(static_cast<int>(ResourcesType::Saland), 38);
  EXPECT_EQ(static_cast<int>(ResourcesType::Trolley), 52);
  EXPECT_EQ(static_cast<int>(ResourcesType::JucieBottle), 136);
  EXPECT_EQ(static_cast<int>(ResourcesType::Plant), 141);
  EXPECT_EQ(game::ResourcesTypeName(ResourcesType::Peakcock), "Peakcock");
}

TEST(ResourcesType, content_names_a_kind_and_a_wrong_name_says_what_was_expected) {
  NoReferences ctx;
  ResourcesType read = ResourcesType::None;
  engine::FieldCodec<ResourcesType>::Read(engine::Json("Waterlemon"), read, ctx);
  EXPECT_EQ(read, ResourcesType::Waterlemon);

  try {
    engine::FieldCodec<ResourcesType>::Read(engine::Json("Watermelonn"), read, ctx);
    FAIL() << "a misspelt kind was accepted";
  } catch (const engine::FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("expected one of None, Money, Egg"), std::string::npos) << e.what();
  }
  // A refused name must leave the variable as the earlier good read set it.
  EXPECT_EQ(read, ResourcesType::Waterlemon);
}

TEST(ResourcesType, values_outside_the_enumeration_are_refused) {
  EXPECT_EQ(game::ResourcesTypeFromValue(141), ResourcesType::Plant);
  EXPECT_FALSE(game::ResourcesTypeFromValue(142).has_value());
  EXPECT_FALSE(game::ResourcesTypeFromValue(-1).has_value());
  // A cast can carry a number that no member has, and the name lookup then answers with an empty
  // name.
  EXPECT_EQ(game::ResourcesTypeName(static_cast<ResourcesType>(500)), "");
}

}  // namespace
