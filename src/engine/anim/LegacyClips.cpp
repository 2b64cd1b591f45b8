/*
 * Loads a set of clips from JSON, checks it, and plays one clip at a time while collecting the
 * events each update passes. Both FromJson overloads end in Create, whose rules also bind clips
 * built in code. Playback rests on the index of the playing clip, its time and a flag for a clip
 * just begun: Play and Rewind set them, Update moves the time on, and Stop clears only the index.
 */
#include "engine/anim/LegacyClips.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorJsonReaders.h"
#include "engine/anim/JsonCursor.h"

namespace engine {
namespace {

std::string ClipsWithSource(std::string_view source, const std::string& message) {
  return source.empty() ? message : std::string(source) + ": " + message;
}

}  // namespace

ContentResult<LegacyClips> LegacyClips::Create(std::vector<LegacyClip> clips,
                                               std::string_view source) {
  auto fail = [&](const std::string& m) {
    return ContentResult<LegacyClips>::Failure(ClipsWithSource(source, m));
  };
  for (std::size_t i = 0; i < clips.size(); ++i) {
    auto& c = clips[i];
    std::string path = "/clips/" + std::to_string(i);
    if (c.name.empty()) {
      return fail(path + "/name: a clip needs a name");
    }
    // Names must be unique because Find returns the first match, which would leave a later
    // duplicate out of reach.
    for (std::size_t j = 0; j < i; ++j) {
      if (clips[j].name == c.name) {
        return fail(path + "/name: a second clip named \"" + c.name + "\"");
      }
    }
    if (!(std::isfinite(c.length) && c.length > 0.0f)) {
      return fail(path + "/length: the clip length must be above 0 seconds");
    }
    // Speed 0 is allowed and holds the clip at its current time.
    if (!(std::isfinite(c.speed) && c.speed >= 0.0f)) {
      return fail(path + "/speed: the speed must be 0 or more");
    }
    for (std::size_t e = 0; e < c.events.size(); ++e) {
      const auto& ev = c.events[e];
      std::string epath = path + "/events/" + std::to_string(e);
      if (ev.operation.empty()) {
        return fail(epath + "/operation: an event needs an operation to call");
      }
      if (!(std::isfinite(ev.time) && ev.time >= 0.0f && ev.time <= c.length)) {
        return fail(epath + "/time: the time must lie within the clip (0 to " +
                    std::to_string(c.length) + " s)");
      }
    }
    // Sorting follows the checks, so the times compared are finite. CollectClipEvents emits in
    // list order within a pass, so hits come out by time, and the stable sort keeps events with
    // equal times as listed.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  LegacyClips set;
  set.clips_ = std::move(clips);
  return ContentResult<LegacyClips>::Success(std::move(set));
}

ContentResult<LegacyClips> LegacyClips::FromJson(std::string_view text, std::string_view source) {
  try {
    // The parsed document is a temporary that lives until the inner call returns, long enough for
    // the cursors pointing into it. Content errors come back from that call as a value with the
    // source already added, so only syntax errors reach the catch.
    return FromJson(ParseContentJson(text), source);
  } catch (const ContentError& e) {
    return ContentResult<LegacyClips>::Failure(ClipsWithSource(source, e.what()));
  }
}

ContentResult<LegacyClips> LegacyClips::FromJson(const nlohmann::json& json,
                                                 std::string_view source) {
  std::vector<LegacyClip> clips;
  try {
    JsonCursor root(json, "");
    root.ExpectObject({"clips"});
    for (const auto& c : root.Field("clips").Items()) {
      c.ExpectObject({"name", "length", "loop", "speed", "events"});
      LegacyClip clip;
      clip.name = c.Field("name").NonEmptyString();
      clip.length = ReadNonNegativeFloat(c.Field("length"), true);
      clip.loop = c.BoolOr("loop", false);
      if (auto speed = c.OptionalField("speed")) {
        clip.speed = ReadNonNegativeFloat(*speed, false);
      }
      for (const auto& e : c.ItemsOf("events")) {
        e.ExpectObject({"time", "operation"});
        clip.events.push_back(
            {ReadNonNegativeFloat(e.Field("time"), false), e.Field("operation").NonEmptyString()});
      }
      clips.push_back(std::move(clip));
    }
  } catch (const ContentError& e) {
    return ContentResult<LegacyClips>::Failure(ClipsWithSource(source, e.what()));
  }
  // Create reports by return value, so it needs no try; it adds the checks that compare fields,
  // such as duplicate names and event times past the clip's end.
  return Create(std::move(clips), source);
}

int LegacyClips::Find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool LegacyClips::Play(std::string_view name) {
  int index = Find(name);
  if (index < 0) {
    return false;
  }
  if (index != playing_) {
    playing_ = index;
    last_ = index;
    time_ = 0.0;
    // Lets the first Update include time 0, so an event placed there fires; later updates exclude
    // their start, which the one before already covered.
    fresh_ = true;
  }
  return true;
}

bool LegacyClips::Rewind(std::string_view name) {
  int index = Find(name);
  if (index < 0) {
    return false;
  }
  playing_ = index;
  last_ = index;
  time_ = 0.0;
  fresh_ = true;
  return true;
}

// time_ is kept, so Time still tells where the clip stopped. The next Play starts at 0 because no
// index matches -1.
void LegacyClips::Stop() { playing_ = -1; }

void LegacyClips::Stop(std::string_view name) {
  if (playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name) {
    playing_ = -1;
  }
}

bool LegacyClips::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

std::optional<float> LegacyClips::Length(std::string_view name) const {
  int index = Find(name);
  if (index < 0) {
    return std::nullopt;
  }
  return clips_[static_cast<std::size_t>(index)].length;
}

const std::string& LegacyClips::Current() const {
  static const std::string empty;
  return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : empty;
}

void LegacyClips::Update(float dt, std::vector<AnimationEventHit>& fired) {
  if (playing_ < 0) {
    return;
  }
  const auto& clip = clips_[static_cast<std::size_t>(playing_)];
  // A negative or non-finite dt counts as no time passed.
  double step = std::isfinite(dt) && dt > 0.0f ? static_cast<double>(dt) * clip.speed : 0.0;
  double to = time_ + step;
  if (!clip.loop) {
    // Cutting at the end lets an event placed there fire and the stop test below match: at 0.4 s
    // in a 0.5 s clip, a dt of 0.2 at speed 1 gives 0.6, cut to 0.5. A looping clip's time keeps
    // growing instead, and CollectClipEvents works out the wraps.
    to = std::min(to, static_cast<double>(clip.length));
  }
  CollectClipEvents(clip.events, clip.length, clip.loop, time_, to, fresh_, clip.name, fired);
  time_ = to;
  fresh_ = false;
  if (!clip.loop && time_ >= clip.length) {
    playing_ = -1;
  }
}

std::vector<AnimationEventHit> LegacyClips::Update(float dt) {
  std::vector<AnimationEventHit> fired;
  Update(dt, fired);
  return fired;
}

}  // namespace engine
