/*
 * Feeds controller, clip and sound files from the content folder to the animation and audio
 * services. Load walks the folders in a fixed order, and EachFile reads each file and passes its
 * text to a service call that returns a message on failure. AddProblem splits that message into
 * file, JSON path and text for the shared error list. A problem in one file does not stop the
 * others from loading.
 */
#include "engine/content/AssetFolders.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/anim/AnimationService.h"
#include "engine/present/AudioService.h"

namespace engine {

namespace {

// The reason from Resolve is dropped: a missing folder is no error here, as the folder entries are
// optional and BuildManifest::Read reports those named explicitly.
bool IsFolder(const ContentFolder& folder, const std::string& relative) {
  std::string why;
  const auto full = folder.Resolve(relative, why);
  std::error_code ec;
  return full && std::filesystem::is_directory(*full, ec);
}

// The services word their messages "FILE: /json/path: what"; split that into our three parts.
void AddProblem(ContentErrors& errors, const std::string& file, std::string message) {
  // For file "sounds/a.json", the message "sounds/a.json: /clips/3/name: too long" becomes path
  // "/clips/3/name" and text "too long". A message without a leading '/' after the file name keeps
  // its whole text and gets an empty path.
  if (message.rfind(file + ": ", 0) == 0) message.erase(0, file.size() + 2);
  std::string path;
  if (!message.empty() && message.front() == '/') {
    const std::size_t colon = message.find(": ");
    if (colon != std::string::npos) {
      path = message.substr(0, colon);
      message.erase(0, colon + 2);
    }
  }
  errors.Add(file, std::move(path), std::move(message));
}

// Every file of a sub-folder with that extension through `load`, whose message (if any)
// becomes an error.
void EachFile(const ContentFolder& folder, const std::string& relative, ContentErrors& errors,
              const std::function<std::optional<std::string>(const std::string& file, const std::string& text)>& load,
              std::string_view extension = ".json") {
  if (!IsFolder(folder, relative)) return;
  for (const std::string& file : folder.ListFiles(relative, extension, errors)) {
    const auto text = folder.ReadText(file, errors);
    // ReadText has already added the error, so the file is just passed over.
    if (!text) continue;
    if (auto problem = load(file, *text)) AddProblem(errors, file, *problem);
  }
}

}  // namespace

// The order matters: override sets build on controllers loaded before them, and pose clips check
// their tracks against templates, which must be loaded before this call.
void AssetFolders::Load(Engine& engine, const ContentFolder& folder, const BuildManifest& manifest,
                        ContentErrors& errors) {
  auto& animation = engine.GetService<AnimationService>();
  EachFile(folder, manifest.controllers, errors, [&](const std::string& file, const std::string& text) {
    return animation.LoadControllerJson(text, file);
  });
  EachFile(folder, manifest.controllers + "/overrides", errors, [&](const std::string& file, const std::string& text) {
    return animation.LoadOverrideSetJson(text, file);
  });
  EachFile(folder, manifest.controllers + "/legacy", errors, [&](const std::string& file, const std::string& text) {
    return animation.LoadLegacyClipsJson(std::filesystem::path(file).stem().string(), text, file);
  });
  EachFile(folder, manifest.controllers + "/clips", errors, [&](const std::string& file, const std::string& text) {
    return animation.LoadPoseClipsJson(text, file);
  });
  // Waits until the controller and clip files have all been offered, since a blend may name a clip
  // from any clip file.
  for (const auto& problem : animation.CheckBlendClips()) AddProblem(errors, problem.file, problem.message);
  auto& audio = engine.GetService<AudioService>();
  EachFile(folder, manifest.sounds, errors, [&](const std::string& file, const std::string& text) {
    return audio.Clips().AddFromJson(text, file);
  });
  // A second pass over the same folder, for another extension. ReadText opens files in binary
  // mode, so the string holds the sound's bytes unchanged.
  EachFile(
      folder, manifest.sounds, errors,
      [&](const std::string& file, const std::string& bytes) {
        return audio.Clips().AddFromWav(std::filesystem::path(file).stem().string(), bytes, file);
      },
      ".wav");
}

}  // namespace engine
