/*
 * Checks the arithmetic that places items in a station's stacks, without building a scene.
 * OutputSlot and IntakeSlotFor are called directly with literal positions, and each table row
 * carries the inputs and the slot worked out by hand. A row flows through GetParam into one
 * parameterised test, which compares positions through ExpectNearSlot. The output tests vary
 * layout and margins, while the intake test varies the item kind and the receiver's flags and also
 * checks the placement and the outline flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "stations/StackLayout.h"

using engine::Vec3;
using game::AlignType;
using game::IntakePlacement;
using game::ResourcesType;

namespace {

// Slots are sums such as 2 - 0.5 + 1.4, which floats cannot hold exactly, so each axis is compared
// with a tolerance. At 1e-5 it stays far below the smallest step in the tables, 0.25, so a
// neighbouring slot cannot pass.
void ExpectNearSlot(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct OutputCase {
  const char* name;
  // Bulk and Flat rows count from the origin and leave out the stack's position; the other layouts
  // start from it.
  AlignType align;
  // Counts from 1, so the zero-based place is k - 1. Bulk 7 is place 6, which in rows of five is
  // row 1, column 1, giving (0.65, 0, 0.65).
  int k;
  Vec3 expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of OutputCase; a
// failure then prints the row's name instead of raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputSlots : public ::testing::TestWithParam<OutputCase> {};

// The stack sits at (2, 0, 1) in its machine; margins are the defaults 0.7 / 0.65 / 0.65.
TEST_P(OutputSlots, place_the_kth_product_by_the_stacks_layout) {
  const OutputCase& c = GetParam();
  ExpectNearSlot(game::OutputSlot(c.align, c.k, Vec3(2.0f, 0.0f, 1.0f), game::OutputMargins{}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    AlignTypes, OutputSlots,
    ::testing::Values(OutputCase{"ver_first", AlignType::Ver, 1, {1.5f, 0.0f, 0.3f}},
                      OutputCase{"ver_fifth_centre", AlignType::Ver, 5, {2.2f, 0.0f, 1.0f}},
                      OutputCase{"ver_ninth_last_of_grid", AlignType::Ver, 9, {2.9f, 0.0f, 1.7f}},
                      OutputCase{"ver_tenth_at_the_stack_itself", AlignType::Ver, 10, {2.0f, 0.0f, 1.0f}},
                      OutputCase{"ver_twelfth_at_the_stack_itself", AlignType::Ver, 12, {2.0f, 0.0f, 1.0f}},
                      OutputCase{"hori_first", AlignType::Hori, 1, {1.6f, 0.0f, 1.0f}},
                      OutputCase{"hori_sixth", AlignType::Hori, 6, {3.0f, 0.0f, 0.3f}},
                      OutputCase{"hori_tenth_at_the_stack_itself", AlignType::Hori, 10, {2.0f, 0.0f, 1.0f}},
                      OutputCase{"bulk_first_not_offset", AlignType::Bulk, 1, {0.0f, 0.0f, 0.0f}},
                      OutputCase{"bulk_seventh", AlignType::Bulk, 7, {0.65f, 0.0f, 0.65f}},
                      OutputCase{"bulk_twenty_sixth_second_layer", AlignType::Bulk, 26, {0.0f, 0.65f, 0.0f}},
                      OutputCase{"flat_fifteenth_end_of_column", AlignType::Flat, 15, {0.0f, 0.0f, 9.1f}},
                      OutputCase{"flat_sixteenth_starts_second_column", AlignType::Flat, 16, {0.65f, 0.0f, 0.0f}},
                      OutputCase{"small_bulk_first_at_stack", AlignType::SmallBulk, 1, {2.0f, 0.0f, 1.0f}},
                      OutputCase{"small_bulk_sixth", AlignType::SmallBulk, 6, {2.65f, 0.0f, 2.3f}},
                      OutputCase{"small_bulk_tenth_second_layer", AlignType::SmallBulk, 10, {2.0f, 0.65f, 1.0f}},
                      OutputCase{"egg_first_shifted", AlignType::Egg, 1, {1.7f, 0.2f, 0.7f}},
                      OutputCase{"egg_tenth_second_layer", AlignType::Egg, 10, {1.7f, 0.85f, 0.7f}},
                      OutputCase{"tower_third", AlignType::Tower, 3, {2.0f, 1.3f, 1.0f}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OutputSlotsMargins, follow_the_stacks_own_spacing) {
  // Three different values, so a layout that reads the wrong margin lands somewhere else. The
  // first spaces Ver, the second spaces SmallBulk on the floor, the third is the height of a
  // layer.
  const game::OutputMargins wide{1.0f, 2.0f, 3.0f};
  ExpectNearSlot(game::OutputSlot(AlignType::Ver, 2, Vec3(0.0f), wide), Vec3(-0.5f, 0.0f, 0.0f));
  // Place 10 is one full layer of nine plus one: y = 3 for the layer and z = 2 for the single
  // step.
  ExpectNearSlot(game::OutputSlot(AlignType::SmallBulk, 11, Vec3(0.0f), wide), Vec3(0.0f, 3.0f, 2.0f));
  ExpectNearSlot(game::OutputSlot(AlignType::Tower, 2, Vec3(0.0f), wide), Vec3(0.0f, 3.0f, 0.0f));
}

// One receiver setup and the slot expected for one item. The four flags sit side by side as bools,
// so swapped values in a row still compile.
struct IntakeCase {
  const char* name;
  ResourcesType firstType;
  bool isCorn;
  bool isHatcher;
  bool isFastStacking;
  bool isBulkAlign;
  // Counts from 0, unlike k in OutputCase: index 4 of a two by two grid is the first item of the
  // second layer.
  int index;
  Vec3 expected;
  IntakePlacement placement;
  bool outlineOff;
};

void PrintTo(const IntakeCase& c, std::ostream* os) { *os << c.name; }

class IntakeSlots : public ::testing::TestWithParam<IntakeCase> {};

// The input position is (1, 0.5, 0) and the align point (0, 0.2, 2).
TEST_P(IntakeSlots, lay_out_the_ith_item_by_the_receivers_kind) {
  const IntakeCase& c = GetParam();
  // Filled by position, so this order must match the members of IntakeRules; two exchanged bools
  // would go unnoticed by the compiler.
  const game::IntakeRules rules{c.firstType, c.isCorn, c.isHatcher, c.isFastStacking, c.isBulkAlign};
  const game::IntakeSlot slot = game::IntakeSlotFor(rules, c.index, Vec3(1.0f, 0.5f, 0.0f), Vec3(0.0f, 0.2f, 2.0f));
  ExpectNearSlot(slot.target, c.expected);
  EXPECT_EQ(slot.placement, c.placement);
  EXPECT_EQ(slot.outlineOff, c.outlineOff);
}

constexpr auto kLaid = IntakePlacement::Laid;
constexpr auto kPlain = IntakePlacement::Plain;
constexpr auto kAtOnce = IntakePlacement::AtOnce;
constexpr auto kChicken = ResourcesType::Chicken;

// Grids hang from the align point and step towards negative x and z: chicken 3 is at x = 0 - 0.45,
// z = 2 - 0.45. Trough rows start at the input's x but take their height from the row alone: brown
// egg 9 in rows of eight is at x = 1 + 0.25, y = 0.3. Columns rise 0.5 an item from the input
// position, so index 3 is at 0.5 + 1.5 = 2.0. Several rows set a flag that must not win, such as
// fast stacking on a pig.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IntakeSlots,
    ::testing::Values(
        IntakeCase{"chicken_first_at_align_point", kChicken, false, false, false, false, 0, {0.0f, 0.2f, 2.0f}, kLaid, true},
        IntakeCase{"chicken_fourth_second_row_second_column", kChicken, false, false, false, false, 3, {-0.45f, 0.2f, 1.55f}, kLaid, true},
        IntakeCase{"chicken_fifth_starts_a_layer", kChicken, false, false, false, false, 4, {0.0f, 0.6f, 2.0f}, kLaid, true},
        IntakeCase{"brown_chicken_grid", ResourcesType::Chicken_Brown, false, false, false, false, 1, {0.0f, 0.2f, 1.55f}, kLaid, true},
        IntakeCase{"cow_grid_even_in_a_trough", ResourcesType::Cow, true, false, false, false, 1, {0.0f, 0.2f, 1.55f}, kLaid, false},
        IntakeCase{"pig_grid", ResourcesType::Pig, false, false, true, false, 2, {-0.45f, 0.2f, 2.0f}, kLaid, false},
        IntakeCase{"milk_three_by_two", ResourcesType::Milk, false, false, false, false, 4, {-0.38f, 0.2f, 1.62f}, kLaid, false},
        IntakeCase{"milk_seventh_starts_a_layer", ResourcesType::Milk, false, false, false, false, 6, {0.0f, 0.6f, 2.0f}, kLaid, false},
        IntakeCase{"brown_egg_trough_row_of_eight", ResourcesType::Egg_Brown, true, false, false, false, 9, {1.25f, 0.3f, 0.0f}, kLaid, false},
        IntakeCase{"brown_egg_plain_column_kept_as_flown", ResourcesType::Egg_Brown, false, false, false, false, 2, {1.0f, 1.5f, 0.0f}, kLaid, false},
        IntakeCase{"brown_egg_hatchery_is_an_ordinary_kind", ResourcesType::Egg_Brown, false, true, false, false, 2, {1.0f, 1.5f, 0.0f}, kPlain, false},
        IntakeCase{"brown_egg_hatchery_trough_row_of_eight", ResourcesType::Egg_Brown, true, true, false, false, 8, {1.0f, 0.3f, 0.0f}, kLaid, false},
        IntakeCase{"egg_trough_three_by_two", ResourcesType::Egg, true, false, false, false, 7, {0.0f, 0.6f, 1.62f}, kLaid, false},
        IntakeCase{"grass_trough_row_of_five", ResourcesType::Grass, true, false, false, false, 6, {1.28f, 0.3f, 0.0f}, kLaid, false},
        IntakeCase{"pig_food_trough_row_of_five", ResourcesType::PigFood, true, false, false, false, 4, {2.12f, 0.0f, 0.0f}, kLaid, false},
        IntakeCase{"flower_trough_row_of_five", ResourcesType::Flower, true, false, false, false, 5, {1.0f, 0.3f, 0.0f}, kLaid, false},
        IntakeCase{"corn_trough_row_of_eight", ResourcesType::Corn, true, false, false, false, 3, {1.75f, 0.0f, 0.0f}, kLaid, false},
        IntakeCase{"propolis_column_from_align_point", ResourcesType::Propolis, false, false, true, false, 2, {0.0f, 0.8f, 2.0f}, kLaid, false},
        IntakeCase{"fast_bulk_align_three_by_three", ResourcesType::Honey, false, false, true, true, 10, {0.0f, 0.5f, 0.65f}, kAtOnce, false},
        IntakeCase{"fast_bulk_align_sixth", ResourcesType::Honey, false, false, true, true, 5, {0.65f, 0.0f, 1.3f}, kAtOnce, false},
        IntakeCase{"fast_without_bulk_align_column", ResourcesType::Honey, false, false, true, false, 1, {1.0f, 1.0f, 0.0f}, kAtOnce, false},
        IntakeCase{"bulk_align_alone_does_nothing", ResourcesType::Honey, false, false, false, true, 1, {1.0f, 1.0f, 0.0f}, kPlain, false},
        IntakeCase{"plain_column", ResourcesType::Egg, false, false, false, false, 3, {1.0f, 2.0f, 0.0f}, kPlain, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
