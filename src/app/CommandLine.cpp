/*
 * Picks a mode by the first argument and hands the remaining ones to its handler. An empty or
 * unknown mode prints the usage to err, while a help request prints it to out and succeeds.
 */
#include "app/CommandLine.h"

#include <exception>

namespace app {

void CommandLine::AddMode(Mode mode) {
  for (Mode& m : modes_) {
    if (m.name == mode.name) {
      // Replacing in place keeps names unique and the usage order unchanged.
      m = std::move(mode);
      return;
    }
  }
  modes_.push_back(std::move(mode));
}

// The pointer is into modes_, so a later AddMode can invalidate it.
const Mode* CommandLine::Find(std::string_view name) const {
  for (const Mode& m : modes_) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

std::string CommandLine::Usage() const {
  std::string out = "usage:\n";
  for (const Mode& m : modes_) out += "  haystack " + m.name + " " + m.usage + "\n      " + m.summary + "\n";
  return out;
}

int CommandLine::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) const {
  if (args.empty()) {
    err << "haystack: expected a mode\n" << Usage();
    return kUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << Usage();
    return kOk;
  }
  const Mode* mode = Find(args[0]);
  if (mode == nullptr) {
    err << "haystack: unknown mode \"" << args[0] << "\"\n" << Usage();
    return kUsage;
  }
  try {
    return mode->run(args.subspan(1), out, err);
  } catch (const std::exception& e) {
    err << "haystack " << mode->name << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace app
