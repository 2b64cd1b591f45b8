/*
 * Looks up what differs by herd kind: saved-count suffixes, start-up size and counter name. Each
 * lookup tests for Pig and gives the cow's value otherwise, so a third kind would need its own
 * case in all of them.
 */
#include "animals/HerdKind.h"

#include <array>

#include "base/SavedKeys.h"

namespace {

constexpr std::array<engine::EnumEntry, 2> kHerdKinds{{{"Pig", 0}, {"Cow", 1}}};

}  // namespace

namespace game {

std::string_view HerdCountSuffix(HerdKind kind) {
  return kind == HerdKind::Pig ? saved::kPigCountSuffix : saved::kCowCountSuffix;
}

std::string_view YoungCountSuffix(HerdKind kind) {
  return kind == HerdKind::Pig ? saved::kPigletCountSuffix : saved::kCalfCountSuffix;
}

int DefaultStartupHerd(HerdKind kind) { return kind == HerdKind::Pig ? 4 : 10; }

std::string_view HerdName(HerdKind kind) { return kind == HerdKind::Pig ? "pig" : "cow"; }

}  // namespace game

std::span<const engine::EnumEntry> engine::EnumTraits<game::HerdKind>::Entries() { return kHerdKinds; }
