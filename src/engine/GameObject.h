// A scene object: name, tag, active flag, a transform in the hierarchy and the components
// attached to it. The Engine owns every GameObject; code keeps Handle<GameObject> to refer to
// one across frames. Activation runs the component lifecycle (see Component.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  [[nodiscard]] Engine& engine() const { return *engine_; }
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  // True from the moment destruction is requested until the object is removed.
  [[nodiscard]] bool IsBeingDestroyed() const { return destroyRequested_; }
  [[nodiscard]] bool IsPersistent() const;
  // "Root/Child/Grandchild": how dumps and messages name the object.
  [[nodiscard]] std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Attaches a component made from its registered type name (the content loader's way in).
  Component& AttachComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth-first over this object and its descendants.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then each ancestor.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  [[nodiscard]] Component* GetComponentByType(std::string_view typeName) const;

 private:
  friend class Engine;
  Component& Attach(std::unique_ptr<Component> component);
  // A final type needs only its type compared, which is cheaper than a cast.
  template <class T, class C = Component>  // C: Component is only declared here
  static T* As(C* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  Engine* engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const Transform* child : transform_.Children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const Transform* child : transform_.Children()) {
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace engine
