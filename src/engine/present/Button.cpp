/*
 * Carries out a press: Click makes the content's bindings first, then calls the run-time
 * listeners, which are found again by ids that nextId_ hands out in rising order.
 */
#include "engine/present/Button.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceService.h"

namespace engine {

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) {
    return false;
  }
  // Iterates over a copy, since a called operation may change onClick and invalidate a loop over
  // it.
  for (const auto& binding : std::vector<ButtonBinding>(onClick)) {
    Call(binding);
  }
  // A copy: listeners may add or remove listeners while they run.
  std::vector<Listener> listeners = listeners_;
  for (const auto& l : listeners) {
    // A listener removed by an earlier call in this press is skipped, while one added during the
    // press waits for the next, being absent from the copy.
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& x) { return x.id == l.id; });
    if (!stillThere) {
      continue;
    }
    if (l.call) {
      l.call();
    } else if (Component* c = l.target.Get()) {
      c->CallOperation(l.operation);
    }
  }
  return true;
}

void Button::Call(const ButtonBinding& binding) {
  // A binding that fails is only warned about, so the remaining bindings and listeners still run.
  if (std::string problem = CallBinding(binding); !problem.empty()) {
    engine().GetService<InterfaceService>().Warn("button \"" + gameObject().name + "\": " + problem);
  }
}

int Button::AddListener(Component& target, std::string operation) {
  listeners_.push_back(Listener{nextId_, Handle<Component>(&target), std::move(operation), {}});
  return nextId_++;
}

int Button::AddListener(std::function<void()> call) {
  listeners_.push_back(Listener{nextId_, {}, {}, std::move(call)});
  return nextId_++;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

void Button::RemoveListener(const Component& target, std::string_view operation) {
  std::erase_if(listeners_, [&](const Listener& l) {
    // Function listeners never match here and need their id to be removed singly; duplicates of
    // the same target and operation all go.
    return !l.call && l.target.Get() == &target && l.operation == operation;
  });
}

Image* Button::image() const { return gameObject().GetComponent<Image>(); }

}  // namespace engine
