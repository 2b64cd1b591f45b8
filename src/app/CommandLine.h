// The game binary's command line: a list of modes (`haystack validate DIR`, `haystack run
// ...`), each with its usage line and a handler. Front ends add their own mode (the window's
// `play`) with AddMode before Run. A mode returns the process exit code: 0 success, 1 the
// work failed (bad content, a failed run), 2 the command line itself was wrong.
//
//   app::CommandLine cli;
//   cli.AddMode({"validate", "validate CONTENT_DIR", "check a content folder", handler});
//   return cli.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace app {

using ModeHandler =
    std::function<int(std::span<const std::string> args, std::ostream& out, std::ostream& err)>;

struct Mode {
  std::string name;
  std::string usage;    // arguments after the mode name
  std::string summary;  // one line
  ModeHandler run;
};

class CommandLine {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;
  static constexpr int kUsage = 2;

  void AddMode(Mode mode);
  // `args` excludes the program name.
  int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) const;
  [[nodiscard]] std::string Usage() const;
  [[nodiscard]] const Mode* Find(std::string_view name) const;

 private:
  std::vector<Mode> modes_;
};

}  // namespace app
