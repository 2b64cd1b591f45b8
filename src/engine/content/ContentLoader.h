// The way content gets into the engine. LoadFolder reads build.json and every template, and
// gives the engine's scene manager one builder per scene file (the file is read when its scene
// loads). ValidateFolder does the same and then reads every scene aside, without running any
// of it, so a whole folder can be checked at once. Nothing here throws: every problem comes
// back in the error list with its file and JSON path.
//
//   engine.types().Register<Pen>();   // every component type content may use, first
//   auto loaded = ContentLoader::LoadFolder(engine, "content");
//   if (!loaded.errors.Empty()) { log(loaded.errors.ToString()); }
//   engine.scenes().LoadSceneImmediately(0);
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/content/BuildManifest.h"
#include "engine/content/ContentErrors.h"

namespace engine {

class ContentLoader {
 public:
  struct Result {
    BuildManifest manifest;
    ContentErrors errors;
  };

  static Result LoadFolder(Engine& engine, const std::filesystem::path& folder);
  // LoadFolder, then every scene read under an inactive holder and thrown away. Use an engine
  // that has only its types registered: the folder's templates are added to it.
  static ContentErrors ValidateFolder(Engine& engine, const std::filesystem::path& folder);

  // One scene document into the engine as scene roots (parent null) or under `parent`; `file`
  // names it in messages. Ids go to the ContentIds service when the roots are scene roots.
  static ContentErrors ReadScene(Engine& engine, const nlohmann::json& doc, std::string_view file,
                                 Transform* parent = nullptr);
  static ContentErrors ReadSceneText(Engine& engine, std::string_view text, std::string_view file,
                                     Transform* parent = nullptr);
  // A template from JSON text, named `name` (tests and fuzzing; content uses template files).
  static ContentErrors ReadTemplateText(Engine& engine, std::string name, std::string_view text);

  // The builder for one scene file of a content folder.
  [[nodiscard]] static SceneBuilder FileSceneBuilder(std::filesystem::path folder, std::string file);
};

}  // namespace engine
