// FeedingBarControl: the hunger bar above a hand-fed chicken. Feeding sets it to full
// (green); it then drains at CatchingSpeed / 200 per second, and once below 0.2 it turns red
// and tells its chicken (the FeedableChicken on its object or up the hierarchy) to be hungry
// again. The bar keeps the world rotation it had when the scene started, so it does not spin
// with the chicken.
#pragma once

#include <span>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/present/Image.h"

namespace game {

enum class BarStauts : int { Red = 0, Green = 1 };

class FeedingBarControl : public engine::Component {
  HAYSTACK_COMPONENT(FeedingBarControl)

 public:
  static constexpr float kFullAbove = 0.8f;
  static constexpr float kHungryBelow = 0.2f;

  engine::Handle<engine::Image> BarImage;
  float CatchingSpeed = 15.0f;
  float addingSpeed = 15.0f / 200.0f;
  float currentCount = 0.0f;
  engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  BarStauts barStauts = BarStauts::Red;

  template <class B>
  static void Reflect(B& b) {
    b.Field("BarImage", &FeedingBarControl::BarImage);
    b.Field("CatchingSpeed", &FeedingBarControl::CatchingSpeed);
    b.Field("addingSpeed", &FeedingBarControl::addingSpeed);
    b.Field("currentCount", &FeedingBarControl::currentCount);
    b.Field("barStauts", &FeedingBarControl::barStauts);
  }

  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void SetBarValue(float value);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::BarStauts> {
  static std::span<const engine::EnumEntry> Entries();
};
