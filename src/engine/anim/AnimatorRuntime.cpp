/*
 * Plays one controller over time: parameter values steer transitions, and each update moves clip
 * time forward and collects the events it passes. Update cuts its time into steps that end at an
 * exit point, at the end of a fade or when the time runs out, so each stretch is played in the
 * right state. States, transitions and parameters are held as indices into the current controller,
 * which is why SetController has to translate them by name when it is swapped. Transitions go
 * through Take, which consumes triggers, and then Enter; CrossFade calls Enter directly, and Play
 * sets the state itself.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// NaN, infinities and negatives all become 0, so a bad dt, speed or fade length stops or shortens
// playback instead of spreading into the clip times.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// Gives the name getters, which return references, a string that outlives the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

// Everything needed from the old controller is read before it is replaced, because indices and
// clip lengths mean nothing in the new one. The position is carried as a fraction: 3.0 s into a
// 2.0 s clip is 1.5, which becomes 1.8 s when the new clip lasts 1.2 s, still halfway through the
// second pass.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (fading_) {
    current_ = next_;
    fading_ = false;
  }
  std::string stateName;
  double fraction = 0.0;
  bool fresh = true;
  if (controller_ && current_.state >= 0) {
    stateName = StateOf(current_).name;
    fraction = current_.time / StateOf(current_).length;
    fresh = current_.fresh;
  }
  // Keeps the old controller alive until its parameter names and types have been compared with the
  // new ones.
  std::shared_ptr<const AnimatorController> previous = std::move(controller_);
  std::vector<ParameterValue> previousValues = std::move(parameters_);
  controller_ = std::move(controller);
  ResetParameters(previous.get(), previousValues);

  current_ = Playing{};
  next_ = Playing{};
  if (!controller_) {
    return;
  }
  // A state the new controller lacks gives way to its default state, started from time 0 with its
  // events at 0 still ahead.
  int kept = stateName.empty() ? -1 : controller_->FindState(stateName);
  if (kept >= 0) {
    current_.state = kept;
    current_.time = fraction * controller_->States()[static_cast<std::size_t>(kept)].length;
    current_.fresh = fresh;
  } else {
    current_.state = controller_->DefaultState();
  }
}

// Rebuilds the values in the order of the controller's parameter list, so that one index serves
// both; the rest of the class relies on this. Each value starts at its default and is overwritten
// only when the old controller had the same name with the same type. A trigger that was still set
// therefore survives a swap.
void AnimatorRuntime::ResetParameters(const AnimatorController* previous,
                                      const std::vector<ParameterValue>& previousValues) {
  parameters_.clear();
  if (!controller_) {
    return;
  }
  for (const auto& p : controller_->Parameters()) {
    ParameterValue value;
    value.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
    value.number = p.defaultFloat;
    value.integer = p.defaultInt;
    if (previous) {
      int old = previous->FindParameter(p.name);
      if (old >= 0 && previous->Parameters()[static_cast<std::size_t>(old)].type == p.type) {
        value = previousValues[static_cast<std::size_t>(old)];
      }
    }
    parameters_.push_back(value);
  }
}

// The single check behind the named setters and getters: returns an index valid for both the
// controller's list and parameters_, or -1 after a warning. The action text only serves the
// message.
int AnimatorRuntime::Parameter(std::string_view name, AnimatorParameterType type,
                               const char* action) const {
  if (!controller_) {
    Warn(std::string(action) + " \"" + std::string(name) + "\": no controller is set");
    return -1;
  }
  int index = controller_->FindParameter(name);
  if (index < 0) {
    Warn(std::string(action) + ": controller \"" + controller_->Name() + "\" has no " +
         std::string(ToString(type)) + " named \"" + std::string(name) + "\"");
    return -1;
  }
  auto actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    Warn(std::string(action) + ": parameter \"" + std::string(name) + "\" of controller \"" +
         controller_->Name() + "\" is a " + std::string(ToString(actual)) + ", not a " +
         std::string(ToString(type)));
    return -1;
  }
  return index;
}

bool AnimatorRuntime::SetTrigger(std::string_view name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = true;
  return i >= 0;
}

bool AnimatorRuntime::ResetTrigger(std::string_view name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = false;
  return i >= 0;
}

bool AnimatorRuntime::SetBool(std::string_view name, bool value) {
  int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = value;
  return i >= 0;
}

bool AnimatorRuntime::SetFloat(std::string_view name, float value) {
  int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  // A refused value leaves the old one in place. Were NaN or infinity stored, it would reach the
  // condition tests and, through a speed parameter, the clip rate.
  if (i >= 0 && !std::isfinite(value)) {
    Warn("SetFloat \"" + std::string(name) + "\": the value is not a finite number");
    return false;
  }
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].number = value;
  return i >= 0;
}

bool AnimatorRuntime::SetInteger(std::string_view name, int value) {
  int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].integer = value;
  return i >= 0;
}

bool AnimatorRuntime::IsTriggerSet(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].flag;
}

bool AnimatorRuntime::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].flag;
}

// A refused name reads as 0, just as a real 0 does; only the warning tells them apart. The other
// getters behave alike.
float AnimatorRuntime::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].number : 0.0f;
}

int AnimatorRuntime::GetInteger(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].integer : 0;
}

bool AnimatorRuntime::Play(std::string_view state, float normalizedTime) {
  int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Warn("Play: no state named \"" + std::string(state) + "\"" +
         (controller_ ? " in controller \"" + controller_->Name() + "\"" : std::string()));
    return false;
  }
  // Fractions above 1 are kept and count as later passes. Starting at 0.5 of a 1.2 s clip sets the
  // time to 0.6 s and clears fresh, so events at time 0 count as already behind.
  float fraction = NonNegative(normalizedTime);
  fading_ = false;
  current_ = Playing{index, fraction * controller_->States()[static_cast<std::size_t>(index)].length,
                     fraction == 0.0f};
  return true;
}

// Tests no conditions and consumes no triggers. Fading into the state that is already current is
// allowed and restarts it from 0.
bool AnimatorRuntime::CrossFade(std::string_view state, float seconds) {
  int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Warn("CrossFade: no state named \"" + std::string(state) + "\"" +
         (controller_ ? " in controller \"" + controller_->Name() + "\"" : std::string()));
    return false;
  }
  Enter(index, NonNegative(seconds));
  return true;
}

void AnimatorRuntime::SetSpeed(float speed) { speed_ = NonNegative(speed); }

const std::string& AnimatorRuntime::CurrentStateName() const {
  return controller_ && current_.state >= 0 ? StateOf(current_).name : EmptyName();
}

double AnimatorRuntime::NormalizedTime() const {
  return controller_ && current_.state >= 0 ? current_.time / StateOf(current_).length : 0.0;
}

const std::string& AnimatorRuntime::NextStateName() const {
  // No controller check is needed: a fade starts only with a controller set, and SetController
  // ends any fade.
  return fading_ ? StateOf(next_).name : EmptyName();
}

float AnimatorRuntime::TransitionProgress() const {
  // Enter begins a fade only for a duration above 0, so this cannot divide by zero. At 0.15 s of a
  // 0.6 s fade the result is 0.25.
  return fading_ ? static_cast<float>(fadeElapsed_ / fadeDuration_) : 0.0f;
}

AnimatorRuntime::Playback AnimatorRuntime::CurrentPlayback() const {
  Playback p;
  if (!controller_ || current_.state < 0) return p;
  p.state = current_.state;
  p.time = current_.time;
  if (fading_) {
    p.next = next_.state;
    p.nextTime = next_.time;
    p.progress = TransitionProgress();
  }
  return p;
}

// Reads the number field whatever the parameter's type, so a value stored by SetInteger does not
// show up here. Out-of-range indices give 0 without a warning.
float AnimatorRuntime::FloatAt(int parameter) const {
  if (parameter < 0 || static_cast<std::size_t>(parameter) >= parameters_.size()) return 0.0f;
  return parameters_[static_cast<std::size_t>(parameter)].number;
}

// Requires a controller and a state index of 0 or more; callers check both first.
const AnimatorState& AnimatorRuntime::StateOf(const Playing& p) const {
  return controller_->States()[static_cast<std::size_t>(p.state)];
}

// Clip seconds per second of playback. The overall speed is left out because Update has already
// applied it to dt. A product below 0 is held at 0, so a speed of 1.5 with a parameter of -1
// pauses the clip rather than running it backwards.
double AnimatorRuntime::ClipRate(const Playing& p) const {
  const auto& s = StateOf(p);
  double rate = s.speed;
  if (s.speedParameter >= 0) {
    rate *= parameters_[static_cast<std::size_t>(s.speedParameter)].number;
  }
  return rate > 0.0 ? rate : 0.0;
}

// All conditions must hold, and an empty list holds. Nothing is changed here: triggers are only
// read, and Take clears them.
bool AnimatorRuntime::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const auto& v = parameters_[static_cast<std::size_t>(c.parameter)];
    bool isInt = controller_->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
                 AnimatorParameterType::Int;
    double number = isInt ? static_cast<double>(v.integer) : static_cast<double>(v.number);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::TriggerSet:
      case AnimatorConditionMode::IsTrue: holds = v.flag; break;
      case AnimatorConditionMode::IsFalse: holds = !v.flag; break;
      case AnimatorConditionMode::Greater: holds = number > c.value; break;
      case AnimatorConditionMode::Less: holds = number < c.value; break;
      case AnimatorConditionMode::Equals: holds = number == c.value; break;
      case AnimatorConditionMode::NotEquals: holds = number != c.value; break;
    }
    if (!holds) {
      return false;
    }
  }
  return true;
}

// Says whether a transition can be taken without playing any more time. An any-state transition
// into the current state is refused unless it allows that, or it would restart the state for as
// long as its conditions held.
bool AnimatorRuntime::IsReadyNow(const AnimatorTransition& t) const {
  if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) {
    return false;
  }
  if (!ConditionsHold(t)) {
    return false;
  }
  if (!t.hasExitTime) {
    return true;
  }
  const auto& s = StateOf(current_);
  // A recurring exit point is left to NextExitCrossing, since being past it in one pass does not
  // mean it is being crossed now. Single points stay ready once reached: an exit time of 1.5 on a
  // 2 s loop is ready from 3.0 s on.
  bool recurring = s.loop && t.exitTime < 1.0f;
  return !recurring && current_.time >= static_cast<double>(t.exitTime) * s.length;
}

int AnimatorRuntime::ReadyTransition() const {
  for (int i : controller_->AnyStateTransitions()) {
    if (IsReadyNow(controller_->Transitions()[static_cast<std::size_t>(i)])) {
      return i;
    }
  }
  for (int i : StateOf(current_).transitions) {
    if (IsReadyNow(controller_->Transitions()[static_cast<std::size_t>(i)])) {
      return i;
    }
  }
  return -1;
}

AnimatorRuntime::ExitCrossing AnimatorRuntime::NextExitCrossing(double maxStep) const {
  const auto& s = StateOf(current_);
  double rate = ClipRate(current_);
  ExitCrossing best;
  // A paused clip never reaches an exit point, and the division by rate below needs it above 0.
  if (rate <= 0.0) {
    return best;
  }
  auto consider = [&](int index) {
    const auto& t = controller_->Transitions()[static_cast<std::size_t>(index)];
    if (!t.hasExitTime || (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) ||
        !ConditionsHold(t)) {
      return;
    }
    const double len = s.length;
    double point = static_cast<double>(t.exitTime) * len;
    if (s.loop && t.exitTime < 1.0f) {
      // Finds the first pass whose exit point lies ahead. With a 2 s clip, exit time 0.75 and
      // current time 4.0, the base point is 1.5, floor(2.5 / 2) + 1 gives 2, and the point becomes
      // 5.5.
      double pass = std::max(0.0, std::floor((current_.time - point) / len) + 1.0);
      point += pass * len;
      // Rounding may still leave the point at or behind the current time, which would make a step
      // of 0 or less.
      if (point <= current_.time) {
        point += len;
      }
    } else if (point <= current_.time) {
      return;  // already passed: IsReadyNow takes it
    }
    // Converts clip seconds to playback seconds: 0.5 s of clip at rate 2 is reached in 0.25 s. A
    // crossing exactly at maxStep still counts.
    double step = (point - current_.time) / rate;
    // Ties go to the transition listed first.
    if (step <= maxStep && (best.transition < 0 || step < best.step)) {
      best = ExitCrossing{index, step, point};
    }
  };
  for (int i : controller_->AnyStateTransitions()) consider(i);
  for (int i : s.transitions) consider(i);
  return best;
}

// Clears only the triggers this transition tests, before entering the target, so one trigger pays
// for one transition.
void AnimatorRuntime::Take(int transition) {
  const auto& t = controller_->Transitions()[static_cast<std::size_t>(transition)];
  for (const auto& c : t.conditions) {
    if (c.mode == AnimatorConditionMode::TriggerSet) {
      parameters_[static_cast<std::size_t>(c.parameter)].flag = false;
    }
  }
  Enter(t.to, t.fadeDuration);
}

// Without a fade the new state replaces the current one and ends any running fade. With one, a
// fade already under way hands over its incoming state: going from A to B, a request for C
// continues as B to C and A is dropped at once.
void AnimatorRuntime::Enter(int state, float fade) {
  if (fade <= 0.0f) {
    fading_ = false;
    current_ = Playing{state, 0.0, true};
    return;
  }
  if (fading_) {
    current_ = next_;
  }
  next_ = Playing{state, 0.0, true};
  fading_ = true;
  fadeDuration_ = fade;
  fadeElapsed_ = 0.0;
}

void AnimatorRuntime::AdvanceTo(Playing& p, double clipTime,
                                std::vector<AnimationEventHit>& fired) {
  const auto& s = StateOf(p);
  // Must run before time and fresh are updated, as it needs the old values to know which events
  // lie between. fresh is then cleared even if the clip did not move, so only one call treats time
  // 0 as still ahead.
  CollectClipEvents(s.events, s.length, s.loop, p.time, clipTime, p.fresh, s.name, fired);
  p.time = clipTime;
  p.fresh = false;
}

void AnimatorRuntime::Update(float dt, std::vector<AnimationEventHit>& fired) {
  if (!controller_ || current_.state < 0) {
    return;
  }
  // A dt or speed of 0 still runs the loop, so ready transitions are taken even when no time
  // passes.
  double remaining = static_cast<double>(NonNegative(dt)) * speed_;
  int taken = 0;
  while (true) {
    // Both kinds of transition share this cap. Once it is reached, the remaining time is played
    // without looking for more, and the loop ends because each new fade needs a transition.
    if (!fading_ && taken < kMaxTransitionsPerUpdate) {
      int ready = ReadyTransition();
      if (ready >= 0) {
        Take(ready);
        ++taken;
        continue;
      }
    }
    double step = remaining;
    ExitCrossing exit;
    if (fading_) {
      // Stops at the end of the fade so that the rest is played by the new state alone: with 0.05
      // s of fade left and 0.1 s to play, the loop goes round again with 0.05 s.
      step = std::min(step, std::max(0.0, static_cast<double>(fadeDuration_) - fadeElapsed_));
    } else if (taken < kMaxTransitionsPerUpdate) {
      exit = NextExitCrossing(step);
      if (exit.transition >= 0) {
        step = exit.step;
      }
    }
    // Land exactly on an exit point so the clip is not played past where it was left.
    AdvanceTo(current_,
              exit.transition >= 0 ? exit.clipTime : current_.time + step * ClipRate(current_),
              fired);
    if (fading_) {
      AdvanceTo(next_, next_.time + step * ClipRate(next_), fired);
      fadeElapsed_ += step;
    }
    remaining -= step;
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      fading_ = false;
      // Goes round even with no time left, so that transitions held back by the fade are checked
      // in this same update.
      continue;
    }
    if (exit.transition >= 0) {
      Take(exit.transition);
      ++taken;
      continue;
    }
    break;
  }
}

std::vector<AnimationEventHit> AnimatorRuntime::Update(float dt) {
  std::vector<AnimationEventHit> fired;
  Update(dt, fired);
  return fired;
}

void AnimatorRuntime::Update(float dt,
                             const std::function<void(const AnimationEventHit&)>& onEvent) {
  std::vector<AnimationEventHit> fired;
  Update(dt, fired);
  // Without a handler, playback still advances and the collected events are discarded.
  if (onEvent) {
    for (const auto& hit : fired) {
      onEvent(hit);
    }
  }
}

// With no sink set, a refused call shows only in its return value.
void AnimatorRuntime::Warn(const std::string& message) const {
  if (warningSink_) {
    warningSink_(message);
  }
}

}  // namespace engine
