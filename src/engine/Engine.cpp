/*
 * Owns the game objects and drives them through each frame: physics steps, starts, per-frame
 * hooks, scheduled calls, waiting sequences, drawing and destruction, in that order. New
 * components enter through OnComponentAttached, which lists them for the frame passes and either
 * activates them or leaves that to the open build scope. Activation runs OnCreate and OnEnable and
 * queues OnStart for the next RunPendingStarts. Destroying merely marks and queues; RemoveMarked
 * later runs the closing hooks and frees the memory. Flags on the components record which hooks
 * have run, and the methods rely on them to avoid repeats.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <functional>

namespace engine {

Engine::Engine() : sequences_(time_), scheduler_(time_, diagnostics_), scenes_(*this) {
  auto root = std::make_unique<GameObject>(*this, "[templates]");
  root->SetInstanceId(nextInstanceId_++);
  // Objects created under this inactive root are inactive in the hierarchy too, so templates exist
  // without their hooks running. The persistent flag keeps the root out of UnloadSceneObjects.
  root->activeSelf_ = false;
  root->activeInHierarchy_ = false;
  root->persistent_ = true;
  templateRoot_ = root.get();
  objects_.push_back(std::move(root));
}

Engine::~Engine() {
  tearingDown_ = true;
  sequences_.StopAll();
  // Every object gets its OnDisable / OnDestroy before anything is freed.
  for (auto& o : objects_) {
    // Only roots are queued, since marking reaches down to their children. This goes straight to
    // MarkForDestruction because Destroy refuses the template root.
    if (o->transform().Parent() == nullptr) MarkForDestruction(*o);
  }
  RemoveMarked();
  // Services go last, so OnDisable and OnDestroy hooks run while they still exist.
  services_.clear();
}

// ---------------------------------------------------------------- frame

template <class F>
void Engine::ForEachRunning(F&& call) {
  // Index loop: components added during the pass are appended and seen, but have not
  // started yet, so they are skipped until their OnStart has run.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    // enableCalled_ stands for both enabled and active, so a component switched off earlier in the
    // same pass is passed over. Null slots are left by RemoveMarked until it compacts the list.
    if (c == nullptr || !c->started_ || !c->enableCalled_ || c->destroyRequested_ ||
        c->gameObject_->destroyRequested_)
      continue;
    call(*c);
  }
}

void Engine::RunPendingStarts() {
  // OnStart may create components that join this same list; indexing lets them start in the same
  // pass. A component freed while it waited shows up as a null handle.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (c == nullptr) continue;
    // Clearing this before the checks lets a component that was disabled before its start be
    // queued again when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
    // Set before the hook, so that switching off and on inside OnStart does not queue a second
    // start.
    c->started_ = true;
    c->OnStart();
  }
  pendingStarts_.clear();
}

void Engine::RunStep() {
  const float frameDelta = time_.deltaTime;
  time_.inPhysicsStep = true;
  // Code run during a step reads the fixed length as deltaTime; the frame's own value is put back
  // at the end.
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  RunPendingStarts();
  ForEachRunning([](Component& c) { c.OnStep(); });
  ForEachService([&](Service& service) { service.Step(time_.fixedDeltaTime); });
  sequences_.Resume(WaitKind::Step);
  time_.inPhysicsStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::RunFrame(double unscaledDeltaTime, const std::function<void()>& draw) {
  const double unscaled = std::max(0.0, unscaledDeltaTime);
  // The clamp limits how far game time jumps after a stall. With a maximum of 0.1 s and a time
  // scale of 0.5, a 0.5 s frame moves time by 0.05 s, while unscaledTime moves by the full 0.5 s.
  const double clamped = std::min(unscaled, static_cast<double>(time_.maximumDeltaTime));
  const double scaled = clamped * std::max(0.0f, time_.timeScale);
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.deltaTime = static_cast<float>(scaled);
  // The first frame has no history and takes its own length. After that, a smoothed 0.020 s and a
  // new 0.030 s give 0.022 s. The test needs the frame count from before the increment below.
  time_.smoothDeltaTime = time_.frameCount == 0
                              ? time_.unscaledDeltaTime
                              : time_.smoothDeltaTime * 0.8f + time_.unscaledDeltaTime * 0.2f;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup += unscaled;
  time_.time += scaled;
  ++time_.frameCount;

  // 2. physics steps
  if (time_.timeScale > 0.0f && time_.fixedDeltaTime > 0.0f) {
    // Time left over is carried to the next frame: with 0.02 s steps, 0.05 s runs two steps and
    // leaves 0.01 s. A long frame can run several steps, a short one none.
    stepAccumulator_ += scaled;
    // A tiny tolerance keeps 0.02 s worth of float frames from drifting a step late.
    while (stepAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
      stepAccumulator_ -= time_.fixedDeltaTime;
      RunStep();
    }
  }

  // 3. starts and per-frame calls
  RunPendingStarts();
  ForEachRunning([](Component& c) { c.OnFrame(); });
  ForEachService([&](Service& service) { service.AfterFrame(time_.deltaTime); });

  // 4. scheduled calls, then waiting sequences
  scheduler_.RunDue(types_);
  sequences_.Resume(WaitKind::Frame);
  sequences_.Resume(WaitKind::Seconds);
  sequences_.Resume(WaitKind::RealSeconds);

  // 5. after every frame's updates
  ForEachRunning([](Component& c) { c.OnLateFrame(); });
  ForEachService([&](Service& service) { service.AfterLateFrame(time_.deltaTime); });

  // 6. drawing, then end-of-frame sequences
  if (draw) draw();
  // These sequences resume even when no draw function was given, so a run without drawing keeps
  // the same order.
  sequences_.Resume(WaitKind::EndOfFrame);

  // 7. destruction and scene switches
  ProcessDestruction();
  scenes_.ProcessEndOfFrame();

  // 8. everything the frame changed in the save goes to the writer as one batch, so a
  // payment and what it bought always reach the file together.
  store_.Flush();
}

void Engine::SendAppEvent(AppEvent event) {
  ForEachRunning([event](Component& c) { c.OnAppEvent(event); });
  // The two other events may be the last chance to write, so the call flushes what the hooks just
  // changed and waits for the writer. Coming back to the foreground needs neither.
  if (event == AppEvent::Foreground) return;
  store_.Flush();
  store_.WaitForWrites();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  object->SetInstanceId(nextInstanceId_++);
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
  }
  ref.activeInHierarchy_ = parent == nullptr || parent->gameObject().activeInHierarchy_;
  // Noted so that the end of the outermost build scope can run the hooks of this object's
  // components.
  if (buildDepth_ > 0) built_.emplace_back(&ref);
  return ref;
}

GameObject& Engine::CreateTemplate(std::string name) {
  return CreateObject(std::move(name), &templateRoot_->transform());
}

GameObject* Engine::FindTemplate(std::string_view name) const {
  // Searches direct children of the template root only, so a part inside a template is not found
  // by its name. With duplicate names the first child wins.
  for (Transform* t : templateRoot_->transform().Children()) {
    if (t->gameObject().name == name) return &t->gameObject();
  }
  return nullptr;
}

bool Engine::IsTemplate(const GameObject& object) const {
  return object.transform().IsChildOf(templateRoot_->transform()) && &object != templateRoot_;
}

GameObject& Engine::Instantiate(const GameObject& source, Transform* parent) {
  // The scope holds back hooks until the copy is complete. The tree is built first and fields are
  // copied second, so the table handed to Copy already holds the counterparts of objects and
  // components made later in the walk.
  BuildScope scope(*this);
  RemapTable table;
  std::vector<std::pair<const Component*, Component*>> components;

  std::function<GameObject&(const GameObject&, Transform*)> copyTree =
      [&](const GameObject& from, Transform* into) -> GameObject& {
    GameObject& to = CreateObject(from.name, into);
    to.tag = from.tag;
    to.activeSelf_ = from.activeSelf_;
    to.activeInHierarchy_ = from.activeSelf_ && (into == nullptr || into->gameObject().activeInHierarchy_);
    to.transform_.localPosition = from.transform_.localPosition;
    to.transform_.localRotation = from.transform_.localRotation;
    to.transform_.localScale = from.transform_.localScale;
    table[&from] = &to;
    for (const auto& c : from.components_) {
      const TypeInfo* info = types_.Find(c->TypeName());
      if (!info) continue;  // unregistered types cannot be copied
      std::unique_ptr<Component> made = info->create();
      // Written directly, without SetEnabled, because no hook is due yet; activation reads the
      // flag when the scope closes.
      made->enabled_ = c->enabled_;
      Component& copy = to.Attach(std::move(made));
      table[c.get()] = &copy;
      components.emplace_back(c.get(), &copy);
    }
    for (const Transform* child : from.transform_.Children()) copyTree(child->gameObject(), &to.transform_);
    return to;
  };

  GameObject& root = copyTree(source, parent);
  // A copy of a template runs even though the template itself never does.
  if (IsTemplate(source)) {
    root.activeSelf_ = source.activeSelf_;
  }
  for (auto& [from, to] : components) {
    const TypeInfo* info = types_.Find(from->TypeName());
    for (const auto& field : info->fields) field->Copy(*from, *to, table);
  }
  if (parent == nullptr) {
    // A copy without a parent takes the source's world place, because the local values copied
    // above count from the source's own parent. A source at x 2 under an unrotated, unscaled
    // parent at x 10 gives a copy at x 12.
    root.transform_.localPosition = source.transform().Position();
    root.transform_.localRotation = source.transform().Rotation();
  }
  std::function<void(GameObject&, bool)> refresh = [&](GameObject& o, bool parentActive) {
    // Sets flags without calling hooks; the closing scope reads them to decide which objects to
    // activate.
    o.activeInHierarchy_ = o.activeSelf_ && parentActive;
    for (Transform* t : o.transform_.Children()) refresh(t->gameObject(), o.activeInHierarchy_);
  };
  refresh(root, parent == nullptr || parent->gameObject().activeInHierarchy_);
  return root;
}

GameObject& Engine::Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  GameObject* made = nullptr;
  {
    // The inner Instantiate opens a nested scope, so hooks wait for this outer one. OnCreate and
    // OnEnable therefore see the requested position and rotation, not the source's.
    BuildScope scope(*this);
    made = &Instantiate(source, parent);
    made->transform().SetPosition(position);
    made->transform().SetRotation(rotation);
  }
  return *made;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  if (--engine_.buildDepth_ > 0) return;
  std::vector<Handle<GameObject>> built;
  // Taken out before any hook runs, because a hook may open a build scope of its own and fill
  // built_ again.
  built.swap(engine_.built_);
  for (auto& h : built) {
    GameObject* o = h.Get();
    // An object made with three components is listed four times, once by CreateObject and once per
    // attachment. The repeats change nothing, as ActivateComponent checks what has already run.
    if (o == nullptr || !o->activeInHierarchy_ || o->destroyRequested_) continue;
    // Components attached while their object was built get their hooks now.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      // A hook may switch the object off halfway; the remaining components then wait for its next
      // activation.
      if (!o->activeInHierarchy_) break;
      engine_.ActivateComponent(*o->components_[i]);
    }
  }
}

void Engine::OnComponentAttached(Component& component) {
  behaviours_.push_back(&component);
  List(component);
  if (buildDepth_ > 0) {
    // Also for objects that existed before the scope: their new component waits for it.
    built_.emplace_back(component.gameObject_);
    return;
  }
  // Outside a build scope OnCreate and OnEnable run before the attachment returns. On an inactive
  // object they wait until RefreshActive finds it active.
  if (component.gameObject_->activeInHierarchy_) ActivateComponent(component);
}

void Engine::ActivateComponent(Component& c) {
  if (c.destroyRequested_ || c.destroyed_) return;
  if (!c.created_) {
    // Set before the hook, so an activation triggered from inside OnCreate does not run it twice.
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have deactivated its own object, in which case OnEnable is left to the next
    // activation.
    if (!c.gameObject_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  }
}

void Engine::DeactivateComponent(Component& c) {
  // Pairs the hooks: OnDisable runs only after an OnEnable that it has not yet answered. Clearing
  // the flag first stops a nested call from repeating it.
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
}

void Engine::OnComponentEnabledChanged(Component& c) {
  // In a build scope or on an inactive object only the flag changes; a later activation reads it.
  if (buildDepth_ > 0 || !c.gameObject_->activeInHierarchy_) return;
  if (c.enabled_) {
    ActivateComponent(c);
  } else {
    DeactivateComponent(c);
  }
}

void Engine::OnActiveChanged(GameObject& object) {
  const Transform* parent = object.transform_.Parent();
  RefreshActive(object, parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Engine::OnParentChanged(GameObject& object) { OnActiveChanged(object); }

void Engine::RefreshActive(GameObject& object, bool parentActive) {
  // An object switched off itself stays inactive under an active parent. Hooks run only where the
  // combined state flips, but the walk still goes on to the children.
  const bool now = object.activeSelf_ && parentActive;
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    if (buildDepth_ == 0) {
      for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (now) {
          if (!object.activeInHierarchy_) break;  // a hook switched it off again
          ActivateComponent(c);
        } else {
          DeactivateComponent(c);
          // Done for disabled components too, since disabling alone leaves their sequences
          // running.
          c.StopAllCoroutines();
        }
      }
    }
  }
  // Copy: hooks above may re-parent children.
  const std::vector<Transform*> children = object.transform_.Children();
  // The state is read again for each child, so a hook that switched this object back is taken into
  // account.
  for (Transform* t : children) RefreshActive(t->gameObject(), object.activeInHierarchy_);
}

void Engine::MakePersistent(GameObject& object) {
  // UnloadSceneObjects tests the persistent flag on roots alone, so a persistent child would go
  // down with its parent unless it were detached first.
  if (object.transform_.Parent()) object.transform_.SetParent(nullptr);
  object.persistent_ = true;
}

void Engine::Destroy(GameObject& object, double delay) {
  if (object.destroyRequested_ || &object == templateRoot_) return;
  if (delay > 0.0) {
    // The due time is in scaled game time, so a time scale of 0 holds the countdown. Until then
    // the object is unmarked and goes on running.
    delayedDestroys_.push_back({Handle<GameObject>(&object), time_.time + delay});
    return;
  }
  MarkForDestruction(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  // The flag takes effect at once, ending step and frame calls, while removal waits for
  // RemoveMarked.
  component.destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

// ---------------------------------------------------------------- destruction

void Engine::ProcessDestruction() {
  for (auto& d : delayedDestroys_) {
    if (GameObject* o = d.object.Get(); o != nullptr && d.due <= time_.time) {
      Destroy(*o);
      // An emptied handle marks the entry as done for the sweep below, which also drops entries
      // whose object was freed some other way.
      d.object.Reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  RemoveMarked();
}

void Engine::MarkForDestruction(GameObject& object) {
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyRequested_ = true;
    for (Transform* t : o.transform_.Children()) mark(t->gameObject());
  };
  mark(object);
  // The subtree is flagged but only its top is queued; RemoveMarked gathers the descendants
  // itself.
  destroyQueue_.emplace_back(&object);
}

void Engine::RemoveMarked() {
  // Hooks of dying objects may destroy more objects; repeat until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> components;
    // Swapped out so that hooks can queue further components without disturbing this loop; those
    // are handled in the next round.
    components.swap(componentDestroyQueue_);
    for (auto& h : components) {
      Component* c = h.Get();
      if (c == nullptr || c->destroyed_) continue;
      DeactivateComponent(*c);
      c->StopAllCoroutines();
      scheduler_.CancelAll(*c);
      if (c->created_) c->OnDestroy();
      c->destroyed_ = true;
      // Must come before the component is freed below, because Unlist reads its dynamic type and
      // its object's number.
      Unlist(*c);
      std::replace(behaviours_.begin(), behaviours_.end(), c, static_cast<Component*>(nullptr));
      GameObject& owner = *c->gameObject_;
      std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }

    std::vector<Handle<GameObject>> roots;
    roots.swap(destroyQueue_);
    std::vector<GameObject*> dying;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
      // Children are gathered before their parent, so their closing hooks run first.
      for (Transform* t : o.transform_.Children()) collect(t->gameObject());
      dying.push_back(&o);
    };
    for (auto& h : roots) {
      if (GameObject* o = h.Get()) {
        if (std::find(dying.begin(), dying.end(), o) == dying.end()) collect(*o);
      }
    }
    // The whole group is disabled, with its sequences and scheduled calls stopped, before the
    // first OnDestroy in it runs. Those hooks can thus still reach dying neighbours that have gone
    // quiet.
    for (GameObject* o : dying) {
      for (auto& c : o->components_) {
        if (c->destroyed_) continue;
        DeactivateComponent(*c);
        c->StopAllCoroutines();
        scheduler_.CancelAll(*c);
      }
    }
    for (GameObject* o : dying) {
      for (auto& c : o->components_) {
        // A child destroyed before its parent in the same frame is gathered twice, once by itself
        // and once under the parent. This check keeps OnDestroy to a single run.
        if (c->destroyed_) continue;
        if (c->created_) c->OnDestroy();
        c->destroyed_ = true;
        Unlist(*c);
      }
    }
    if (dying.empty()) continue;
    for (GameObject* o : dying) {
      // Only a surviving parent needs its child list corrected; a dying one goes in the same
      // round.
      if (Transform* p = o->transform_.Parent(); p != nullptr && !p->gameObject().destroyRequested_)
        p->DetachChild(&o->transform_);
    }
    // behaviours_ holds plain pointers, so the slots of destroyed components are nulled before
    // their objects are freed below.
    for (Component*& c : behaviours_) {
      if (c != nullptr && c->destroyed_) c = nullptr;
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyRequested_; });
  }
  std::erase(behaviours_, nullptr);
}

void Engine::UnloadSceneObjects() {
  // Services hear of the unloading while the scene's objects still exist. The removal then happens
  // within this call and does not wait for the end of the frame.
  ForEachService([&](Service& service) { service.OnSceneUnloading(); });
  for (auto& o : objects_) {
    if (o->transform_.Parent() == nullptr && !o->persistent_) MarkForDestruction(*o);
  }
  RemoveMarked();
}

void Engine::NotifySceneLoaded() {
  ForEachService([&](Service& service) { service.OnSceneLoaded(); });
}

// ---------------------------------------------------------------- look-ups

bool Engine::Findable(const GameObject& o, bool includeInactive) const {
  if (o.destroyRequested_ || &o == templateRoot_) return false;
  // Templates are inactive already, so a search for active objects needs no further test; one that
  // includes inactive objects has to rule them out.
  if (!includeInactive) return o.activeInHierarchy_;
  return !IsTemplate(o);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  // Objects are kept in creation order, so among several active ones with the same tag the oldest
  // is returned.
  for (const auto& o : objects_) {
    if (o->tag == tag && Findable(*o, false)) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag == tag && Findable(*o, false)) out.push_back(o.get());
  }
  return out;
}

GameObject* Engine::FindByName(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name == name && Findable(*o, false)) return o.get();
  }
  return nullptr;
}

GameObject* Engine::FindByPath(std::string_view path) const {
  // The path "A/B/C" looks for a root named A and then for "B/C" below it; without a slash the
  // root itself is the answer. Inactive roots count here, unlike in FindByName, and if the rest is
  // not found under one A, the next root of that name is tried.
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform_.Parent() != nullptr || o->name != rootName || o.get() == templateRoot_ ||
        o->destroyRequested_)
      continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

const std::vector<Component*>& Engine::ListOf(std::type_index type) const {
  // A type with no entry yields a reference to this shared empty list, so callers need no null
  // check. Lists are keyed by exact type, so asking for a base class does not return its derived
  // components.
  static const std::vector<Component*> kNone;
  const auto found = byType_.find(type);
  return found == byType_.end() ? kNone : found->second;
}

namespace {
// Two comparisons are needed because lower_bound passes the element first and upper_bound passes
// the value first.
bool CreatedEarlier(const Component* c, std::uint64_t objectId) { return c->gameObject().InstanceId() < objectId; }
bool CreatedLater(std::uint64_t objectId, const Component* c) { return objectId < c->gameObject().InstanceId(); }
}  // namespace

void Engine::List(Component& c) {
  // Objects are numbered as they are made, so a list sorted by its objects' numbers reads in
  // creation order; a component added to an older object goes after that object's others.
  std::vector<Component*>& list = byType_[std::type_index(typeid(c))];
  const std::uint64_t id = c.gameObject_->InstanceId();
  if (list.empty() || list.back()->gameObject().InstanceId() <= id) {
    list.push_back(&c);
  } else {
    // With objects numbered 3, 5 and 9 listed, a new component on object 5 goes after the present
    // 5 and before 9. The usual case, a newest object, is the plain append above.
    list.insert(std::upper_bound(list.begin(), list.end(), id, CreatedLater), &c);
  }
}

void Engine::Unlist(Component& c) {
  std::vector<Component*>& list = byType_[std::type_index(typeid(c))];
  // Jumps to the first entry of the component's object by number, then searches on from there,
  // since one object may hold several components of a type.
  const auto from = std::lower_bound(list.begin(), list.end(), c.gameObject_->InstanceId(), CreatedEarlier);
  const auto at = std::find(from, list.end(), &c);
  if (at != list.end()) list.erase(at);
}

void Engine::RefreshWorldMatrices() {
  for (const auto& o : objects_) {
    // Starts from active roots only, so trees under an inactive root are not refreshed.
    if (o->transform_.Parent() == nullptr && o->activeInHierarchy_) o->transform_.RefreshWorld();
  }
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    // Inactive and persistent roots are included; the template root and objects already marked for
    // destruction are not.
    if (o->transform_.Parent() == nullptr && o.get() != templateRoot_ && !o->destroyRequested_)
      out.push_back(o.get());
  }
  return out;
}

}  // namespace engine
