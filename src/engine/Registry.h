// Registry: the engine's table of game-side providers, one per interface. A component that
// offers an interface to the rest of the game (the game data, the sound manager, the upgrade
// levels) registers itself here; everyone else asks the engine for the interface, never for
// a process-wide static. Entries hold handles, so a destroyed provider reads as null and
// nothing dangles; each engine has its own table, so tests can run many engines at once.
//
//   engine().registry().Register<UpgradeLevels>(*this);
//   if (UpgradeLevels* levels = engine().registry().Get<UpgradeLevels>()) ...
#pragma once

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Registry {
 public:
  // `provider` becomes the one provider of I, replacing an earlier one.
  template <class I, class C>
  void Register(C& provider) {
    static_assert(std::is_base_of_v<Component, C> && std::is_convertible_v<C*, I*>);
    Entry entry{Handle<Component>(&provider), static_cast<I*>(&provider)};
    for (auto& [type, slot] : entries_) {
      if (type == std::type_index(typeid(I))) {
        slot = std::move(entry);
        return;
      }
    }
    entries_.emplace_back(std::type_index(typeid(I)), std::move(entry));
  }

  // Registers `provider` as I's provider unless another live one holds the place: the
  // persistent singles (game data, sound) keep the first copy and a later copy leaves.
  template <class I, class C>
  [[nodiscard]] bool Claim(C& provider) {
    if (I* held = Get<I>(); held != nullptr && held != static_cast<I*>(&provider)) return false;
    Register<I>(provider);
    return true;
  }

  // Drops I's entry when `provider` holds it (a later provider is left alone).
  template <class I>
  void Unregister(const Component& provider) {
    for (auto& [type, slot] : entries_) {
      if (type == std::type_index(typeid(I)) && slot.owner.Get() == &provider) slot = {};
    }
  }

  // The live provider of I, or null.
  template <class I>
  [[nodiscard]] I* Get() const {
    for (const auto& [type, slot] : entries_) {
      if (type == std::type_index(typeid(I))) {
        return slot.owner ? static_cast<I*>(slot.provider) : nullptr;
      }
    }
    return nullptr;
  }

 private:
  struct Entry {
    Handle<Component> owner;
    void* provider = nullptr;  // the owner seen as I; valid only while owner is alive
  };
  std::vector<std::pair<std::type_index, Entry>> entries_;
};

}  // namespace engine
