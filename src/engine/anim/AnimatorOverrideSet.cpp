/*
 * Turns a description of replaced clips, given as JSON or built in code, into a checked set, and
 * lays that set over a base controller to get a new one. Both JSON entry points end in Create, so
 * a set read from content and one made in code meet the same rules for the clip list. Apply edits
 * a copy of the base's description in a fixed order: swap clips and drop their events, check and
 * add the set's own events, remove base events that no longer fit, then build. Errors found here
 * are returned as failed results, prefixed with the source when one is given.
 */
#include "engine/anim/AnimatorOverrideSet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorJsonReaders.h"
#include "engine/anim/JsonCursor.h"

namespace engine {
namespace {

std::string PrefixedBySource(std::string_view source, const std::string& message) {
  return source.empty() ? message : std::string(source) + ": " + message;
}

std::string InQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Throws ContentError through the cursor on a wrong shape, so both callers' paths must sit inside
// a try. Fields read through OptionalField leave the description's defaults in place when absent:
// an empty clip and an unset loop both mean "as in the base".
AnimatorOverrideSetDesc ReadOverrideSetDesc(const JsonCursor& root) {
  root.ExpectObject({"name", "controller", "clips", "events"});
  AnimatorOverrideSetDesc d;
  d.name = root.StringOr("name", "");
  d.controller = root.StringOr("controller", "");
  for (const auto& c : root.Field("clips").Items()) {
    c.ExpectObject({"original", "clip", "length", "loop"});
    ClipOverrideDesc o;
    o.original = c.Field("original").NonEmptyString();
    if (auto clip = c.OptionalField("clip")) {
      o.clip = clip->NonEmptyString();
    }
    o.length = ReadNonNegativeFloat(c.Field("length"), true);
    if (auto loop = c.OptionalField("loop")) {
      o.loop = loop->Bool();
    }
    d.clips.push_back(std::move(o));
  }
  for (const auto& e : root.ItemsOf("events")) {
    d.events.push_back(ReadAnimationEventDesc(e));
  }
  return d;
}

}  // namespace

ContentResult<AnimatorOverrideSet> AnimatorOverrideSet::Create(AnimatorOverrideSetDesc desc,
                                                               std::string_view source) {
  // These checks repeat part of what the JSON reader enforces because a description built in code
  // arrives here without passing through it.
  for (std::size_t i = 0; i < desc.clips.size(); ++i) {
    const auto& c = desc.clips[i];
    std::string path = "/clips/" + std::to_string(i);
    if (c.original.empty()) {
      return ContentResult<AnimatorOverrideSet>::Failure(
          PrefixedBySource(source, path + "/original: an override names the clip it replaces"));
    }
    // The comparison alone would let infinity through. The length must also be above 0 because the
    // runtime divides clip time by it.
    if (!(std::isfinite(c.length) && c.length > 0.0f)) {
      return ContentResult<AnimatorOverrideSet>::Failure(
          PrefixedBySource(source, path + "/length: the clip length must be above 0 seconds"));
    }
    // Looks only at earlier entries, so a duplicate is reported at its later position: if entries
    // 0 and 2 both replace "Walk_A", the path is /clips/2/original.
    for (std::size_t j = 0; j < i; ++j) {
      if (desc.clips[j].original == c.original) {
        return ContentResult<AnimatorOverrideSet>::Failure(PrefixedBySource(
            source, path + "/original: clip " + InQuotes(c.original) + " is replaced twice"));
      }
    }
  }
  AnimatorOverrideSet set;
  set.desc_ = std::move(desc);
  set.source_ = source;
  return ContentResult<AnimatorOverrideSet>::Success(std::move(set));
}

ContentResult<AnimatorOverrideSet> AnimatorOverrideSet::FromJson(std::string_view text,
                                                                 std::string_view source) {
  // Only a parse error is caught here. The overload called inside turns its own ContentErrors into
  // failed results, so the source is not prefixed twice.
  try {
    return FromJson(ParseContentJson(text), source);
  } catch (const ContentError& e) {
    return ContentResult<AnimatorOverrideSet>::Failure(PrefixedBySource(source, e.what()));
  }
}

ContentResult<AnimatorOverrideSet> AnimatorOverrideSet::FromJson(const nlohmann::json& json,
                                                                 std::string_view source) {
  AnimatorOverrideSetDesc desc;
  try {
    desc = ReadOverrideSetDesc(JsonCursor(json, ""));
  } catch (const ContentError& e) {
    return ContentResult<AnimatorOverrideSet>::Failure(PrefixedBySource(source, e.what()));
  }
  return Create(std::move(desc), source);
}

// Leaves the base untouched: all edits go to a copy of its description, and a failure part way
// simply discards that copy.
ContentResult<AnimatorController> AnimatorOverrideSet::Apply(
    const AnimatorController& base) const {
  auto fail = [&](const std::string& message) {
    return ContentResult<AnimatorController>::Failure(PrefixedBySource(source_, message));
  };
  if (!desc_.controller.empty() && desc_.controller != base.Name()) {
    return fail("/controller: this set overrides " + InQuotes(desc_.controller) + ", not " +
                InQuotes(base.Name()));
  }
  AnimatorControllerDesc merged = base.Desc();
  if (!desc_.name.empty()) {
    merged.name = desc_.name;
  }
  for (std::size_t i = 0; i < desc_.clips.size(); ++i) {
    const auto& o = desc_.clips[i];
    // Asks the base rather than the merged copy, whose clip names may already have been changed by
    // earlier entries.
    if (!base.HasClip(o.original)) {
      return fail("/clips/" + std::to_string(i) + "/original: controller " +
                  InQuotes(base.Name()) + " has no clip " + InQuotes(o.original));
    }
    for (auto& state : merged.states) {
      // Blend entries are renamed in every state, but length and loop change only where the
      // state's own clip is the original.
      for (auto& entry : state.blend) {
        if (!o.clip.empty() && entry.clip == o.original) entry.clip = o.clip;
      }
      // A state without a clip name plays the clip named after the state itself.
      if ((state.clip.empty() ? state.name : state.clip) != o.original) {
        continue;
      }
      state.clip = o.clip.empty() ? o.original : o.clip;
      state.length = o.length;
      if (o.loop) {
        state.loop = *o.loop;
      }
    }
    // Runs even when the entry keeps the original clip name, since the new length makes it a
    // replaced clip all the same. The set's own events are added only after this loop, so they
    // cannot be erased here.
    std::erase_if(merged.events, [&](const AnimationEventDesc& e) { return e.clip == o.original; });
  }
  // Check this set's events here so a mistake is reported at its own path, not at a
  // position in the merged controller.
  for (std::size_t i = 0; i < desc_.events.size(); ++i) {
    const auto& e = desc_.events[i];
    std::string path = "/events/" + std::to_string(i);
    bool found = false;
    for (const auto& state : merged.states) {
      // An event placed on a clip is tested against each state whose clip has that name, and its
      // time must fit them all; one placed on a state is tested by state name. A time equal to the
      // length passes.
      bool match = e.state.empty() ? state.clip == e.clip : state.name == e.state;
      if (!match) {
        continue;
      }
      found = true;
      if (e.time > state.length) {
        return fail(path + "/time: the time lies past the end of the clip (" +
                    std::to_string(state.length) + " s)");
      }
    }
    if (!found) {
      return fail(path + (e.state.empty() ? "/clip: no state plays a clip named " + InQuotes(e.clip)
                                          : "/state: no state named " + InQuotes(e.state)));
    }
    merged.events.push_back(e);
  }
  // A state-placed base event may now lie past a shortened clip: it never fires rather
  // than failing the swap, so Build is told only of events that fit.
  std::erase_if(merged.events, [&](const AnimationEventDesc& e) {
    for (const auto& state : merged.states) {
      // An event at 1.5 s on a state cut from 2.0 s to 1.2 s is dropped here. The set's own
      // state-placed events already passed this same test above.
      if (state.name == e.state && e.time > state.length) {
        return true;
      }
    }
    return false;
  });
  return AnimatorController::Build(std::move(merged), source_);
}

}  // namespace engine
