// Switching off and on: deactivating an object stops its components' sequences (scheduled
// calls go on), and no sequence starts while it is off. So a component whose work lives in
// sequences keeps, in its own fields, what it is doing (the running sequence's handle and the
// state the sequence needs), and its OnEnable restarts what no longer runs (KeepRunning).
// Start-up work (the first flock, the first stock) stays in OnCreate / OnStart or behind a
// once-flag, so switching on again never repeats it; before OnStart has run, OnEnable leaves
// the start to it. An item in flight when its station goes off is not landed: the station
// clears its own "collecting" lock on the way back.
//
// Base of every behaviour. The engine calls the hooks in this order:
//   OnCreate   once, when the object is first active in the hierarchy
//   OnEnable   after OnCreate and on every later enable or activation
//   OnStart    once, before the first OnStep or OnFrame
//   OnStep / OnFrame / OnLateFrame   while enabled and active
//   OnDisable  on disable, deactivation and destruction (if it was enabled)
//   OnDestroy  once, when the object or component is removed
// A disabled component gets no step or frame calls but keeps its timed sequences and still
// receives trigger and contact events. Deactivating or destroying the object stops its
// sequences. Scheduled calls (Invoke) survive disabling and stop on destruction. Once its
// OnDestroy has run a component must not be switched, scheduled or called again (a sibling's
// OnDestroy may still see it); a debug build stops there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AppEvent.h"
#include "engine/FieldRange.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SequenceRunner.h"  // the waits' inline definitions

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // The registered type name, used by content, state dumps and named operations.
  [[nodiscard]] virtual std::string_view TypeName() const = 0;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] const Time& time() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool HasStarted() const { return started_; }

  // Timed sequences owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle);  // also clears the handle
  void StopAllCoroutines();
  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  // Starts make() into `handle` unless the sequence there still runs: the enable step's way
  // back to work after a switch off.
  template <class Make>
  void KeepRunning(RoutineHandle& handle, Make&& make) {
    if (!IsRunning(handle)) handle = StartCoroutine(make());
  }

  // Scheduled calls of this component's registered operations, by name.
  void Invoke(std::string_view operation, double delay);
  void InvokeRepeating(std::string_view operation, double delay, double interval);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view operation) const;
  [[nodiscard]] bool IsInvoking() const;

  // Calls a registered operation on this component; false when it has none of that name.
  bool CallOperation(std::string_view operation);

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Lifecycle hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnContact(Collider&) {}
  // The app quits, goes to the background or comes back (running components only).
  virtual void OnAppEvent(AppEvent) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class SequenceRunner;
  void TrackRoutine(RoutineHandle handle);
  void CheckNotDestroyed() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::vector<RoutineHandle> routines_;
  std::size_t pruneAt_ = 8;
};

}  // namespace engine

// Declares a component's registered type name. Use once in each concrete component class.
#define HAYSTACK_COMPONENT(Type)                                               \
 public:                                                                       \
  static constexpr std::string_view kTypeName = #Type;                         \
  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; } \
                                                                               \
 private:
