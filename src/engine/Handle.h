// Handles: references between scene objects and components that read as null once the
// target is destroyed. Every engine object owns a small shared "life" record; a handle keeps
// the record (not the object) alive, so a stale handle can always be asked whether its target
// still exists and never dangles. Dereferencing one that reads as null is a mistake of code
// and stops a debug build (see Assert.h); ask Get() or test the handle first.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/Assert.h"

namespace engine {

struct Life {
  bool alive = true;
  std::uint64_t id = 0;  // given by the engine when the object joins it; 0 means not yet
};

// Base of GameObject and Component: identity plus the life record handles share.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] std::uint64_t InstanceId() const { return life_->id; }
  [[nodiscard]] const std::shared_ptr<Life>& LifeRecord() const { return life_; }

 private:
  friend class Engine;
  void SetInstanceId(std::uint64_t id) { life_->id = id; }
  void MarkDead() { life_->alive = false; }

  std::shared_ptr<Life> life_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit on purpose, a handle is made from a live object
    if (target != nullptr) {
      life_ = static_cast<const Object*>(target)->LifeRecord();
      ptr_ = target;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  [[nodiscard]] T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool IsNull() const { return Get() == nullptr; }

  // Two handles are equal when they name the same object, or both read as null.
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  T* Checked() const {
    T* target = Get();
    HAYSTACK_ASSERT(target != nullptr, "dereferenced a null handle");
    return target;
  }

  std::shared_ptr<Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
