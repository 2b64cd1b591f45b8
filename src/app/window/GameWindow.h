// The operating system's window with an OpenGL 3.3 core context, opened through SDL2.
// Opening fails cleanly (a message, no window) when there is no display or no usable GL.
// Sizes: the window's size is in screen points (pointer events use them), the drawable's in
// pixels (rendering uses them); they differ on high-density screens.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace app {

class GameWindow {
 public:
  struct Failure {
    bool noDisplay = false;  // no video device at all, as on a server or in a container
    std::string message;
  };
  [[nodiscard]] static std::unique_ptr<GameWindow> Open(const std::string& title, glm::ivec2 size, bool hidden,
                                                        Failure& failure);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  [[nodiscard]] glm::ivec2 WindowSize() const;
  [[nodiscard]] glm::ivec2 DrawableSize() const;
  // Drawable pixels per window point.
  [[nodiscard]] glm::vec2 PixelScale() const;
  // Drawable pixels per inch of the display the window is on; 0 when the system does not say.
  [[nodiscard]] float PixelsPerInch() const;
  [[nodiscard]] bool HasVsync() const { return vsync_; }
  [[nodiscard]] std::string RendererName() const;
  void Present();

 private:
  GameWindow() = default;
  SDL_Window* window_ = nullptr;  // owned; released with SDL_DestroyWindow
  void* context_ = nullptr;       // owned SDL_GLContext
  bool vsync_ = false;
};

}  // namespace app
