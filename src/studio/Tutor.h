// Tutor: the teacher of a dancing room. While anyone dances it plays one of its style's three
// routines ("Dance_n_1" to "Dance_n_3", by trigger); the dancers copy whichever it plays. Each
// routine starts clean: the trigger of the one before is reset, so a late trigger never
// replays an old routine.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "studio/StudioEnums.h"

namespace game {

class Tutor : public engine::Component {
  HAYSTACK_COMPONENT(Tutor)

 public:
  DanceType danceType = DanceType::Blue;
  std::string danceName;
  std::string _name;
  std::string currentDanceName;
  engine::Handle<engine::Animator> animator;

  template <class B>
  static void Reflect(B& b) {
    b.Field("danceType", &Tutor::danceType);
    b.Field("danceName", &Tutor::danceName);
    b.Field("_name", &Tutor::_name);
    b.Field("currentDanceName", &Tutor::currentDanceName);
    b.Field("animator", &Tutor::animator);
    b.Operation("StartDancing", &Tutor::StartDancing);
    b.Operation("StopDancing", &Tutor::StopDancing);
  }

  void OnStart() override;

  void StartDancing();
  void StopDancing();
  [[nodiscard]] bool IsDancing() const { return dancing_; }

 private:
  void FindAnimator();
  bool dancing_ = false;
};

}  // namespace game
