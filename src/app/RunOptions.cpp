/*
 * Turns the argument list into checked options in two stages. The loop reads flags with their
 * values and checks each value by itself; the tests after it look at the options together, because
 * flags may come in any order. The first problem found is returned as the message, and no options
 * come back with it. The script is judged here only by its file type and size; its lines are not
 * read.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/InputScript.h"
#include "app/UntilCondition.h"
#include "engine/system/LocalClock.h"

namespace app {

namespace {

// The whole text must be one finite number: "5s" stops at the "s" and is refused, and "inf" and
// "nan", which from_chars accepts, fail the isfinite test. After a false return, out may already
// have been overwritten.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Why the script file cannot be played, or "" (a file that is not there is the run's to report).
std::string ScriptFileProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::exists(status)) return "";
  const std::string name = "--script " + file.string();
  if (fs::is_directory(status)) return name + " is a folder; expected a script file (.jsonl)";
  // A pipe is fine (a script made on the fly); the reader caps its length.
  if (fs::is_fifo(status)) return "";
  if (!fs::is_regular_file(status)) return name + " is not a regular file; expected a script file (.jsonl)";
  // If the size cannot be read, the file passes here.
  const auto size = fs::file_size(file, ec);
  if (!ec && size > InputScript::kMaxBytes)
    return name + " is " + std::to_string(size) + " bytes; a script may have at most " +
           std::to_string(InputScript::kMaxBytes);
  return "";
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The equivalence test sees through hard links, which no comparison of spellings can, but it
  // needs both files to exist.
  if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
  // Not both there yet: compare the spellings once symlinks and ".." are resolved.
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  // An empty result means the path could not be resolved; without this test, two failures would
  // compare as the same file.
  return !ca.empty() && ca == cb;
}

long long RunOptions::Frames() const {
  // The small subtraction keeps a quotient that rounding left just above a whole number from
  // adding a frame. 0.05 s at 0.02 s per frame is 2.5, so 3 frames.
  return static_cast<long long>(std::ceil(seconds / frameTime - 1e-9));
}

bool ParseFrameTime(const std::string& text, double& out) {
  const std::size_t slash = text.find('/');
  double value = 0.0;
  if (slash == std::string::npos) {
    if (!ParseDouble(text, value)) return false;
  } else {
    double num = 0.0;
    double den = 0.0;
    // Only the first slash splits: in "1/2/3" the divisor text is "2/3", which is no number and
    // fails.
    if (!ParseDouble(text.substr(0, slash), num) || !ParseDouble(text.substr(slash + 1), den) || den == 0.0)
      return false;
    value = num / den;
  }
  // A quotient that overflowed to infinity fails here as well. The caller's value is changed only
  // on success.
  if (!(value >= RunOptions::kMinFrameTime && value <= 1.0)) return false;
  out = value;
  return true;
}

std::variant<RunOptions, std::string> RunOptions::Parse(std::span<const std::string> args) {
  RunOptions o;
  bool haveContent = false;
  bool haveSave = false;
  bool haveScene = false;
  bool haveSeconds = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag.rfind("--", 0) != 0) return "unexpected argument \"" + flag + "\"";
    if (i + 1 >= args.size()) return flag + " needs a value";
    // The next argument is taken as the value whatever it looks like, even with leading dashes. A
    // repeated flag overwrites the earlier value.
    const std::string& value = args[++i];
    if (flag == "--content") {
      o.content = value;
      haveContent = true;
    } else if (flag == "--save") {
      o.save = value;
      haveSave = true;
    } else if (flag == "--scene") {
      if (value.empty()) return "--scene needs a build index or a scene name";
      o.scene = value;
      haveScene = true;
    } else if (flag == "--seconds") {
      if (!ParseDouble(value, o.seconds) || o.seconds <= 0.0 || o.seconds > 24.0 * 3600.0)
        return "--seconds expects a positive number of seconds (at most a day), got \"" + value + "\"";
      haveSeconds = true;
    } else if (flag == "--until") {
      std::string why;
      // Parsed only to report a bad condition early; the text is what is kept.
      if (!UntilCondition::Parse(value, why)) return why;
      o.until = value;
    } else if (flag == "--frame-time") {
      if (!ParseFrameTime(value, o.frameTime))
        return "--frame-time expects seconds per frame such as 1/60 or 0.02 (from 1/10000 to 1), got \"" +
               value + "\"";
    } else if (flag == "--script") {
      o.script = value;
    } else if (flag == "--dump") {
      o.dump = value;
    } else if (flag == "--seed") {
      const char* end = value.data() + value.size();
      // The seed is unsigned, so a minus sign is refused, as is a number beyond 64 bits.
      const auto [ptr, ec] = std::from_chars(value.data(), end, o.seed);
      if (ec != std::errc() || ptr != end) return "--seed expects a whole number, got \"" + value + "\"";
    } else if (flag == "--now") {
      const auto moment = engine::LocalClock::Parse(value);
      if (!moment) return "--now expects a moment such as 2025-06-01T09:00:00Z, got \"" + value + "\"";
      o.now = *moment;
    } else {
      return "unknown option " + flag;
    }
  }
  if (!haveContent) return "--content is required";
  if (!haveSave) return "--save is required";
  if (!haveScene) return "--scene is required";
  if (!haveSeconds) return "--seconds is required";
  // A full day at 1/60 is 5,184,000 frames and passes; at 0.001 it is 86,400,000 and is refused.
  if (const long long frames = o.Frames(); frames > kMaxFrames)
  {
    std::ostringstream why;
    why << "--seconds " << o.seconds << " at --frame-time " << o.frameTime << " is " << frames
        << " frames; a run may have at most " << kMaxFrames;
    return why.str();
  }
  if (!o.script.empty()) {
    if (std::string why = ScriptFileProblem(o.script); !why.empty()) return why;
  }
  if (!o.dump.empty() && SameFile(o.dump, o.save))
    return "--dump " + o.dump.string() + " is the --save file; writing the dump there would destroy the save";
  if (!o.dump.empty() && !o.script.empty() && SameFile(o.dump, o.script))
    return "--dump " + o.dump.string() + " is the --script file; writing the dump there would destroy the script";
  return o;
}

}  // namespace app
