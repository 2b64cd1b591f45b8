/*
 * Turns a controller description into the index-based form that is played, checking it on the way.
 * The JSON text overload parses and passes on to the JSON value overload, which reads a
 * description and ends in Build(), and Build() leaves the work to Resolve(). Problems travel as
 * ContentError inside and become a failed result at the public entries, with the source put in
 * front. Resolve() goes through parameters, states, default state, transitions and events in that
 * order, since later steps look up names stored by earlier ones.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorJsonReaders.h"
#include "engine/anim/JsonCursor.h"

namespace engine {
namespace {

// The path is a JSON pointer into the content, such as /states/2/length. As this never returns,
// code after a call can rely on the tested condition.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ContentError(path + ": " + what);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string WithSource(std::string_view source, const std::string& message) {
  return source.empty() ? message : std::string(source) + ": " + message;
}

// Ordering tests take float and int, while equality is for int alone, so "equals" on a float
// parameter is refused when the controller is built. The final return covers a value outside the
// enum.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (mode) {
    case M::TriggerSet: return type == T::Trigger;
    case M::IsTrue:
    case M::IsFalse: return type == T::Bool;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEquals: return type == T::Int;
  }
  return false;
}

}  // namespace

std::string_view ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "?";
}

ContentResult<AnimatorController> AnimatorController::Build(AnimatorControllerDesc desc,
                                                            std::string_view source) {
  AnimatorController controller;
  // The description is moved in first because Resolve() reads desc_. When it throws, the
  // half-filled controller is dropped with this scope and only the message leaves.
  controller.desc_ = std::move(desc);
  controller.source_ = source;
  try {
    controller.Resolve();
  } catch (const ContentError& e) {
    return ContentResult<AnimatorController>::Failure(WithSource(source, e.what()));
  }
  return ContentResult<AnimatorController>::Success(std::move(controller));
}

ContentResult<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                               std::string_view source) {
  try {
    // The inner overload reports its own errors as a result and does not throw ContentError, so
    // this catch sees parse errors alone and the source is prefixed once.
    return FromJson(ParseContentJson(text), source);
  } catch (const ContentError& e) {
    return ContentResult<AnimatorController>::Failure(WithSource(source, e.what()));
  }
}

ContentResult<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string_view source) {
  AnimatorControllerDesc desc;
  try {
    desc = ReadAnimatorControllerDesc(JsonCursor(json, ""));
  } catch (const ContentError& e) {
    return ContentResult<AnimatorController>::Failure(WithSource(source, e.what()));
  }
  return Build(std::move(desc), source);
}

int AnimatorController::FindState(std::string_view name) const {
  // NameHash and equal_to<> are transparent, so the view is looked up without building a string.
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

bool AnimatorController::HasClip(std::string_view clip) const {
  return std::any_of(states_.begin(), states_.end(), [&](const AnimatorState& s) {
    return s.clip == clip ||
           std::any_of(s.blend.begin(), s.blend.end(), [&](const PoseBlendEntry& e) { return e.clip == clip; });
  });
}

void AnimatorController::Resolve() {
  const auto& d = desc_;

  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const auto& p = d.parameters[i];
    std::string path = "/parameters/" + std::to_string(i);
    if (p.name.empty()) {
      Fail(path + "/name", "a parameter needs a name");
    }
    if (!std::isfinite(p.defaultFloat)) {
      Fail(path + "/default", "expected a finite number");
    }
    // emplace leaves an existing entry alone and returns false, which is how a duplicate shows.
    // The stored number is the position in desc_.parameters, the same list Parameters() returns.
    if (!parameterIndex_.emplace(p.name, static_cast<int>(i)).second) {
      Fail(path + "/name", "a second parameter named " + Quoted(p.name));
    }
  }

  if (d.states.empty()) {
    Fail("/states", "a controller needs at least one state");
  }
  for (std::size_t i = 0; i < d.states.size(); ++i) {
    const auto& s = d.states[i];
    std::string path = "/states/" + std::to_string(i);
    if (s.name.empty()) {
      Fail(path + "/name", "a state needs a name");
    }
    if (!(std::isfinite(s.length) && s.length > 0.0f)) {
      Fail(path + "/length", "the clip length must be above 0 seconds");
    }
    if (!(std::isfinite(s.speed) && s.speed >= 0.0f)) {
      Fail(path + "/speed", "the speed must be 0 or more");
    }
    AnimatorState state;
    state.name = s.name;
    // Filled in here so that clip matching below has a name to compare: a state "Drop" without a
    // clip takes events written for clip "Drop".
    state.clip = s.clip.empty() ? s.name : s.clip;
    state.length = s.length;
    state.loop = s.loop;
    state.speed = s.speed;
    if (!s.speedParameter.empty()) {
      state.speedParameter = FindParameter(s.speedParameter);
      if (state.speedParameter < 0) {
        Fail(path + "/speedParameter", "no parameter named " + Quoted(s.speedParameter));
      }
      if (d.parameters[static_cast<std::size_t>(state.speedParameter)].type !=
          AnimatorParameterType::Float) {
        Fail(path + "/speedParameter", "parameter " + Quoted(s.speedParameter) +
                                           " is not a float");
      }
    }
    if (!s.blend.empty()) {
      state.blendParameter = FindParameter(s.blendParameter);
      if (state.blendParameter < 0) {
        Fail(path + "/blend/parameter", "no parameter named " + Quoted(s.blendParameter));
      }
      if (d.parameters[static_cast<std::size_t>(state.blendParameter)].type != AnimatorParameterType::Float) {
        Fail(path + "/blend/parameter", "parameter " + Quoted(s.blendParameter) + " is not a float");
      }
      // Strictly increasing values give each neighbouring pair a span above zero to mix over. With
      // "at" values 0, 1, 1 the third entry fails at /blend/clips/2/at.
      for (std::size_t b = 0; b < s.blend.size(); ++b) {
        const std::string at = path + "/blend/clips/" + std::to_string(b);
        if (s.blend[b].clip.empty()) Fail(at + "/clip", "a blend entry names its clip");
        if (!std::isfinite(s.blend[b].at)) Fail(at + "/at", "expected a finite number");
        if (b > 0 && !(s.blend[b].at > s.blend[b - 1].at)) {
          Fail(at + "/at", "the blend's \"at\" values must increase");
        }
      }
      state.blend = s.blend;
    }
    // Index i is also the state's position in states_, because each pass that gets through appends
    // exactly one state.
    if (!stateIndex_.emplace(s.name, static_cast<int>(i)).second) {
      Fail(path + "/name", "a second state named " + Quoted(s.name));
    }
    states_.push_back(std::move(state));
  }

  defaultState_ = 0;
  if (!d.defaultState.empty()) {
    defaultState_ = FindState(d.defaultState);
    if (defaultState_ < 0) {
      Fail("/defaultState", "no state named " + Quoted(d.defaultState));
    }
  }

  // Shared by both transition lists. An any-state transition skips the lookup of its source and
  // keeps -1, whatever t.from holds.
  auto resolveTransition = [&](const AnimatorTransitionDesc& t, const std::string& path,
                               bool anyState) {
    AnimatorTransition out;
    if (!anyState) {
      out.from = FindState(t.from);
      if (out.from < 0) {
        Fail(path + "/from", "no state named " + Quoted(t.from));
      }
    }
    out.to = FindState(t.to);
    if (out.to < 0) {
      Fail(path + "/to", "no state named " + Quoted(t.to));
    }
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
      const auto& cond = t.conditions[c];
      std::string cpath = path + "/conditions/" + std::to_string(c);
      int param = FindParameter(cond.parameter);
      if (param < 0) {
        Fail(cpath + "/parameter", "no parameter named " + Quoted(cond.parameter));
      }
      auto type = d.parameters[static_cast<std::size_t>(param)].type;
      if (!ModeFits(cond.mode, type)) {
        Fail(cpath + "/mode", "this test does not apply to the " + std::string(ToString(type)) +
                                  " parameter " + Quoted(cond.parameter));
      }
      if (!std::isfinite(cond.value)) {
        Fail(cpath + "/value", "expected a finite number");
      }
      // Values are held as double, so 2.0 passes for an int parameter and 2.5 is refused.
      if (type == AnimatorParameterType::Int && std::trunc(cond.value) != cond.value) {
        Fail(cpath + "/value", "the int parameter " + Quoted(cond.parameter) +
                                   " is compared with a whole number");
      }
      out.conditions.push_back({param, cond.mode, cond.value});
    }
    // There is no upper limit: 1.5 is accepted as well as 1.
    if (t.exitTime) {
      if (!(std::isfinite(*t.exitTime) && *t.exitTime >= 0.0f)) {
        Fail(path + "/exitTime", "the exit time must be a fraction of 0 or more");
      }
      out.hasExitTime = true;
      out.exitTime = *t.exitTime;
    }
    if (!(std::isfinite(t.fadeDuration) && t.fadeDuration >= 0.0f)) {
      Fail(path + "/fadeDuration", "the fade must last 0 seconds or more");
    }
    if (out.conditions.empty() && !out.hasExitTime) {
      Fail(path, "a transition needs conditions or an exit time, else it fires at once");
    }
    out.fadeDuration = t.fadeDuration;
    // Dropped for ordinary transitions, even if a description built in code sets it.
    out.canTransitionToSelf = anyState && t.canTransitionToSelf;
    return out;
  };

  // Any-state transitions take the first indices: with two of them and three ordinary ones,
  // anyState_ holds 0 and 1 and the states' lists share 2 to 4. The size is read before the push,
  // so it equals the new element's index.
  for (std::size_t i = 0; i < d.anyStateTransitions.size(); ++i) {
    anyState_.push_back(static_cast<int>(transitions_.size()));
    transitions_.push_back(resolveTransition(d.anyStateTransitions[i],
                                             "/anyStateTransitions/" + std::to_string(i), true));
  }
  for (std::size_t i = 0; i < d.transitions.size(); ++i) {
    auto t = resolveTransition(d.transitions[i], "/transitions/" + std::to_string(i), false);
    // The resolver has found t.from, so it is a valid subscript. Appending in loop order keeps
    // each state's list in content order.
    states_[static_cast<std::size_t>(t.from)].transitions.push_back(
        static_cast<int>(transitions_.size()));
    transitions_.push_back(std::move(t));
  }

  for (std::size_t i = 0; i < d.events.size(); ++i) {
    const auto& e = d.events[i];
    std::string path = "/events/" + std::to_string(i);
    if (e.state.empty() == e.clip.empty()) {
      Fail(path, "an event names either a state or a clip");
    }
    if (e.operation.empty()) {
      Fail(path + "/operation", "an event needs an operation to call");
    }
    if (!(std::isfinite(e.time) && e.time >= 0.0f)) {
      Fail(path + "/time", "the time must be 0 seconds or more");
    }
    bool found = false;
    // A state event matches one state at most, as names are unique; a clip event is copied into
    // each state whose own clip has that name. Each match is checked against that state's length:
    // a clip event at 0.6 s fails if one matching state lasts 0.5 s, even if another lasts 0.8 s.
    // A time equal to the length is accepted.
    for (auto& state : states_) {
      bool match = e.state.empty() ? state.clip == e.clip : state.name == e.state;
      if (!match) {
        continue;
      }
      found = true;
      if (e.time > state.length) {
        Fail(path + "/time", "the time " + std::to_string(e.time) + " s lies past the end of " +
                                 Quoted(state.clip) + " (" + std::to_string(state.length) +
                                 " s)");
      }
      state.events.push_back({e.time, e.operation});
    }
    if (!found) {
      Fail(e.state.empty() ? path + "/clip" : path + "/state",
           e.state.empty() ? "no state plays a clip named " + Quoted(e.clip)
                           : "no state named " + Quoted(e.state));
    }
  }
  // Sorting waits until all events are in, and being stable it keeps events of equal time in
  // content order.
  for (auto& state : states_) {
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

}  // namespace engine
