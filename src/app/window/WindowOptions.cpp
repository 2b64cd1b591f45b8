/*
 * Turns the arguments of `play` into a WindowOptions, or into nothing after one line on `err`.
 * Parse walks the flags once, each taking the argument after it, and stops at the first problem.
 * Rules that involve several flags wait until the loop is over, so the order of the flags does not
 * matter.
 */
#include "app/window/WindowOptions.h"

#include <charconv>

namespace app {

namespace {
// The whole text must be a number within the limits: "12a", "" and a value too large for an int
// all fail, and `out` then keeps its old value.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}
}  // namespace

std::optional<WindowOptions> WindowOptions::Parse(std::span<const std::string> args, std::ostream& err) {
  WindowOptions o;
  bool framesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Moves `i` on to the value, so the loop's own step then passes over it. The next argument is
    // taken as it is, even if it looks like a flag.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        err << "play: " << flag << " needs a value\n";
        return nullptr;
      }
      return &args[++i];
    };
    if (flag == "--content" || flag == "--save" || flag == "--screenshot" || flag == "--script") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      if (v->empty()) {
        err << "play: " << flag << " needs a non-empty path\n";
        return std::nullopt;
      }
      (flag == "--content" ? o.content : flag == "--save" ? o.save : flag == "--script" ? o.script : o.screenshot) = *v;
    } else if (flag == "--until") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      o.until = *v;
    } else if (flag == "--scene") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      if (!ParseInt(*v, 0, 9999, o.scene)) {
        err << "play: --scene needs a scene number (0 or more), got '" << *v << "'\n";
        return std::nullopt;
      }
    } else if (flag == "--frames") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      if (!ParseInt(*v, 1, 1000000, o.frames)) {
        err << "play: --frames needs a whole number of frames (1 or more), got '" << *v << "'\n";
        return std::nullopt;
      }
      framesGiven = true;
    } else if (flag == "--size") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "640x480x2" fails because
      // "480x2" is not a whole number.
      const auto x = v->find('x');
      if (x == std::string::npos || !ParseInt(v->substr(0, x), 64, 8192, o.width) ||
          !ParseInt(v->substr(x + 1), 64, 8192, o.height)) {
        err << "play: --size needs WIDTHxHEIGHT in pixels (64 to 8192 each), got '" << *v << "'\n";
        return std::nullopt;
      }
    } else {
      err << "play: unknown argument '" << flag << "' (usage: play " << kUsage << ")\n";
      return std::nullopt;
    }
  }
  if ((!o.script.empty() || !o.until.empty()) && o.screenshot.empty()) {
    err << "play: " << (o.script.empty() ? "--until" : "--script")
        << " needs --screenshot (it runs on the screenshot's fixed frame clock)\n";
    return std::nullopt;
  }
  // A frame count given by the user is kept; the default only fills the gap, so that a screenshot
  // run has an end.
  if (!o.screenshot.empty() && !framesGiven) o.frames = kDefaultScreenshotFrames;
  return o;
}

}  // namespace app
