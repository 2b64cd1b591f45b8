/*
 * Turns an item's index into a position, with no state and no scene access. Integer division and
 * remainder split the index into layer, row and column, so no slot depends on where earlier items
 * went. IntakeSlotFor chooses among the grid, row and column layouts by a fixed precedence of kind
 * and flags; OutputSlot uses its own formulas.
 */
#include "stations/StackLayout.h"

namespace game {

using engine::Vec3;

// Index 5 in a 2 by 2 grid is layer 1, row 0, column 1: 0.4 up and one spacing towards -z. perRow
// and rows must not be zero.
Vec3 GridSlot(Vec3 base, int index, int perRow, int rows, float spacing) {
  const int perLayer = perRow * rows;
  const int layer = index / perLayer;
  const int k = index % perLayer;
  const int row = k / perRow;
  const int column = k % perRow;
  return base + Vec3(-static_cast<float>(row) * spacing, 0.4f * static_cast<float>(layer),
                     -static_cast<float>(column) * spacing);
}

Vec3 RowSlot(Vec3 inputPosition, int index, int perRow, float spacing) {
  // Index 6 at five per row gives one spacing along x and height 0.3; inputPosition.y is not used.
  return Vec3(inputPosition.x + spacing * static_cast<float>(index % perRow),
              0.3f * static_cast<float>(index / perRow), inputPosition.z);
}

Vec3 BulkAlignSlot(int index) {
  return Vec3(0.65f * static_cast<float>((index % 9) / 3), 0.5f * static_cast<float>(index / 9),
              0.65f * static_cast<float>(index % 3));
}

IntakeSlot IntakeSlotFor(const IntakeRules& rules, int index, Vec3 inputPosition, Vec3 alignPoint) {
  IntakeSlot slot;
  slot.target = inputPosition + Vec3(0.0f, 0.5f * static_cast<float>(index), 0.0f);
  // Kinds that return early keep Laid whatever isFastStacking says; only the last steps change it.
  slot.placement = IntakePlacement::Laid;
  // The layout follows the receiver's first kind, for both inputs: a machine lays out what
  // it is built for.
  switch (rules.firstType) {
    case ResourcesType::Chicken:
    case ResourcesType::Chicken_Brown:
      slot.outlineOff = true;
      slot.target = GridSlot(alignPoint, index, 2, 2, 0.45f);
      return slot;
    case ResourcesType::Cow:
    case ResourcesType::Pig:
      slot.target = GridSlot(alignPoint, index, 2, 2, 0.45f);
      return slot;
    case ResourcesType::Milk:
      slot.target = GridSlot(alignPoint, index, 3, 2, 0.38f);
      return slot;
    default:
      break;
  }
  // A hatcher goes on to the general rules, so without isCorn its placement can end as AtOnce or
  // Plain.
  if (rules.firstType == ResourcesType::Egg_Brown && !rules.isHatcher) {
    if (rules.isCorn) slot.target = RowSlot(inputPosition, index, 8, 0.25f);
    return slot;
  }
  if (rules.isCorn) {
    switch (rules.firstType) {
      case ResourcesType::Egg:
        slot.target = GridSlot(alignPoint, index, 3, 2, 0.38f);
        break;
      case ResourcesType::Grass:
      case ResourcesType::PigFood:
      case ResourcesType::Flower:
        slot.target = RowSlot(inputPosition, index, 5, 0.28f);
        break;
      default:
        slot.target = RowSlot(inputPosition, index, 8, 0.25f);
        break;
    }
    return slot;
  }
  if (rules.firstType == ResourcesType::Propolis) {
    slot.target = alignPoint + Vec3(0.0f, 0.3f * static_cast<float>(index), 0.0f);
    return slot;
  }
  if (rules.isFastStacking) {
    slot.placement = IntakePlacement::AtOnce;
    if (rules.isBulkAlign) slot.target = BulkAlignSlot(index);
    return slot;
  }
  slot.placement = IntakePlacement::Plain;
  return slot;
}

Vec3 OutputSlot(AlignType align, int k, Vec3 p, const OutputMargins& margins) {
  // With the default margins, k = 32 in Bulk is j = 31: second layer, second row, second column,
  // so each coordinate is 0.65. Bulk and Flat leave p out; the other layouts start from it.
  const int j = k - 1;
  const float m = margins.posMargin;
  const float h = margins.horMargin;
  const float v = margins.verMargin;
  const auto f = [](int x) { return static_cast<float>(x); };
  switch (align) {
    case AlignType::Ver:
      if (j > 8) return p;
      // Subtracting 1 from the remainder centres each group of three on p.z.
      return Vec3(p.x - 0.5f + m * f(j / 3), p.y, p.z + m * f(j % 3 - 1));
    case AlignType::Hori:
      if (j > 8) return p;
      return Vec3(p.x + 0.3f + m * f(j % 3 - 1), p.y, p.z - m * f(j / 3));
    case AlignType::Bulk:
      return Vec3(h * f((j % 25) / 5), v * f(j / 25), h * f(j % 5));
    case AlignType::Flat:
      return Vec3(h * f(j / 15), 0.0f, h * f(j % 15));
    case AlignType::SmallBulk:
      return p + Vec3(h * f((j % 9) / 3), v * f(j / 9), h * f(j % 3));
    case AlignType::Egg:
      return p + Vec3(h * f((j % 9) / 3), v * f(j / 9), h * f(j % 3)) + Vec3(-0.3f, 0.2f, -0.3f);
    case AlignType::Tower:
      return p + Vec3(0.0f, v * f(j), 0.0f);
  }
  return p;
}

}  // namespace game
