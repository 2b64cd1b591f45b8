// Loads the content that is not object trees into the services that use it:
//   controllers/*.json            animation controllers
//   controllers/overrides/*.json  override sets (after the controllers they build on)
//   controllers/legacy/*.json     legacy clip sets, named after their files
//   controllers/clips/*.json      pose clips for named limbs (after the templates they check)
//   sounds/*.json                 sound clip lists
//   sounds/*.wav                  sound clips, named after their files
// Sprites and fonts are image and font files that the window's renderer reads by name; here
// their folders only have to exist. Each service's own reader names the JSON path of a problem.
#pragma once

#include "engine/Engine.h"
#include "engine/content/BuildManifest.h"
#include "engine/content/ContentFolder.h"

namespace engine {

class AssetFolders {
 public:
  static void Load(Engine& engine, const ContentFolder& folder, const BuildManifest& manifest,
                   ContentErrors& errors);
};

}  // namespace engine
