#pragma once
// Button: an interface element that calls operations when pressed. Content binds calls by
// operation name (onClick); game code may add listeners at run time, by a component's
// operation name or as a function, and remove them again (a listener may remove itself while
// it runs). A press reaches a button through a graphic on its object or below it (see
// InterfaceService::PressAt); Click() presses it directly. A button that is not interactable,
// disabled or inactive ignores presses. Its look is the Image on the same object, drawn tinted
// by disabledColor while the button is not interactable (a buy button the money does not cover).
// A binding that reaches no operation is reported to the engine's diagnostics.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/present/ButtonBinding.h"

namespace engine {

class Image;

class Button final : public Component {
  HAYSTACK_COMPONENT(Button)

 public:
  bool interactable = true;
  Vec4 disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
  std::vector<ButtonBinding> onClick;

  template <class B>
  static void Reflect(B& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("disabledColor", &Button::disabledColor);
    b.Field("onClick", &Button::onClick);
    b.Operation("Click", [](Button& button) { button.Click(); });
  }

  // True when the press was taken; content bindings run first, then listeners in the order
  // they were added.
  bool Click();

  int AddListener(Component& target, std::string operation);
  int AddListener(std::function<void()> call);
  void RemoveListener(int id);
  void RemoveListener(const Component& target, std::string_view operation);
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const { return listeners_.size(); }

  // The button's own image, or null.
  [[nodiscard]] Image* image() const;

 private:
  struct Listener {
    int id = 0;
    Handle<Component> target;
    std::string operation;
    std::function<void()> call;
  };
  void Call(const ButtonBinding& binding);

  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
