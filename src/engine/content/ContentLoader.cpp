/*
 * Turns content files and JSON text into engine objects, collecting problems in a ContentErrors
 * list that each entry point returns or, for a scene builder, flattens to a string. Folder loading
 * reads the manifest, then templates, then assets, and ends by handing over scene builders that
 * open their files when they run. Scene text, scene files and validation all meet in ReadScene,
 * where exceptions become list entries, and which publishes ids when it is given no parent.
 */
#include "engine/content/ContentLoader.h"

#include <exception>

#include "engine/content/AssetFolders.h"
#include "engine/content/ContentIds.h"
#include "engine/content/EngineTemplates.h"
#include "engine/content/ObjectTreeReader.h"
#include "engine/content/TemplateLibrary.h"

namespace engine {

ContentLoader::Result ContentLoader::LoadFolder(Engine& engine, const std::filesystem::path& folderPath) {
  Result result;
  try {
    const ContentFolder folder(folderPath);
    result.manifest = BuildManifest::Read(folder, result.errors);
    std::string why;
    const auto templates = folder.Resolve(result.manifest.templates, why);
    std::error_code ec;
    // A templates path the manifest reader has already complained about is not reported a second
    // time.
    if (!templates && !result.errors.Mentions("build.json /templates"))
      result.errors.Add(BuildManifest::kFile, "/templates", why);
    // The error_code overload makes a missing directory plain false instead of an exception, so a
    // folder without templates still loads.
    if (templates && std::filesystem::is_directory(*templates, ec)) {
      TemplateLibrary library(engine, folder, result.errors);
      library.Load(result.manifest.templates);
    }
    AssetFolders::Load(engine, folder, result.manifest, result.errors);
    std::vector<SceneEntry> scenes;
    for (const BuildManifest::Scene& s : result.manifest.scenes) {
      scenes.push_back({s.name, FileSceneBuilder(folderPath, s.file)});
    }
    engine.scenes().SetBuildList(std::move(scenes));
  } catch (const std::exception& e) {
    // The manifest and errors gathered before the exception are still in the result, but a throw
    // before SetBuildList leaves the scene list unset.
    result.errors.Add("", "", std::string("content could not be loaded: ") + e.what());
  }
  return result;
}

ContentErrors ContentLoader::ValidateFolder(Engine& engine, const std::filesystem::path& folderPath) {
  Result loaded = LoadFolder(engine, folderPath);
  try {
    const ContentFolder folder(folderPath);
    for (const BuildManifest::Scene& s : loaded.manifest.scenes) {
      // An unreadable scene file is skipped, so the scenes after it are still checked.
      const auto doc = folder.ReadJson(s.file, loaded.errors);
      if (!doc) continue;
      // Under an inactive holder nothing is created, enabled or started.
      GameObject& holder = engine.CreateObject("[validating " + s.name + "]");
      holder.SetActive(false);
      // The non-null parent also keeps the scene's ids out of ContentIds, which would otherwise
      // point at objects about to be destroyed.
      loaded.errors.Append(ReadScene(engine, *doc, s.file, &holder.transform()));
      engine.Destroy(holder);
    }
  } catch (const std::exception& e) {
    loaded.errors.Add("", "", std::string("content could not be checked: ") + e.what());
  }
  return loaded.errors;
}

ContentErrors ContentLoader::ReadScene(Engine& engine, const nlohmann::json& doc, std::string_view file,
                                       Transform* parent) {
  ContentErrors errors;
  try {
    EngineTemplates templates(engine);
    ObjectTreeReader reader(engine, templates, std::string(file), errors);
    reader.ReadScene(doc, parent);
    if (parent == nullptr) {
      auto& ids = engine.GetService<ContentIds>();
      // Ids are published once the whole tree has been read; an exception during reading leaves
      // the service as it was.
      for (const auto& [id, object] : reader.Ids()) ids.Set(id, *object);
    }
  } catch (const std::exception& e) {
    errors.Add(std::string(file), "", std::string("cannot be read: ") + e.what());
  }
  return errors;
}

ContentErrors ContentLoader::ReadSceneText(Engine& engine, std::string_view text, std::string_view file,
                                           Transform* parent) {
  std::string why;
  const auto doc = ParseJsonText(text, why);
  if (!doc) {
    ContentErrors errors;
    errors.Add(std::string(file), "", why);
    return errors;
  }
  return ReadScene(engine, *doc, file, parent);
}

ContentErrors ContentLoader::ReadTemplateText(Engine& engine, std::string name, std::string_view text) {
  ContentErrors errors;
  // Built before name is moved into the library below; "Pen" gives "templates/Pen.json", used only
  // in messages.
  const std::string file = "templates/" + name + ".json";
  try {
    std::string why;
    auto doc = ParseJsonText(text, why);
    if (!doc) {
      errors.Add(file, "", why);
      return errors;
    }
    const ContentFolder none{std::filesystem::path()};
    TemplateLibrary library(engine, none, errors);
    library.Add(std::move(name), file, std::move(*doc));
    library.BuildAll();
  } catch (const std::exception& e) {
    errors.Add(file, "", std::string("cannot be read: ") + e.what());
  }
  return errors;
}

SceneBuilder ContentLoader::FileSceneBuilder(std::filesystem::path folder, std::string file) {
  // The closure owns its folder and file strings, so it can run long after the call that made it.
  // No value means success; a single error, even an unknown key, yields the error text, and the
  // objects already made are not removed here.
  return [folder = std::move(folder), file = std::move(file)](Engine& engine) -> std::optional<std::string> {
    ContentErrors errors;
    try {
      const ContentFolder content(folder);
      if (const auto doc = content.ReadJson(file, errors)) errors.Append(ReadScene(engine, *doc, file));
    } catch (const std::exception& e) {
      errors.Add(file, "", std::string("cannot be read: ") + e.what());
    }
    if (errors.Empty()) return std::nullopt;
    return errors.ToString();
  };
}

}  // namespace engine
