#include "engine/present/ButtonBinding.h"

#include "engine/Component.h"

namespace engine {

std::string CallBinding(const ButtonBinding& binding) {
  GameObject* target = binding.target.Get();
  if (!target) return "the target of \"" + binding.operation + "\" is missing";
  if (!binding.component.empty()) {
    Component* c = target->GetComponentByType(binding.component);
    if (!c || !c->CallOperation(binding.operation)) {
      return "\"" + target->name + "\" has no " + binding.component + " with operation \"" + binding.operation + "\"";
    }
    return {};
  }
  for (const auto& c : target->Components()) {
    if (c->CallOperation(binding.operation)) return {};
  }
  return "no component of \"" + target->name + "\" has an operation \"" + binding.operation + "\"";
}

void FieldCodec<ButtonBinding>::Read(const Json& j, ButtonBinding& out, ReadContext& ctx) {
  if (!j.is_object()) {
    throw FieldError("expected a binding {\"target\", \"operation\"[, \"component\"]}");
  }
  ButtonBinding b;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "target") {
        FieldCodec<Handle<GameObject>>::Read(value, b.target, ctx);
      } else if (key == "component") {
        FieldCodec<std::string>::Read(value, b.component, ctx);
      } else if (key == "operation") {
        FieldCodec<std::string>::Read(value, b.operation, ctx);
      } else {
        throw FieldError("unknown binding field (expected target, component or operation)");
      }
    } catch (const FieldError& e) {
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
  if (!b.component.empty()) j["component"] = b.component;
  j["operation"] = b.operation;
  return j;
}

}  // namespace engine
