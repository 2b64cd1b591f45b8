/*
 * Keeps animation content in maps by name and plays it on the tracked components once per frame.
 * Loaders parse a text, check it and store the result only if it passes, returning the error
 * message otherwise. FindController resolves a name to a controller, building and caching an
 * override set's result on first request; adding a controller or set empties that cache. Animators
 * and legacy animations are listed through Track and Untrack, and AfterFrame advances each active
 * one, then hands the events it collected to Deliver.
 */
#include "engine/anim/AnimationService.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"

namespace engine {

void AnimationService::AddController(AnimatorController controller) {
  // Copied out first, since the controller is moved from on the next line.
  std::string name = controller.Name();
  controllers_[name] = std::make_shared<const AnimatorController>(std::move(controller));
  // Any cached result may be built on the controller just replaced, so all are dropped and rebuilt
  // on request. Pointers handed out earlier stay valid but still show the old content.
  appliedSets_.clear();
}

void AnimationService::AddOverrideSet(AnimatorOverrideSet set) {
  std::string name = set.Name();
  overrideSets_.insert_or_assign(std::move(name), std::move(set));
  appliedSets_.clear();
}

void AnimationService::AddLegacyClips(std::string name, LegacyClips clips) {
  // Replacing a name assigns into the same map node, so a pointer from FindLegacyClips stays valid
  // and sees the new clips.
  legacyClips_.insert_or_assign(std::move(name), std::move(clips));
}

std::optional<std::string> AnimationService::LoadControllerJson(std::string_view text,
                                                                std::string_view source) {
  auto result = AnimatorController::FromJson(text, source);
  if (!result) {
    return result.Error();
  }
  // The library is keyed by name, so a nameless controller could parse correctly and still have no
  // usable entry.
  if (result.Value().Name().empty()) {
    return std::string(source) + ": /: a controller in the library needs a \"name\"";
  }
  AddController(std::move(result).TakeValue());
  return std::nullopt;
}

std::optional<std::string> AnimationService::LoadOverrideSetJson(std::string_view text,
                                                                 std::string_view source) {
  auto result = AnimatorOverrideSet::FromJson(text, source);
  if (!result) {
    return result.Error();
  }
  // Only the presence of the base name is checked here, not whether that controller is loaded, so
  // sets may be loaded before their controllers. FindController checks it when the set is
  // requested.
  if (result.Value().Name().empty() || result.Value().BaseName().empty()) {
    return std::string(source) +
           ": /: an override set in the library needs a \"name\" and a \"controller\"";
  }
  AddOverrideSet(std::move(result).TakeValue());
  return std::nullopt;
}

std::optional<std::string> AnimationService::LoadLegacyClipsJson(std::string name,
                                                                 std::string_view text,
                                                                 std::string_view source) {
  auto result = LegacyClips::FromJson(text, source);
  if (!result) {
    return result.Error();
  }
  // The name comes from the caller, unlike the other loaders, which take it from the content.
  AddLegacyClips(std::move(name), std::move(result).TakeValue());
  return std::nullopt;
}

ContentResult<AnimationService::ControllerPtr> AnimationService::FindController(
    std::string_view name) {
  // Controllers come first, so a controller hides an override set of the same name.
  if (auto it = controllers_.find(name); it != controllers_.end()) {
    return ContentResult<ControllerPtr>::Success(it->second);
  }
  if (auto it = appliedSets_.find(name); it != appliedSets_.end()) {
    return ContentResult<ControllerPtr>::Success(it->second);
  }
  auto set = overrideSets_.find(name);
  if (set == overrideSets_.end()) {
    return ContentResult<ControllerPtr>::Failure("no animation controller or override set named \"" +
                                                 std::string(name) + "\"");
  }
  // Sets override controllers, not other sets, so one look-up of the base is enough.
  auto base = controllers_.find(set->second.BaseName());
  // Failures are not cached: once the missing base is loaded, the next call succeeds.
  if (base == controllers_.end()) {
    return ContentResult<ControllerPtr>::Failure(
        "override set \"" + std::string(name) + "\" overrides \"" + set->second.BaseName() +
        "\", which is not a loaded controller");
  }
  auto applied = set->second.Apply(*base->second);
  if (!applied) {
    return ContentResult<ControllerPtr>::Failure(applied.Error());
  }
  auto ptr = std::make_shared<const AnimatorController>(std::move(applied).TakeValue());
  // The cache takes its own copy of the pointer before the return moves this one away.
  appliedSets_.emplace(std::string(name), ptr);
  return ContentResult<ControllerPtr>::Success(std::move(ptr));
}

std::optional<std::string> AnimationService::LoadPoseClipsJson(std::string_view text, std::string_view source) {
  auto result = ReadPoseClipFile(text, source);
  if (!result) {
    return result.Error();
  }
  const PoseClipFile& file = result.Value();
  const std::string prefix = std::string(source) + ": ";
  // Every clip track is checked against every model before anything is stored, so one bad track
  // leaves poseClips_ as it was. The indices form the path in the message: the third track of the
  // first clip reads "/clips/0/tracks/2/path".
  for (std::size_t m = 0; m < file.models.size(); ++m) {
    const GameObject* model = engine().FindTemplate(file.models[m]);
    if (model == nullptr) {
      return prefix + "/models/" + std::to_string(m) + ": no template named \"" + file.models[m] + "\"";
    }
    for (std::size_t c = 0; c < file.clips.size(); ++c) {
      const auto& tracks = file.clips[c].Tracks();
      for (std::size_t t = 0; t < tracks.size(); ++t) {
        // An empty path makes Find return the model's own transform, so a track on the root
        // passes.
        if (model->transform().Find(tracks[t].path) == nullptr) {
          return prefix + "/clips/" + std::to_string(c) + "/tracks/" + std::to_string(t) + "/path: model \"" +
                 file.models[m] + "\" has no limb \"" + tracks[t].path + "\"";
        }
      }
    }
  }
  // This takes the value out of result, which `file` refers to, so `file` must not be read from
  // here on. If two clips share a name, the later one stays.
  for (PoseClip& clip : std::move(result).TakeValue().clips) {
    std::string name = clip.Name();
    poseClips_.insert_or_assign(std::move(name), std::make_shared<const PoseClip>(std::move(clip)));
  }
  return std::nullopt;
}

AnimationService::PoseClipPtr AnimationService::FindPoseClip(std::string_view name) const {
  auto it = poseClips_.find(name);
  return it == poseClips_.end() ? nullptr : it->second;
}

std::vector<AnimationService::LibraryProblem> AnimationService::CheckBlendClips() const {
  std::vector<LibraryProblem> problems;
  for (const auto& [name, controller] : controllers_) {
    const auto& states = controller->States();
    for (std::size_t s = 0; s < states.size(); ++s) {
      for (std::size_t b = 0; b < states[s].blend.size(); ++b) {
        const std::string& clip = states[s].blend[b].clip;
        // Reports each blend entry, not each clip name, so a clip missing from two states is
        // listed twice. Override sets are not examined.
        if (poseClips_.contains(clip)) continue;
        problems.push_back({controller->Source(), "/states/" + std::to_string(s) + "/blend/clips/" + std::to_string(b) +
                                                      "/clip: no clip file defines \"" + clip + "\""});
      }
    }
  }
  return problems;
}

const LegacyClips* AnimationService::FindLegacyClips(std::string_view name) const {
  auto it = legacyClips_.find(name);
  return it == legacyClips_.end() ? nullptr : &it->second;
}

bool AnimationService::Deliver(GameObject& object, const AnimationEventHit& hit) {
  // Take handles first: a receiver may add or destroy components while we go.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : object.Components()) {
    receivers.emplace_back(c.get());
  }
  bool received = false;
  for (auto& h : receivers) {
    if (Component* c = h.Get()) {
      // The call stands left of the || so that it runs for every receiver; the other way round,
      // the first success would stop the remaining calls.
      received = c->CallOperation(hit.operation) || received;
    }
  }
  if (!received) {
    // Once: the same event comes again every time its clip loops.
    engine().diagnostics().ReportOnce(DiagnosticCategory::Animation,
                                      "animation event \"" + hit.operation + "\" of \"" + hit.state + "\" on \"" +
                                          object.Path() + "\": no component has an operation of that name");
  }
  return received;
}

