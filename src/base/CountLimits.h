// The most of each thing one place in a level may hold when content or a save gives the
// count. Levels use tens; these are far above that and only stop a typo or a damaged value
// from making objects one by one until the run stalls. Content beyond them is refused on
// load (and by `haystack validate`) with the field's path and the limit.
#pragma once

namespace game {

// Items on one stack, shelf, pile, order or money zone.
inline constexpr int kMostItems = 5000;
// Customers waiting at or sent to one place.
inline constexpr int kMostCustomers = 500;
// Chickens (or chicks) in one pen.
inline constexpr int kMostChickens = 1000;

}  // namespace game
