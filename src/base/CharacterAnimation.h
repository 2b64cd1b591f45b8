// CharacterAnimation: the names the figures' animation controllers answer to (the player,
// the customers, the loading screen's porter, the cooks). Content names its controllers'
// triggers, states and values after these, so each is spelt here once.
#pragma once

#include <string_view>

namespace game::anim {

// Triggers.
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kWalking = "Walking";
inline constexpr std::string_view kHolding = "Holding";
inline constexpr std::string_view kEating = "Eating";
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kCart = "Cart";
inline constexpr std::string_view kDriving = "Driving";
inline constexpr std::string_view kWin = "Win";
inline constexpr std::string_view kPush = "Push";
inline constexpr std::string_view kWorking = "Working";

// States, where code asks which one plays. The holding pose's state is spelt as the
// character's controller spells it.
inline constexpr std::string_view kIdleState = "Idle";
inline constexpr std::string_view kHoldingState = "Holidng";
inline constexpr std::string_view kDropState = "Drop";

// The walk blend value: 0 stands, 1 walks.
inline constexpr std::string_view kWalkingSpeed = "WalkingSpeed";

}  // namespace game::anim
