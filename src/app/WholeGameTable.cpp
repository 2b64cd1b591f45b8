/*
 * Condenses each finished level into a row of numbers and purchase lines, then prints the rows and
 * their totals as a Markdown table. The figures come from what a run leaves behind: its save dump,
 * the sounds it played and its text output. SummariseLevel gathers one row per call and
 * WholeGameTable formats a list of them; neither keeps state between calls.
 */
#include "app/WholeGameTable.h"

#include <cmath>
#include <set>
#include <sstream>

namespace app {

namespace {

using nlohmann::json;

// The money saved at the level's end; -1 when the save holds none (the city's gate wipes it).
int MoneyAtTheEnd(const json& dump) {
  // Each contains() has to come before its [], because indexing a const json with a missing key is
  // undefined. It also answers false for anything but an object, so a store of the wrong type ends
  // in -1 too.
  if (!dump.contains("store") || !dump["store"].contains("currentMoney")) return -1;
  const json& money = dump["store"]["currentMoney"];
  return money.contains("int") && money["int"].is_number_integer() ? money["int"].get<int>() : -1;
}

// The player's purchase lines ("t=12.34 bought: mart", "bought the cow field", "kitchen
// bought"; not a tutorial line such as "step 5: the machine is bought"), the first of each
// text, with "bought: " left off.
std::vector<std::pair<double, std::string>> BoughtLines(const std::string& out) {
  std::vector<std::pair<double, std::string>> bought;
  std::set<std::string> seen;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("t=", 0) != 0) continue;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    std::string text = line.substr(space + 1);
    const bool isPurchase = text.rfind("bought", 0) == 0 ||
                            (text.size() > 7 && text.compare(text.size() - 7, 7, " bought") == 0 &&
                             text.find(':') == std::string::npos);
    if (!isPurchase || !seen.insert(text).second) continue;
    if (text.rfind("bought: ", 0) == 0) text = text.substr(8);
    double at = 0.0;
    // In "t=12.34 bought: mart" the space is at index 7, so the five characters "12.34" are read
    // here and paired with "mart".
    std::istringstream(line.substr(2, space - 2)) >> at;
    bought.emplace_back(at, text);
  }
  return bought;
}

std::string Clock(double seconds) {
  // Minutes are not carried into hours: 65.4 gives "1:05" and 3725 gives "62:05".
  const long whole = std::lround(seconds);
  std::ostringstream text;
  text << whole / 60 << ':' << (whole % 60 < 10 ? "0" : "") << whole % 60;
  return text.str();
}

}  // namespace

WholeGameRow SummariseLevel(const WholeGameLevel& level, const PlayedRun& run, double trip) {
  WholeGameRow row;
  row.level = level.name;
  row.played = run.report.seconds;
  row.trip = trip;
  row.money = MoneyAtTheEnd(run.report.dump);
  for (const auto& sound : run.report.sounds) {
    if (sound.clip == "unlock") ++row.zones;
    if (sound.clip == "upgrade") ++row.upgrades;
  }
  row.bought = BoughtLines(run.out);
  return row;
}

std::string PlayTime(double seconds) {
  // Rounded once, before splitting into units, so 59.6 gives "1 min 0 s" and not "60 s".
  const long whole = std::lround(seconds);
  std::ostringstream text;
  if (whole >= 3600) text << whole / 3600 << " h ";
  if (whole >= 60) text << (whole % 3600) / 60 << " min ";
  text << whole % 60 << " s";
  return text.str();
}

std::string WholeGameTable(const std::vector<WholeGameRow>& rows) {
  std::ostringstream table;
  table << "| level | played | map trip there | money saved at the end | zones bought | upgrades bought |"
           " bought, as the player logs it (at) |\n"
           "|---|---|---|---|---|---|---|\n";
  double played = 0.0;
  double trips = 0.0;
  int zones = 0;
  int upgrades = 0;
  for (const WholeGameRow& row : rows) {
    table << "| " << row.level << " | " << PlayTime(row.played) << " | " << (row.trip > 0 ? PlayTime(row.trip) : "")
          << " | " << (row.money >= 0 ? std::to_string(row.money) : "none saved") << " | " << row.zones << " | "
          << row.upgrades << " | ";
    for (std::size_t i = 0; i < row.bought.size(); ++i)
      table << (i > 0 ? ", " : "") << row.bought[i].second << " (" << Clock(row.bought[i].first) << ")";
    table << " |\n";
    // Sums the unrounded seconds, so the total can differ from the printed rows: two levels of
    // 30.4 s show as "30 s" each but add up to "1 min 1 s".
    played += row.played;
    trips += row.trip;
    zones += row.zones;
    upgrades += row.upgrades;
  }
  table << "| **whole game** | " << PlayTime(played) << " | " << PlayTime(trips) << " | | " << zones << " | "
        << upgrades << " | " << PlayTime(played + trips) << " in all |\n";
  return table.str();
}

}  // namespace app
