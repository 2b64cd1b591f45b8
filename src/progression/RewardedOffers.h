// Rewarded offers: the free boosts offered on the screen. There is no advertising: pressing
// an offer grants it at once, once per press, and each offer then rests five minutes (saved
// per farm, OfferRest.h) before it can be taken again.
//   RVSpeedUp            a five-minute speed-up: the player (×1.8, as the helpers), the hired
//                        helpers and the workers at work, or crafting (every pen and herd
//                        field produces twice as fast); taken, it leaves the screen
//   RVMoneyButton        the money chest: 51 to 59 money with at most 300 in the counter,
//                        101 to 109 above
//   RVButtonMainControl  shows one available offer at a time, a different one every 15 s
//                        (after the first 30 s); the only one available is shown again.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/system/Random.h"

namespace game {

enum class RBButtonType : int { None = 0, PlayerSpeed = 1, HelperSpeed = 2, Crafting = 3, Chest = 4 };
enum class SpeedUpType : int { Player = 0, Helpers = 1, Crafting = 2 };

inline constexpr double kOfferRestSeconds = 300.0;

// The offer to show: up to 21 draws from 1 to 4, passing over the one shown last and those
// not available; when none other is, the last one again if it still is; else None.
// `available[i]` is offer i + 1.
[[nodiscard]] RBButtonType ChooseOffer(const std::array<bool, 4>& available, RBButtonType last, engine::Random& random);
// The chest's amount for the money held now.
[[nodiscard]] int ChestAmount(int money, engine::Random& random);

class RVSpeedUp : public engine::Component {
  HAYSTACK_COMPONENT(RVSpeedUp)

 public:
  static constexpr float kPlayerFactor = 1.8f;

  SpeedUpType speedUpType = SpeedUpType::Player;
  int activateTime = 300;
  bool isActivate = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speedUpType", &RVSpeedUp::speedUpType);
    b.Field("activateTime", &RVSpeedUp::activateTime);
    b.Field("isActivate", &RVSpeedUp::isActivate);
    b.Operation("StartSpeedUp", &RVSpeedUp::StartSpeedUp);
    b.Operation("StopSpeedUp", &RVSpeedUp::StopSpeedUp);
  }

  // The press: runs the speed-up for activateTime seconds unless it runs or rests.
  void StartSpeedUp();
  void StopSpeedUp();
  [[nodiscard]] bool IsAvailable();

 private:
  void Apply(bool on);
  [[nodiscard]] std::string RestKey() const;
};

class RVMoneyButton : public engine::Component {
  HAYSTACK_COMPONENT(RVMoneyButton)

 public:
  int lastAmount = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("lastAmount", &RVMoneyButton::lastAmount);
    b.Operation("RVMoneyButtonPressed", &RVMoneyButton::RVMoneyButtonPressed);
  }

  // The press: the chest's money at once, unless the chest rests.
  void RVMoneyButtonPressed();
  [[nodiscard]] bool IsAvailable();

 private:
  [[nodiscard]] std::string RestKey() const;
};

class RVButtonMainControl : public engine::Component {
  HAYSTACK_COMPONENT(RVButtonMainControl)

 public:
  engine::Handle<engine::GameObject> Button_PlayerSpeed;
  engine::Handle<engine::GameObject> Button_HelperSpeed;
  engine::Handle<engine::GameObject> Button_Crafting;
  engine::Handle<engine::GameObject> Button_Chest;
  RBButtonType lastDisplayButton = RBButtonType::None;
  int RotateTime = 15;
  int FirstDelay = 30;

  template <class B>
  static void Reflect(B& b) {
    b.Field("Button_PlayerSpeed", &RVButtonMainControl::Button_PlayerSpeed);
    b.Field("Button_HelperSpeed", &RVButtonMainControl::Button_HelperSpeed);
    b.Field("Button_Crafting", &RVButtonMainControl::Button_Crafting);
    b.Field("Button_Chest", &RVButtonMainControl::Button_Chest);
    b.Field("lastDisplayButton", &RVButtonMainControl::lastDisplayButton);
    b.Field("RotateTime", &RVButtonMainControl::RotateTime);
    b.Field("FirstDelay", &RVButtonMainControl::FirstDelay);
    b.Operation("ShowButton", &RVButtonMainControl::ShowButton);
  }

  void OnStart() override;
  void ShowButton();

 private:
  [[nodiscard]] std::array<bool, 4> Available();
  [[nodiscard]] engine::GameObject* ButtonOf(RBButtonType type) const;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::RBButtonType> {
  static std::span<const engine::EnumEntry> Entries();
};
template <>
struct engine::EnumTraits<game::SpeedUpType> {
  static std::span<const engine::EnumEntry> Entries();
};