void AnimationService::Warn(std::string message) {
  engine().diagnostics().Report(DiagnosticCategory::Animation, std::move(message));
}

void AnimationService::WarnOnce(std::string message) {
  engine().diagnostics().ReportOnce(DiagnosticCategory::Animation, std::move(message));
}

namespace {

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T& item) {
  for (const auto& h : list) {
    // A second entry for the same component would advance it twice in a frame.
    if (h.Get() == &item) return;
  }
  list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  // Entries that have gone null are swept out along with the item.
  std::erase_if(list, [&](const Handle<T>& h) { return h.Get() == &item || h.IsNull(); });
}

}  // namespace

void AnimationService::Track(Animator& animator) { AddUnique(animators_, animator); }
void AnimationService::Untrack(Animator& animator) { Remove(animators_, animator); }
void AnimationService::Track(LegacyAnimation& animation) { AddUnique(legacy_, animation); }
void AnimationService::Untrack(LegacyAnimation& animation) { Remove(legacy_, animation); }

void AnimationService::AfterFrame(float deltaTime) {
  const float unscaled = engine().time().unscaledDeltaTime;
  // Index loops: an event handler may enable another animator, which is appended and first
  // played next frame, or disable one, which leaves a null or removed entry.
  const std::size_t animatorCount = animators_.size();
  for (std::size_t i = 0; i < animatorCount && i < animators_.size(); ++i) {
    // A copy, not a reference: an event handler may grow or shrink the list and move its elements.
    Handle<Animator> handle = animators_[i];
    Animator* a = handle.Get();
    if (a == nullptr || !a->IsActiveAndEnabled()) {
      continue;
    }
    std::vector<AnimationEventHit> hits;  // allocates only on frames with events
    // Advance finishes and fills hits before any handler runs, so handlers never act on an
    // animator halfway through its update. With unscaled time, it keeps playing while a time scale
    // of 0 pauses the others.
    a->Advance(a->useUnscaledTime ? unscaled : deltaTime, hits);
    for (const auto& hit : hits) {
      if (!handle) break;  // destroyed by an earlier event
      Deliver(a->gameObject(), hit);
    }
  }
  const std::size_t legacyCount = legacy_.size();
  for (std::size_t i = 0; i < legacyCount && i < legacy_.size(); ++i) {
    Handle<LegacyAnimation> handle = legacy_[i];
    LegacyAnimation* a = handle.Get();
    if (a == nullptr || !a->IsActiveAndEnabled()) {
      continue;
    }
    std::vector<AnimationEventHit> hits;
    // Legacy animations have no choice of clock here and follow the frame time passed in.
    a->Advance(deltaTime, hits);
    for (const auto& hit : hits) {
      if (!handle) break;
      Deliver(a->gameObject(), hit);
    }
  }
  // Null entries are removed only after both loops, since erasing inside them would shift the
  // entries still to be visited.
  std::erase_if(animators_, [](const Handle<Animator>& h) { return h.IsNull(); });
  std::erase_if(legacy_, [](const Handle<LegacyAnimation>& h) { return h.IsNull(); });
}

}  // namespace engine
