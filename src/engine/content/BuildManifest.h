// content/build.json: the scenes in build order (scene 0 is the start scene, levels follow)
// and the folders that hold templates, animation controllers, sprites, sounds and fonts.
//
//   {
//     "scenes": ["scenes/Start.json", {"name": "Farm", "file": "scenes/Level1.json"}],
//     "templates": "templates", "controllers": "controllers",
//     "sprites": "sprites", "sounds": "sounds", "fonts": "fonts"
//   }
//
// A scene given as a plain path is named after its file. Folder entries are optional and
// default to the names above; a folder named explicitly must exist.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"

namespace engine {

class BuildManifest {
 public:
  struct Scene {
    std::string name;
    std::string file;  // content path
  };

  // Reads build.json from the folder; problems go to `errors` and leave defaults in place.
  static BuildManifest Read(const ContentFolder& folder, ContentErrors& errors);

  std::vector<Scene> scenes;
  std::string templates = "templates";
  std::string controllers = "controllers";
  std::string sprites = "sprites";
  std::string sounds = "sounds";
  std::string fonts = "fonts";

  static constexpr const char* kFile = "build.json";
};

}  // namespace engine
