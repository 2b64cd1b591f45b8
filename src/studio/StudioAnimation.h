// The names the studio's figures answer to beside the shared ones (base/CharacterAnimation.h):
// the students' meal and drink, the receptionist's moves and the spots' floor clips.
#pragma once

#include <string_view>

namespace game::anim {

inline constexpr std::string_view kEat = "Eat";
inline constexpr std::string_view kDrink = "Drink";
inline constexpr std::string_view kCalling = "Calling";
inline constexpr std::string_view kTyping = "Typing";

inline constexpr std::string_view kDanceFloorHide = "DanceFloorHide";
inline constexpr std::string_view kDanceFloorShow = "DanceFloorShow";
inline constexpr std::string_view kFloorBigger = "floorBiggerAni";
inline constexpr std::string_view kFloorRestore = "floorRestoreAni";

}  // namespace game::anim
