// Reads a clip file (see PoseClip.h) into clips, naming the JSON path of any problem.
#include "engine/anim/AnimatorJsonReaders.h"
#include "engine/anim/JsonCursor.h"
#include "engine/anim/PoseClip.h"

namespace engine {
namespace {

// The three indexed reads depend on Fail not returning, because an array of any other length must
// not reach them. The message quotes the value found.
Vec3 ReadVec3(const JsonCursor& c) {
  const auto items = c.Items();
  if (items.size() != 3) c.Fail("expected three numbers [x, y, z], found " + c.Value().dump());
  return Vec3(ReadFiniteFloat(items[0]), ReadFiniteFloat(items[1]), ReadFiniteFloat(items[2]));
}

PoseEasing ReadEasing(const JsonCursor& c) {
  const std::string s = c.String();
  if (s == "linear") return PoseEasing::Linear;
  if (s == "smooth") return PoseEasing::Smooth;
  // Fail must not return here either, as there is no easing to give back. Matching is exact, so
  // "Smooth" with a capital is refused.
  c.Fail("unknown easing \"" + s + "\" (expected linear or smooth)");
}

PoseKey ReadKey(const JsonCursor& c) {
  c.ExpectObject({"time", "rotation", "position", "scale"});
  PoseKey key;
  key.time = ReadFiniteFloat(c.Field("time"));
  // A field the key leaves out stays an empty optional, which is not the same as zero: [0, 0, 0]
  // is a key that holds the limb at rest, while an absent rotation gives that channel no key at
  // this time.
  if (auto v = c.OptionalField("rotation")) key.rotation = ReadVec3(*v);
  // Content says "position", but the value is added to the rest position: [0, 0.02, 0] moves the
  // limb 0.02 along y from where the model has it.
  if (auto v = c.OptionalField("position")) key.offset = ReadVec3(*v);
  if (auto v = c.OptionalField("scale")) key.scale = ReadVec3(*v);
  return key;
}

PoseTrack ReadTrack(const JsonCursor& c) {
  c.ExpectObject({"path", "easing", "keys"});
  PoseTrack track;
  track.path = c.Field("path").NonEmptyString();
  if (auto easing = c.OptionalField("easing")) track.easing = ReadEasing(*easing);
  for (const auto& key : c.Field("keys").Items()) track.keys.push_back(ReadKey(key));
  return track;
}

PoseClip ReadClip(const JsonCursor& c) {
  c.ExpectObject({"name", "length", "loop", "tracks"});
  std::string name = c.Field("name").NonEmptyString();
  const float length = ReadFiniteFloat(c.Field("length"));
  const bool loop = c.BoolOr("loop", false);
  std::vector<PoseTrack> tracks;
  for (const auto& t : c.Field("tracks").Items()) tracks.push_back(ReadTrack(t));
  // Passing the cursor's path lets Create's messages continue it, as in "/clips/3" followed by
  // "/tracks/1/keys/2/time".
  auto clip = PoseClip::Create(std::move(name), length, loop, std::move(tracks), c.Path());
  // Turns the returned failure into the exception the cursor readers use, so ReadPoseClipFile has
  // a single way out for both.
  if (!clip) throw ContentError(clip.Error());
  return std::move(clip).TakeValue();
}

}  // namespace

// Stops at the first problem: a ContentError from any reader below ends the read, and the partly
// filled file is dropped, so a caller gets either all the clips or one message.
ContentResult<PoseClipFile> ReadPoseClipFile(std::string_view text, std::string_view source) {
  const std::string prefix = source.empty() ? std::string() : std::string(source) + ": ";
  try {
    const nlohmann::json doc = ParseContentJson(text);
    const JsonCursor root(doc, "");
    root.ExpectObject({"models", "clips"});
    PoseClipFile file;
    for (const auto& m : root.ItemsOf("models")) file.models.push_back(m.NonEmptyString());
    for (const auto& c : root.Field("clips").Items()) {
      file.clips.push_back(ReadClip(c));
      // Compares the newest clip with those before it; d + 1 < size keeps it from matching itself.
      // With three clips read, d takes 0 and 1. Only names within this file are compared.
      for (std::size_t d = 0; d + 1 < file.clips.size(); ++d) {
        if (file.clips[d].Name() == file.clips.back().Name()) {
          c.Field("name").Fail("a second clip named \"" + file.clips.back().Name() + "\"");
        }
      }
    }
    return ContentResult<PoseClipFile>::Success(std::move(file));
  } catch (const ContentError& e) {
    return ContentResult<PoseClipFile>::Failure(prefix + e.what());
  }
}

}  // namespace engine
