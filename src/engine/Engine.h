// The engine: owns every scene object, the timing, the sequence runner, the scheduled calls,
// the type registry, the scene list and the services, and runs one frame at a time in the
// documented order:
//   1. input is sampled (by the front end, before RunFrame)
//   2. physics steps: scaled time accumulates; per whole step: pending OnStart calls, every
//      OnStep, each service's Step (simulation and trigger/contact events), then sequences
//      waiting for the step. Time scale 0 runs no step.
//   3. pending OnStart calls, every OnFrame, each service's AfterFrame
//   4. due scheduled calls, then sequences waiting a frame or seconds (scaled or real)
//   5. every OnLateFrame, each service's AfterLateFrame
//   6. drawing (the front end's callback), then end-of-frame sequences
//   7. delayed destructions that are due and requested ones are carried out; a requested
//      scene load happens.
//   8. the save store is flushed: what the frame changed is committed as one batch.
// Objects are never freed during traversal: Destroy only marks them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Diagnostics.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SequenceRunner.h"
#include "engine/Service.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/store/SaveStore.h"
#include "engine/system/LocalClock.h"
#include "engine/system/Random.h"
#include "engine/system/Reachability.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] const Time& time() const { return time_; }
  [[nodiscard]] TypeRegistry& types() { return types_; }
  [[nodiscard]] SequenceRunner& sequences() { return sequences_; }
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  // Problems in content that are not worth a crash, from every part of the engine.
  [[nodiscard]] Diagnostics& diagnostics() { return diagnostics_; }
  [[nodiscard]] const Diagnostics& diagnostics() const { return diagnostics_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  // The saved-state store: in memory until the front end opens the save file.
  [[nodiscard]] SaveStore& store() { return store_; }
  void SetStore(SaveStore store) { store_ = std::move(store); }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] LocalClock& clock() { return clock_; }
  [[nodiscard]] Reachability& reachability() { return reachability_; }
  // The game's providers by interface (game data, sound, upgrade levels...).
  [[nodiscard]] Registry& registry() { return registry_; }
  [[nodiscard]] const Registry& registry() const { return registry_; }

  // Services are created on first use and live as long as the engine.
  template <class S>
  S& GetService() {
    for (auto& [type, service] : services_) {
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*service);
    }
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    services_.emplace_back(std::type_index(typeid(S)), std::move(created));
    return ref;
  }

  // Runs one whole frame of `unscaledDeltaTime` seconds; `draw` runs in the drawing phase.
  void RunFrame(double unscaledDeltaTime, const std::function<void()>& draw = {});
  // Tells every running component, between frames. On quit and on going to the background
  // what they wrote is flushed and waited for: the app may be ended without another word.
  void SendAppEvent(AppEvent event);

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies an object tree (a template or a live object): registered fields are copied and
  // references inside the tree point at the copies.
  GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  void Destroy(GameObject& object, double delay = 0.0);
  void Destroy(Component& component);
  // Keeps a root object (and its tree) alive across scene loads.
  void MakePersistent(GameObject& object);

  // Templates: inactive object trees that are only copied, never run or found.
  GameObject& CreateTemplate(std::string name);
  [[nodiscard]] GameObject* FindTemplate(std::string_view name) const;
  [[nodiscard]] bool IsTemplate(const GameObject& object) const;

  // Look-ups over the live objects (templates excluded); inactive objects are skipped
  // unless asked for.
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  [[nodiscard]] GameObject* FindByName(std::string_view name) const;
  // "Root/Child/Grandchild" from a root object.
  [[nodiscard]] GameObject* FindByPath(std::string_view path) const;
  // Components in object creation order, then in their order on the object. A final type is
  // read from its own list (no cast per object); a base type is looked for on every object.
  template <class T>
  [[nodiscard]] T* FindComponent(bool includeInactive = false) const {
    if constexpr (std::is_final_v<T>) {
      for (Component* c : ListOf(typeid(T))) {
        if (Findable(*c->gameObject_, includeInactive)) return static_cast<T*>(c);
      }
    } else {
      for (const auto& o : objects_) {
        if (!Findable(*o, includeInactive)) continue;
        if (T* c = o->GetComponent<T>()) return c;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (std::is_final_v<T>) {
      const std::vector<Component*>& list = ListOf(typeid(T));
      out.reserve(list.size());
      for (Component* c : list) {
        if (Findable(*c->gameObject_, includeInactive)) out.push_back(static_cast<T*>(c));
      }
    } else {
      for (const auto& o : objects_) {
        if (!Findable(*o, includeInactive)) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
      }
    }
    return out;
  }
  [[nodiscard]] std::vector<GameObject*> RootObjects() const;
  [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }

  // One pass down every active tree: each transform's WorldMatrix is its LocalToWorld from
  // now until the next pass or the next move. The drawing runs it once a frame.
  void RefreshWorldMatrices();

  // While a BuildScope is open, new objects and components run no lifecycle hooks; when the
  // outermost scope closes, each new active object gets OnCreate / OnEnable in creation order.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // Called by the scene manager.
  void UnloadSceneObjects();
  void NotifySceneLoaded();
  // Called by GameObject, Component and Transform.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnComponentEnabledChanged(Component& component);
  void OnParentChanged(GameObject& object);

 private:
  [[nodiscard]] bool Findable(const GameObject& o, bool includeInactive) const;
  [[nodiscard]] const std::vector<Component*>& ListOf(std::type_index type) const;
  void List(Component& c);
  void Unlist(Component& c);
  void RefreshActive(GameObject& object, bool parentActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void RunPendingStarts();
  void RunStep();
  template <class F>
  void ForEachRunning(F&& call);
  void ProcessDestruction();
  // By index: a service may ask for another one (and so add it) from inside its own hook.
  template <class F>
  void ForEachService(F&& call) {
    for (std::size_t i = 0; i < services_.size(); ++i) call(*services_[i].second);
  }
  void MarkForDestruction(GameObject& object);
  void RemoveMarked();

  Time time_;
  Diagnostics diagnostics_{time_};
  TypeRegistry types_;
  SequenceRunner sequences_;
  Scheduler scheduler_;
  SceneManager scenes_;
  SaveStore store_ = SaveStore::InMemory();
  Random random_;
  LocalClock clock_;
  Reachability reachability_;
  Registry registry_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // every component in creation order; null once removed
  // Every component by its exact type, each list in FindComponents order.
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<GameObject>> built_;
  int buildDepth_ = 0;
  double stepAccumulator_ = 0.0;
  std::uint64_t nextInstanceId_ = 1;
  GameObject* templateRoot_ = nullptr;
  bool tearingDown_ = false;
};

}  // namespace engine
