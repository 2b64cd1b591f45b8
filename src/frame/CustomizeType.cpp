/*
 * Pairs each CustomizeType value with the text that EnumTraits serves to the engine.
 */
#include "frame/CustomizeType.h"

#include <array>

namespace {

constexpr std::array<engine::EnumEntry, 3> kCustomize{{{"Hat", 0}, {"Cloth", 1}, {"Tool", 2}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::CustomizeType>::Entries() {
  return kCustomize;
}
