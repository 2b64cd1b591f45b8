/*
 * Hands the start scene over to the level that LoadingControl picks.
 */
#include "frame/Landing.h"

#include "engine/Engine.h"
#include "frame/LoadingControl.h"

namespace game {

void Landing::OnStart() { LoadLastLevel(); }

void Landing::LoadLastLevel() {
  engine::SceneManager& scenes = engine().scenes();
  // With 5 scenes, a saved index of 5 or -1 opens scene 1.
  scenes.LoadScene(LoadingControl::SceneToOpen(LoadingControl::SavedBuildIndex(engine()), scenes.SceneCount()));
}

}  // namespace game
