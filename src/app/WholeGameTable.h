// The whole game's table: one row a level (its play time, the map trip that brought the player
// there, the money at its end, what was bought) and the total, as Markdown.
//
//   std::vector<app::WholeGameRow> rows = {app::SummariseLevel(level, played, trip.report.seconds)};
//   out << app::WholeGameTable(rows);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/WholeGame.h"

namespace app {

struct WholeGameRow {
  std::string level;
  double played = 0.0;  // simulated seconds of the level's run
  double trip = 0.0;    // of the map trip that brought the player there; 0 for the first level
  int money = -1;       // saved at the level's end; -1 when the save holds none
  int zones = 0;        // buy zones paid off and rooms upgraded (the unlock sound)
  int upgrades = 0;     // bought in the upgrade menu (the upgrade sound)
  std::vector<std::pair<double, std::string>> bought;  // the player's own "bought" log lines, first time each
};

[[nodiscard]] WholeGameRow SummariseLevel(const WholeGameLevel& level, const PlayedRun& run, double trip);
// "9 min 32 s", "1 h 4 min 0 s", "42 s".
[[nodiscard]] std::string PlayTime(double seconds);
[[nodiscard]] std::string WholeGameTable(const std::vector<WholeGameRow>& rows);

}  // namespace app
