/*
 * Reads controller JSON into plain description structs in which names are still strings.
 * ReadAnimatorControllerDesc() walks the root and passes one cursor per array element to the
 * reader for that kind, and a problem is reported through the cursor of the value concerned. Shape
 * and single values are checked here; whether names exist, are unique and fit each other is left
 * to AnimatorController::Build(), so a transition may name a state from anywhere in the list.
 */
#include "engine/anim/AnimatorJsonReaders.h"

#include <limits>

namespace engine {
namespace {

AnimatorParameterType ReadParameterType(const JsonCursor& c) {
  std::string s = c.String();
  if (s == "trigger") return AnimatorParameterType::Trigger;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "int") return AnimatorParameterType::Int;
  // Fail() has to leave by exception: no return follows it, here or in ReadConditionMode().
  c.Fail("unknown parameter type \"" + s + "\" (expected trigger, bool, float or int)");
}

AnimatorConditionMode ReadConditionMode(const JsonCursor& c) {
  std::string s = c.String();
  if (s == "trigger") return AnimatorConditionMode::TriggerSet;
  if (s == "true") return AnimatorConditionMode::IsTrue;
  if (s == "false") return AnimatorConditionMode::IsFalse;
  if (s == "greater") return AnimatorConditionMode::Greater;
  if (s == "less") return AnimatorConditionMode::Less;
  if (s == "equals") return AnimatorConditionMode::Equals;
  if (s == "notEquals") return AnimatorConditionMode::NotEquals;
  c.Fail("unknown condition mode \"" + s +
         "\" (expected trigger, true, false, greater, less, equals or notEquals)");
}

AnimatorParameterDesc ReadParameter(const JsonCursor& c) {
  c.ExpectObject({"name", "type", "default"});
  AnimatorParameterDesc p;
  p.name = c.Field("name").NonEmptyString();
  // The type has to be known before the default, since it picks both the reader and the field to
  // fill. The fields of the other types keep their initial values.
  p.type = ReadParameterType(c.Field("type"));
  if (auto def = c.OptionalField("default")) {
    switch (p.type) {
      case AnimatorParameterType::Trigger:
        // No break follows, so this too relies on Fail() not returning; otherwise control would
        // run on into the bool case.
        def->Fail("a trigger has no default; it starts unset");
      case AnimatorParameterType::Bool: p.defaultBool = def->Bool(); break;
      case AnimatorParameterType::Float: p.defaultFloat = ReadFiniteFloat(*def); break;
      case AnimatorParameterType::Int: p.defaultInt = def->Integer(); break;
    }
  }
  return p;
}

void ReadBlend(const JsonCursor& c, AnimatorStateDesc& s) {
  c.ExpectObject({"parameter", "clips"});
  s.blendParameter = c.Field("parameter").NonEmptyString();
  const auto clips = c.Field("clips").Items();
  if (clips.empty()) c.Field("clips").Fail("a blend needs at least one clip");
  for (const auto& e : clips) {
    e.ExpectObject({"clip", "at"});
    // Entries keep content order; that their "at" values increase is checked when the controller
    // is built.
    s.blend.push_back({e.Field("clip").NonEmptyString(), ReadFiniteFloat(e.Field("at"))});
  }
}

AnimatorStateDesc ReadState(const JsonCursor& c) {
  c.ExpectObject({"name", "clip", "length", "loop", "speed", "speedParameter", "blend"});
  AnimatorStateDesc s;
  s.name = c.Field("name").NonEmptyString();
  if (auto clip = c.OptionalField("clip")) {
    s.clip = clip->NonEmptyString();
  }
  // The length has no optional form, unlike the fields below, which keep the struct's defaults
  // when absent, such as a speed of 1.
  s.length = ReadNonNegativeFloat(c.Field("length"), true);
  s.loop = c.BoolOr("loop", false);
  if (auto speed = c.OptionalField("speed")) {
    s.speed = ReadNonNegativeFloat(*speed, false);
  }
  if (auto param = c.OptionalField("speedParameter")) {
    s.speedParameter = param->NonEmptyString();
  }
  if (auto blend = c.OptionalField("blend")) {
    ReadBlend(*blend, s);
  }
  return s;
}

AnimatorConditionDesc ReadCondition(const JsonCursor& c) {
  c.ExpectObject({"parameter", "mode", "value"});
  AnimatorConditionDesc cond;
  cond.parameter = c.Field("parameter").NonEmptyString();
  auto mode = c.Field("mode");
  cond.mode = ReadConditionMode(mode);
  bool needsValue = cond.mode == AnimatorConditionMode::Greater ||
                    cond.mode == AnimatorConditionMode::Less ||
                    cond.mode == AnimatorConditionMode::Equals ||
                    cond.mode == AnimatorConditionMode::NotEquals;
  if (needsValue) {
    cond.value = c.Field("value").Number();
  } else if (c.Has("value")) {
    // A stray value is refused and not silently dropped, so mode "true" with "value": 0 is an
    // error even though the value would play no part.
    c.Field("value").Fail("this condition mode takes no value");
  }
  return cond;
}

AnimatorTransitionDesc ReadTransition(const JsonCursor& c, bool anyState) {
  if (anyState) {
    c.ExpectObject({"to", "conditions", "exitTime", "fadeDuration", "canTransitionToSelf"});
  } else {
    // Tested before ExpectObject(), whose list for this kind lacks the key, so content gets this
    // more exact message.
    if (c.Has("canTransitionToSelf")) {
      c.Field("canTransitionToSelf").Fail("only an any-state transition can restart its state");
    }
    c.ExpectObject({"from", "to", "conditions", "exitTime", "fadeDuration"});
  }
  AnimatorTransitionDesc t;
  if (!anyState) {
    t.from = c.Field("from").NonEmptyString();
  }
  t.to = c.Field("to").NonEmptyString();
  for (const auto& cond : c.ItemsOf("conditions")) {
    t.conditions.push_back(ReadCondition(cond));
  }
  if (auto exit = c.OptionalField("exitTime")) {
    t.exitTime = ReadNonNegativeFloat(*exit, false);
  }
  if (auto fade = c.OptionalField("fadeDuration")) {
    t.fadeDuration = ReadNonNegativeFloat(*fade, false);
  }
  // For an ordinary transition the key was refused above, so this gives false.
  t.canTransitionToSelf = c.BoolOr("canTransitionToSelf", false);
  return t;
}

}  // namespace

