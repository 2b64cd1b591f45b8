// StackLayout: where items sit on machine stacks, as pure functions of an item's index so
// the layouts can be checked without a scene.
//
// Input stacks (Receiver) place the i-th held item (0-based) by the receiver's wanted kind:
// grids of c per row and r rows per layer from an align point, rows of w items from the
// input's position, or a column. Output stacks (FinishProduct) place the k-th product
// (1-based) by their AlignType around their own local position P.
#pragma once

#include "engine/Math.h"
#include "base/ResourcesType.h"
#include "stations/AlignType.h"

namespace game {

// How an arriving item is placed on an input stack and how it lands.
enum class IntakePlacement {
  Plain,    // the ordinary target; lands exactly, rotation zeroed
  Laid,     // a grid, row or column; a trough turns it on landing, others leave it
  AtOnce,   // fast stacking: put on the target without flying
};

struct IntakeSlot {
  engine::Vec3 target{0.0f};
  IntakePlacement placement = IntakePlacement::Plain;
  bool outlineOff = false;  // animals lose their highlight once penned
};

struct IntakeRules {
  ResourcesType firstType = ResourcesType::None;
  bool isCorn = false;
  bool isHatcher = false;
  bool isFastStacking = false;
  bool isBulkAlign = false;
};

// Grid of c per row, r rows per layer, spacing u, layers 0.4 apart, growing towards -x, -z.
[[nodiscard]] engine::Vec3 GridSlot(engine::Vec3 base, int index, int perRow, int rows, float spacing);
// Row of w items from the input position along +x, layers 0.3 apart from height 0.
[[nodiscard]] engine::Vec3 RowSlot(engine::Vec3 inputPosition, int index, int perRow, float spacing);
// The 3 x 3 bulk grid of fast stacking, from the receiver's origin.
[[nodiscard]] engine::Vec3 BulkAlignSlot(int index);

// The i-th (0-based) item of an input whose position is `inputPosition`.
[[nodiscard]] IntakeSlot IntakeSlotFor(const IntakeRules& rules, int index, engine::Vec3 inputPosition,
                                       engine::Vec3 alignPoint);

struct OutputMargins {
  float posMargin = 0.7f;
  float horMargin = 0.65f;
  float verMargin = 0.65f;
};

// The k-th (1-based) product of an output stack at local position `stackPosition`.
[[nodiscard]] engine::Vec3 OutputSlot(AlignType align, int k, engine::Vec3 stackPosition,
                                      const OutputMargins& margins);

}  // namespace game
