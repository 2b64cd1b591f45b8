/*
 * Holds an object's own state and component list and reports changes to the engine, which runs
 * what follows from them. State is always stored before the engine is told, so its callbacks see
 * the new value.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->OnActiveChanged(*this);
}

// Only the root's flag counts, so a child's answer can change when it gets another parent.
bool GameObject::IsPersistent() const {
  const Transform* t = &transform_;
  while (t->Parent()) t = t->Parent();
  return t->gameObject().persistent_;
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = transform_.Parent(); t != nullptr; t = t->Parent()) path = t->gameObject().name + "/" + path;
  return path;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner must be set before the engine hears of the component.
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_->OnComponentAttached(ref);
  return ref;
}

Component* GameObject::GetComponentByType(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace engine