float ReadFiniteFloat(const JsonCursor& c) {
  double d = c.Number();
  // Compared as double, before the cast, because converting a value beyond float's range is
  // undefined. 1e39 is refused, as the largest float is about 3.4e38.
  if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) {
    c.Fail("the number is too large");
  }
  return static_cast<float>(d);
}

float ReadNonNegativeFloat(const JsonCursor& value, bool strictlyPositive) {
  float f = ReadFiniteFloat(value);
  // The test uses the narrowed float: 1e-50 is positive as a double but becomes 0 as a float, so
  // it is refused where a number above 0 is required.
  if (strictlyPositive ? !(f > 0.0f) : f < 0.0f) {
    value.Fail(strictlyPositive ? "expected a number above 0, found " + value.Value().dump()
                              : "expected a number of 0 or more, found " + value.Value().dump());
  }
  return f;
}

AnimationEventDesc ReadAnimationEventDesc(const JsonCursor& c) {
  c.ExpectObject({"state", "clip", "time", "operation"});
  AnimationEventDesc e;
  if (auto state = c.OptionalField("state")) {
    e.state = state->NonEmptyString();
  }
  if (auto clip = c.OptionalField("clip")) {
    e.clip = clip->NonEmptyString();
  }
  // Equal emptiness means both names were given or neither was. Build() repeats the test, which
  // also covers descriptions written in code.
  if (e.state.empty() == e.clip.empty()) {
    c.Fail("an event names either a \"state\" or a \"clip\"");
  }
  e.time = ReadNonNegativeFloat(c.Field("time"), false);
  e.operation = c.Field("operation").NonEmptyString();
  return e;
}

AnimatorControllerDesc ReadAnimatorControllerDesc(const JsonCursor& root) {
  root.ExpectObject({"name", "defaultState", "parameters", "states", "transitions",
                     "anyStateTransitions", "events"});
  AnimatorControllerDesc d;
  d.name = root.StringOr("name", "");
  if (auto def = root.OptionalField("defaultState")) {
    d.defaultState = def->NonEmptyString();
  }
  for (const auto& p : root.ItemsOf("parameters")) {
    d.parameters.push_back(ReadParameter(p));
  }
  for (const auto& s : root.Field("states").Items()) {
    d.states.push_back(ReadState(s));
  }
  for (const auto& t : root.ItemsOf("transitions")) {
    d.transitions.push_back(ReadTransition(t, false));
  }
  // The flag picks the allowed keys: an any-state entry has no "from" in its list, and it alone
  // may ask to restart its state.
  for (const auto& t : root.ItemsOf("anyStateTransitions")) {
    d.anyStateTransitions.push_back(ReadTransition(t, true));
  }
  for (const auto& e : root.ItemsOf("events")) {
    d.events.push_back(ReadAnimationEventDesc(e));
  }
  return d;
}

}  // namespace engine
