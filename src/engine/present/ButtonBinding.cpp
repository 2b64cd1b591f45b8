/*
 * Makes the call a binding describes and converts bindings from and to JSON. Reading checks the
 * shape of the data, while a target or operation that can't be reached shows up only when
 * CallBinding runs.
 */
#include "engine/present/ButtonBinding.h"

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

std::string CallBinding(const ButtonBinding& binding) {
  GameObject* target = binding.target.Get();
  if (!target) return "the target of \"" + binding.operation + "\" is missing";
  // An empty string is the success value, so the messages below are built only after the call
  // found no operation.
  if (target->engine().types().CallOnObject(*target, binding.operation, binding.argument, binding.component)) return {};
  if (!binding.component.empty()) {
    return "\"" + target->name + "\" has no " + binding.component + " with operation \"" + binding.operation + "\"";
  }
  return "no component of \"" + target->name + "\" has an operation \"" + binding.operation + "\"";
}

void FieldCodec<ButtonBinding>::Read(const Json& j, ButtonBinding& out, ReadContext& ctx) {
  if (!j.is_object()) {
    throw FieldError("expected a binding {\"target\", \"operation\"[, \"component\"]}");
  }
  // Fills a local first, so a field that throws leaves out unchanged.
  ButtonBinding b;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "target") {
        FieldCodec<Handle<GameObject>>::Read(value, b.target, ctx);
      } else if (key == "component") {
        FieldCodec<std::string>::Read(value, b.component, ctx);
      } else if (key == "operation") {
        FieldCodec<std::string>::Read(value, b.operation, ctx);
      } else if (key == "argument") {
        // Null counts as primitive in the JSON library, yet it is refused because a null argument
        // already means none.
        if (!value.is_primitive() || value.is_null()) throw FieldError("expected a number, a bool or a string");
        b.argument = value;
      } else {
        throw FieldError("unknown binding field (expected target, component, operation or argument)");
      }
    } catch (const FieldError& e) {
      // Putting the key in front shows where the error lies, as in "argument: expected a number, a
      // bool or a string".
      throw FieldError(key + ": " + e.what());
    }
  }
  if (b.operation.empty()) {
    throw FieldError("a binding needs an \"operation\"");
  }
  out = std::move(b);
}

Json FieldCodec<ButtonBinding>::Write(const ButtonBinding& b, WriteContext& ctx) {
  Json j = Json::object();
  j["target"] = ctx.ObjectRef(b.target.Get());
  // An empty component and a null argument are left out, and Read restores them as the defaults of
  // a fresh binding.
  if (!b.component.empty()) j["component"] = b.component;
  j["operation"] = b.operation;
  if (!b.argument.is_null()) j["argument"] = b.argument;
  return j;
}

}  // namespace engine
