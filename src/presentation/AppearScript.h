#pragma once
// AppearScript: the pop-in of an object that comes into view (an unlocked pen, a build spot
// that opens). Whenever the component is enabled on an active object the object shrinks to
// nothing and springs back through a squash and a stretch in half a second. With `withZoom`
// it then asks the level's unlock manager to include it in the next camera visit; with
// `OneTimeZoom` that happens only once per saved `key`.
//
// Restoring a level disables this component before activating an already unlocked object,
// so it shows at once without the effect.
//
// An object mirrored along an axis (scale -1) stays mirrored: the effect keeps the sign of
// each axis of the scale it found and only animates the size.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class AppearScript : public engine::Component {
  HAYSTACK_COMPONENT(AppearScript)

 public:
  bool withZoom = false;
  bool OneTimeZoom = false;
  std::string key;
  float orignalDirection = 0.0f;

  // Seconds of each of the three steps of the effect.
  static constexpr float kStepTime = 1.0f / 6.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("withZoom", &AppearScript::withZoom);
    b.Field("OneTimeZoom", &AppearScript::OneTimeZoom);
    b.Field("key", &AppearScript::key);
    b.Field("orignalDirection", &AppearScript::orignalDirection);
    b.Operation("Zoom", &AppearScript::Zoom);
  }

  void OnEnable() override;

  // Joins the unlock manager's next camera visit (see OneTimeZoom).
  void Zoom();
  [[nodiscard]] bool IsAppearing() const { return IsRunning(effect_); }
  // True while `object` or one of its parents is still popping in: until then its children's
  // world positions stand at a fraction of their places.
  [[nodiscard]] static bool AppearingAround(const engine::GameObject& object);

 private:
  engine::Routine Appear(engine::Vec3 mirror);

  engine::RoutineHandle effect_;
};

}  // namespace game
