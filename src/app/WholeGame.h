// The whole game on one save, as a new player meets it: each level's shipped scripted player
// in turn (content/scripts/WholeGame.json lists them), the map taking the player on to the
// next level once the last zone opened it, and the city's gate at the end. Every run starts
// at scene 0, which opens the saved level, at 30 frames a second (a modest phone).
//
//   auto levels = app::WholeGameLevels::Load(content);          // or a message naming the problem
//   app::WholeGame game(content, workFolder, app::RegisterContentTypes);
//   app::PlayedRun farm = game.PlayLevel(levels[0]);             // until its script ends
//   app::PlayedRun trip = game.TakeMap(levels[0], levels[1]);    // by the map to the next one
//   std::string why = app::WholeGame::Failure(levels[0], farm);  // "" when the level was done
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/HeadlessRunner.h"

namespace app {

struct WholeGameLevel {
  std::string name;    // as the table shows it
  std::string scene;   // the level's scene, where the map trip arrives
  std::string map;     // the map's button that takes the player here; empty for the first level
  std::string script;  // the level's scripted player, in the content's scripts folder
  double seconds = 0;  // how long it may take at most
  std::string done;    // the saved key the level's last zone sets; empty: the script's end is enough
};

struct WholeGameLevels {
  static constexpr const char* kFile = "scripts/WholeGame.json";
  // The levels in play order, or a message naming the file and the entry that is wrong.
  [[nodiscard]] static std::variant<std::vector<WholeGameLevel>, std::string> Load(
      const std::filesystem::path& content);
};

struct PlayedRun {
  HeadlessRunner::Report report;
  std::string out;  // the runner's log lines and summary
  std::string err;  // its problems and engine messages
};

class WholeGame {
 public:
  static constexpr double kFrameTime = 1.0 / 30.0;
  static constexpr double kMapTripSeconds = 60.0;

  // `work`: an existing folder for the save and the scripts as played.
  WholeGame(std::filesystem::path content, std::filesystem::path work, TypeSetup setup);

  [[nodiscard]] std::filesystem::path Save() const { return work_ / "game.db"; }

  // The level's scripted player on the save; the run ends where the script ends.
  PlayedRun PlayLevel(const WholeGameLevel& level) const;
  // From `from` to `to` by the map's button, as a player does once `to` is open.
  PlayedRun TakeMap(const WholeGameLevel& from, const WholeGameLevel& to) const;

  // Why the level's run does not count as the level played to its end; "" when it does. A level
  // with a `done` key is played once the key is set; one without, when its script ran cleanly.
  [[nodiscard]] static std::string Failure(const WholeGameLevel& level, const PlayedRun& run);
  // A level played, but whose scripted player failed a check after its last zone (the level's
  // own scenario test is where that check belongs); "" when nothing failed.
  [[nodiscard]] static std::string Warning(const WholeGameLevel& level, const PlayedRun& run);
  // Why the map trip to `to` did not arrive; "" when it did.
  [[nodiscard]] static std::string TripFailure(const WholeGameLevel& to, const PlayedRun& run);

 private:
  PlayedRun Play(const std::filesystem::path& script, double seconds, const std::string& until = {}) const;

  std::filesystem::path content_;
  std::filesystem::path work_;
  TypeSetup setup_;
};

}  // namespace app
