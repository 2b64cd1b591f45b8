/*
 * Finds components by comparing type-name strings and writes an int into a named field through the
 * type registry, so the caller needs no header of the component's class.
 */
#include "frame/ContentCalls.h"

#include "engine/FieldCodec.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// A plain value never refers to another object.
class NoReferences final : public engine::ReadContext {
 public:
  engine::GameObject* ResolveObject(const engine::Json&) override { return nullptr; }
  engine::Component* ResolveComponent(const engine::Json&, std::string_view) override { return nullptr; }
};

}  // namespace

engine::Component* FindComponentByType(const engine::GameObject& root, std::string_view typeName) {
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
    if (c->TypeName() == typeName) return c;
  }
  return nullptr;
}

engine::Component* FindComponentByType(const engine::Engine& engine, std::string_view typeName) {
  for (engine::Component* c : engine.FindComponents<engine::Component>(true)) {
    if (c->TypeName() == typeName) return c;
  }
  return nullptr;
}

// Looks up the type, then the field, and hands the number over as Json. Both lookups can fail with
// null, which ends the call before anything is written.
bool SetContentField(engine::Component& component, std::string_view field, int value) {
  const engine::TypeInfo* info = component.engine().types().Find(component.TypeName());
  if (info == nullptr) return false;
  const engine::FieldInfo* target = info->FindField(field);
  if (target == nullptr) return false;
  NoReferences none;
  try {
    // Read needs a context for object references; an int has none, so the null-returning one
    // suffices.
    target->Read(component, engine::Json(value), none);
  } catch (const engine::FieldError&) {
    return false;  // the field is not a number
  }
  return true;
}

}  // namespace game
