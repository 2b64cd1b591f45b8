// What `haystack play` was asked to do, and the parser for its arguments:
//   play [--content DIR] [--save FILE] [--scene N] [--screenshot FILE --frames N]
//        [--size WxH] [--script FILE.jsonl] [--until EXPR]
// With --screenshot the window renders N frames at a fixed 1/60 s each (so the picture does
// not depend on the machine's speed), writes the last one as a PNG and exits. A --script
// (the headless runner's input script) plays the farmer instead of the devices, on that fixed
// clock; its "end" takes the picture at once, so a shot shows the moment the script reached.
// --until (the headless runner's condition) takes it after the first frame in which it holds.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace app {

struct WindowOptions {
  std::filesystem::path content;  // empty: the shipped content
  std::filesystem::path save;     // empty: no saved state kept
  int scene = -1;                 // -1: the content's first scene
  std::filesystem::path screenshot;
  std::filesystem::path script;  // empty: the devices steer
  std::string until;              // empty: the frame count alone ends the run
  int frames = 0;  // frames to render before the screenshot (or before closing, if > 0)
  int width = 540;
  int height = 960;

  static constexpr int kDefaultScreenshotFrames = 30;
  static constexpr const char* kUsage =
      "[--content DIR] [--save FILE] [--scene N] [--screenshot FILE [--frames N]] [--size WxH] "
      "[--script FILE.jsonl] [--until EXPR]";

  // Nothing, after one line on `err` naming the bad argument, when the arguments are wrong.
  [[nodiscard]] static std::optional<WindowOptions> Parse(std::span<const std::string> args, std::ostream& err);
};

}  // namespace app
