// TimedMehanicManager: the balloon drop's spot. A long countdown of real time (two hours) runs
// also while the game is closed, checked when the farm starts, when the app comes back and
// once a second while playing; when it ends the spot reads "Ready" and the parachute button
// shows. Stepping onto the ready spot calls a balloon that drops a crate of goods (TMBalloon)
// and starts the countdown again. A new game's first drop is ready three minutes in.
//
// The moment of the last take is saved as the local clock's text ("LastTMOpen"); a damaged
// text counts as no drop taken, and a calendar set back never makes the wait longer than
// the full countdown. "TM_Ready" keeps a ready drop ready across a restart.
#pragma once

#include <string>

#include "base/SavedKeys.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/WorldText.h"

namespace game {

class TimedMehanicManager : public engine::Component {
  HAYSTACK_COMPONENT(TimedMehanicManager)

 public:
  double TMOpenTime = 7200.0;
  double firstAppearTime = 180.0;
  int num = 15;
  double timeRemin = 0.0;
  engine::Handle<engine::WorldText> CountDownText;
  engine::Handle<engine::GameObject> Balloon;
  engine::Handle<engine::GameObject> BalloonPoint;
  engine::Handle<engine::GameObject> bubble;
  engine::Handle<engine::GameObject> Effect;
  std::string prefString{saved::kDropTaken};
  bool isCounting = false;
  bool isReady = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("TMOpenTime", &TimedMehanicManager::TMOpenTime, engine::NotNegative());
    b.Field("firstAppearTime", &TimedMehanicManager::firstAppearTime, engine::NotNegative());
    b.Field("num", &TimedMehanicManager::num, engine::Count(200));
    b.Field("timeRemin", &TimedMehanicManager::timeRemin);
    b.Field("CountDownText", &TimedMehanicManager::CountDownText);
    b.Field("Balloon", &TimedMehanicManager::Balloon);
    b.Field("BalloonPoint", &TimedMehanicManager::BalloonPoint);
    b.Field("bubble", &TimedMehanicManager::bubble);
    b.Field("Effect", &TimedMehanicManager::Effect);
    b.Field("isCounting", &TimedMehanicManager::isCounting);
    b.Field("isReady", &TimedMehanicManager::isReady);
    b.Operation("Appear", &TimedMehanicManager::Appear);
    b.Operation("TMReady", &TimedMehanicManager::TMReady);
    b.Operation("CheckCounterTime", &TimedMehanicManager::CheckCounterTime);
    b.Operation("ZoomTo", &TimedMehanicManager::ZoomTo);
  }

  void OnStart() override;
  void OnEnable() override;
  void OnAppEvent(engine::AppEvent event) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  void CheckCounterTime();
  void SetTM();
  void TMReady();
  void BalloonCome(engine::Vec3 point, int count);
  void Appear();
  void Disappear();
  void Show();
  void Hide();
  // The camera visits the spot (the parachute button).
  void ZoomTo();
  // A player on the ready spot takes the drop.
  void PlayerOnSpot(engine::GameObject& other);

 private:
  engine::Routine TMCounter();
  engine::Routine ScaleEffect(float speed, bool disappearing);
  void ShowCountdown();
  engine::RoutineHandle counter_;
};

}  // namespace game
