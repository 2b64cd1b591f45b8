// One run of the game in a window: opens it, sets the scene up through the hooks, then runs
// the engine's frame loop at the target frame rate (time scale is the engine's business),
// feeding it input and drawing every frame, until the window closes or the frames asked for
// are done. In screenshot mode every frame is exactly 1/60 s so the picture is repeatable.
//
//   WindowApp app(options, hooks);
//   return app.Run(std::cout, std::cerr);
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/assets/FontAtlas.h"
#include "app/assets/SpriteSheet.h"
#include "app/draw/DrawList.h"
#include "app/window/StickInput.h"
#include "app/window/WindowHooks.h"
#include "app/window/WindowOptions.h"
#include "engine/Engine.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace app {

class GameWindow;
class SceneRenderer;
class OverlayRenderer;
class OverlayBatch;

class WindowApp {
 public:
  static constexpr int kNoDisplayExit = 3;

  WindowApp(WindowOptions options, WindowHooks hooks);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // The process exit code: 0 done, 1 failed, kNoDisplayExit without a display, 128 + the
  // signal when SIGTERM or SIGINT asked it to stop (after closing the save).
  int Run(std::ostream& out, std::ostream& err);

 private:
  // 0, or the exit code after one line on `err`.
  int Open(std::ostream& err);
  // The font and the renderers; 0, or the exit code after one line on `err`.
  int StartDrawing(std::ostream& err);
  void HandleEvent(const SDL_Event& event);
  // Closes the save (the last flush); false after one line on `err` when it failed.
  bool CloseSave(std::ostream& err);
  // The window went away (focus lost, minimised, the app in the background) or came back.
  void SetAway(bool away);
  // The save's notices go to the error stream and, the newest, across the bottom of the window.
  void ShowSaveNotices();
  [[nodiscard]] glm::vec2 InterfacePoint(glm::vec2 pixels) const;
  void PressAt(glm::vec2 pixels);
  void ReleaseAt(glm::vec2 pixels);
  void SampleDevices();
  void DrawFrame();
  void ComposeOverlay(glm::ivec2 viewport);
  void AddImage(const ScreenImage& image);
  // The image's sprite; a name that is not loaded is reported once and then drawn plain.
  [[nodiscard]] const SpriteRegion* SpriteFor(const std::string& name);
  [[nodiscard]] bool ScreenshotMode() const { return !options_.screenshot.empty(); }

  WindowOptions options_;
  WindowHooks hooks_;
  engine::Engine engine_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<FontAtlas> font_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::unique_ptr<OverlayBatch> batch_;
  SpriteSheet sprites_;
  std::set<std::string, std::less<>> reportedSprites_;
  std::ostream* err_ = nullptr;  // the run's error stream, for problems found while drawing
  DrawList list_;
  StickInput stick_;
  SDL_GameController* pad_ = nullptr;  // owned; closed in the destructor
  int padId_ = -1;
  std::optional<long long> fingerId_;
  std::optional<std::size_t> pressedButton_;
  engine::Handle<engine::Component> pressedGraphic_;
  bool pressedTookInterface_ = false;  // even if the graphic went away meanwhile
  glm::vec2 pointer_{0.0f};  // drawable pixels, y down
  bool pointerDown_ = false;
  bool running_ = true;
  bool away_ = false;
  bool showStats_ = false;
  double smoothedFrameMs_ = 16.7;
  std::string notice_;
  double noticeUntil_ = 0.0;
};

}  // namespace app
