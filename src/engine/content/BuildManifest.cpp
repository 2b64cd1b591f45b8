/*
 * Reads the build list into scene entries and folder paths, checking that what it names exists.
 * The folder must exist and the document must be an object before anything else is looked at;
 * after that, problems are added to the error list and reading goes on. Folder keys are handled
 * first, then scenes, where an entry without a usable file or with a name already taken is left
 * out.
 */
#include "engine/content/BuildManifest.h"

#include <filesystem>
#include <utility>

namespace engine {

BuildManifest BuildManifest::Read(const ContentFolder& folder, ContentErrors& errors) {
  BuildManifest m;
  std::string why;
  if (!folder.Exists(why)) {
    errors.Add("", "", why);
    return m;
  }
  const auto doc = folder.ReadJson(kFile, errors);
  // ReadJson has already reported why, so nothing is added here.
  if (!doc) return m;
  if (!doc->is_object()) {
    errors.Add(kFile, "", "expected an object {\"scenes\": [...], ...}");
    return m;
  }
  // Ties each key to the member it sets. The members start with their default paths, so a key that
  // is absent changes nothing.
  const std::pair<const char*, std::string*> folders[] = {
      {"templates", &m.templates}, {"controllers", &m.controllers}, {"sprites", &m.sprites},
      {"sounds", &m.sounds},       {"fonts", &m.fonts}};
  for (const auto& [key, value] : doc->items()) {
    if (key == "scenes") continue;
    bool known = false;
    for (const auto& [name, target] : folders) {
      if (key != name) continue;
      known = true;
      const std::string at = "/" + key;
      if (!value.is_string()) {
        errors.Add(kFile, at, "expected a folder path inside the content folder");
        // Leaves before the assignment, so a value of the wrong type keeps the default. The key
        // was marked known first, which avoids a second error for it.
        break;
      }
      *target = value.get<std::string>();
      const auto full = folder.Resolve(*target, why);
      std::error_code ec;
      if (!full) {
        errors.Add(kFile, at, why);
      } else if (!std::filesystem::is_directory(*full, ec)) {
        errors.Add(kFile, at, "expected a folder, found none at \"" + *target + "\"");
      }
    }
    // Catches misspelt keys, which would otherwise leave a default in use without a word.
    if (!known) errors.Add(kFile, "/" + key, "unknown key in the build list");
  }
  const auto scenes = doc->find("scenes");
  if (scenes == doc->end() || !scenes->is_array() || scenes->empty()) {
    errors.Add(kFile, "/scenes", "expected a non-empty array of scene files (scene 0 starts the game)");
    return m;
  }
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const nlohmann::json& s = (*scenes)[i];
    // Counts positions in the JSON array. Once an entry has been skipped, this number is higher
    // than the scene's index in m.scenes.
    const std::string at = "/scenes/" + std::to_string(i);
    Scene scene;
    if (s.is_string()) {
      scene.file = s.get<std::string>();
    } else if (s.is_object() && s.contains("file") && s["file"].is_string()) {
      scene.file = s["file"].get<std::string>();
      for (const auto& [key, value] : s.items()) {
        if (key == "name") {
          if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
            scene.name = value.get<std::string>();
          } else {
            // A bad name is reported but does not drop the scene; it is named after its file
            // below.
            errors.Add(kFile, at + "/name", "expected a non-empty string");
          }
        } else if (key != "file") {
          errors.Add(kFile, at + "/" + key, "unknown key in a scene entry");
        }
      }
    } else {
      errors.Add(kFile, at, "expected a scene file path or {\"name\": ..., \"file\": ...}");
      continue;
    }
    const auto full = folder.Resolve(scene.file, why);
    std::error_code ec;
    if (!full) {
      errors.Add(kFile, at, why);
      continue;
    }
    if (!std::filesystem::is_regular_file(*full, ec)) {
      errors.Add(kFile, at, "expected a scene file, found none at \"" + scene.file + "\"");
      continue;
    }
    // "scenes/Level1.json" gives "Level1".
    if (scene.name.empty()) scene.name = std::filesystem::path(scene.file).stem().string();
    bool duplicate = false;
    // Compares the final names, so a plain "scenes/Farm.json" clashes with an entry explicitly
    // named "Farm". The first of the two stays.
    for (const Scene& other : m.scenes) duplicate = duplicate || other.name == scene.name;
    if (duplicate) {
      errors.Add(kFile, at, "scene name \"" + scene.name + "\" is used twice");
      continue;
    }
    m.scenes.push_back(std::move(scene));
  }
  return m;
}

}  // namespace engine
