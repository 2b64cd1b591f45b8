/*
 * Adds the "whole-game" command, which plays the listed levels in order on one save and prints a
 * table of the results. PlayWholeGame reads the arguments, loads the levels and prepares the work
 * folder; then, for a level after the first, it takes the map trip before playing the level
 * itself. The first failure ends the command with the rows gathered so far, while a warning just
 * adds a note and play goes on. Bad arguments give kUsage, other problems kFailed.
 */
#include "app/WholeGameMode.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/WholeGame.h"
#include "app/WholeGameTable.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct WholeGameArgs {
  fs::path content;
  fs::path work;  // empty: a temporary folder
};

// The flags may come in any order, and the last one wins if a flag is repeated. Leaving out --work
// is fine and keeps `work` empty, which asks WorkFolder for a temporary folder.
std::optional<WholeGameArgs> ParseWholeGameArgs(std::span<const std::string> args, std::string& why) {
  WholeGameArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag != "--content" && flag != "--work") {
      why = flag.rfind("--", 0) == 0 ? "unknown option " + flag : "unexpected argument \"" + flag + "\"";
      return std::nullopt;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      why = flag + " needs a folder";
      return std::nullopt;
    }
    (flag == "--content" ? parsed.content : parsed.work) = args[++i];
  }
  if (parsed.content.empty()) {
    why = "--content is required";
    return std::nullopt;
  }
  return parsed;
}

// The folder the save and the scripts go in: --work (made if missing, refused if it holds a
// save already: the game is played from a fresh one) or a new temporary folder.
class WorkFolder {
 public:
  // Failure is told by `why` and an empty Path(), not by an exception, so the caller must test the
  // path before using it.
  WorkFolder(const fs::path& asked, std::string& why) {
    std::error_code ec;
    if (asked.empty()) {
      // mkdtemp writes the name it chose over the X's in place, so the pattern has to be a
      // writable string and holds the real folder afterwards.
      std::string pattern = (fs::temp_directory_path(ec) / "haystack-whole-game-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        why = "cannot make a temporary folder for the save";
        return;
      }
      path_ = pattern;
      // Set once the folder has been made, so the destructor removes what was created here and
      // never a folder given with --work.
      temporary_ = true;
      return;
    }
    fs::create_directories(asked, ec);
    // This test decides, not the result of create_directories, so a folder that was already there
    // is accepted and a plain file of that name is refused.
    if (!fs::is_directory(asked, ec)) {
      why = "--work " + asked.string() + " is not a folder that can be made";
      return;
    }
    // The name must stay the same as in WholeGame::Save(), or an old save would be played on.
    if (fs::exists(asked / "game.db", ec)) {
      why = "--work " + asked.string() + " already holds a save (game.db); the game is played from a fresh one";
      return;
    }
    path_ = asked;
  }
  ~WorkFolder() {
    // The error is taken and ignored, as an exception leaving a destructor would end the program.
    std::error_code ec;
    if (temporary_) fs::remove_all(path_, ec);
  }
  // A copy would remove the same temporary folder a second time, and while the other object still
  // uses it.
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  [[nodiscard]] const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool temporary_ = false;
};

// A failed run's problems, the last `count` lines (the runner goes on to the end after a failed step).
std::string LastLines(const std::string& text, std::size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string last;
  // Sizes are unsigned, so a short text is caught before the subtraction could wrap around: with a
  // count of 20, 25 lines start at index 5 and 3 lines at 0.
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) last += lines[i] + "\n";
  return last;
}

// The table goes to `out` and the reason to `err`. After a failed level the table includes that
// level; after a failed trip it ends with the level before.
int Fail(const std::string& why, const PlayedRun& run, const std::vector<WholeGameRow>& rows, std::ostream& out,
         std::ostream& err) {
  if (!rows.empty()) out << "\n" << WholeGameTable(rows);
  err << "haystack whole-game: " << why << "\n" << LastLines(run.err, 20);
  return CommandLine::kFailed;
}

}  // namespace

int PlayWholeGame(std::span<const std::string> args, const TypeSetup& setup, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<WholeGameArgs> parsed = ParseWholeGameArgs(args, why);
  if (!parsed) {
    err << "haystack whole-game: " << why << "\nusage: haystack whole-game " << kWholeGameUsage << "\n";
    return CommandLine::kUsage;
  }
  auto loaded = WholeGameLevels::Load(parsed->content);
  if (const std::string* problem = std::get_if<std::string>(&loaded)) {
    err << "haystack whole-game: " << *problem << "\n";
    return CommandLine::kFailed;
  }
  const auto& levels = std::get<std::vector<WholeGameLevel>>(loaded);
  // Lives until the function returns, so a temporary folder outlasts all the runs and is removed
  // on the early returns as well.
  const WorkFolder work(parsed->work, why);
  if (work.Path().empty()) {
    err << "haystack whole-game: " << why << "\n";
    return CommandLine::kFailed;
  }
  const WholeGame game(parsed->content, work.Path(), setup);
  std::vector<WholeGameRow> rows;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    double trip = 0.0;
    if (i > 0) {
      // The trip starts from the save the previous level left. If it fails the level cannot be
      // reached, so the command ends here; the first level has no trip and keeps 0.
      const PlayedRun road = game.TakeMap(levels[i - 1], levels[i]);
      if (std::string failed = WholeGame::TripFailure(levels[i], road); !failed.empty())
        return Fail(failed, road, rows, out, err);
      trip = road.report.seconds;
    }
    const PlayedRun played = game.PlayLevel(levels[i]);
    // Added before the run is judged, so that the table printed by Fail shows this level too.
    rows.push_back(SummariseLevel(levels[i], played, trip));
    if (std::string failed = WholeGame::Failure(levels[i], played); !failed.empty())
      return Fail(failed, played, rows, out, err);
    if (std::string warning = WholeGame::Warning(levels[i], played); !warning.empty())
      err << "haystack whole-game: note: " << warning << "\n" << LastLines(played.err, 5);
    const WholeGameRow& row = rows.back();
    // A negative amount is printed as "no" money. std::endl flushes the line, so it shows while
    // the next level is still being played.
    out << levels[i].name << ": played to its end in " << PlayTime(row.played) << ", "
        << (row.money >= 0 ? std::to_string(row.money) : "no") << " money saved at the end, " << row.zones
        << " zones and " << row.upgrades << " upgrades bought" << std::endl;
  }
  out << "\n" << WholeGameTable(rows);
  return CommandLine::kOk;
}

// The mode runs after this function has returned, so the lambda holds its own copy of `setup`; a
// reference to the parameter would dangle.
void AddWholeGameMode(CommandLine& commandLine, TypeSetup setup) {
  commandLine.AddMode({"whole-game", kWholeGameUsage,
                       "play every level in turn from a fresh save with its scripted player and print a table",
                       [setup](std::span<const std::string> a, std::ostream& o, std::ostream& e) {
                         return PlayWholeGame(a, setup, o, e);
                       }});
}

}  // namespace app
