/*
 * Opens an SDL2 window with an OpenGL context and answers questions about its size, density and
 * renderer. Open brings up video first, then game controllers, the window and the context, and
 * reports the first step that fails. Once the GameWindow object exists its destructor undoes
 * whatever was reached, on failure as at normal shutdown. The size queries ask SDL on each call,
 * so they follow resizing.
 */
#include "app/window/GameWindow.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "app/window/Gl.h"

namespace app {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, glm::ivec2 size, bool hidden,
                                             Failure& failure) {
  // Must come before SDL starts: otherwise SDL catches SIGINT and SIGTERM itself and turns them
  // into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure.noDisplay = true;
    failure.message = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; unless asked for by name, that is no
  // display at all, not a window nobody sees running at full speed.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (name == "offscreen" || name == "dummy")) {
    failure.noDisplay = true;
    failure.message = "SDL found only its \"" + std::string(name) + "\" video driver";
    // No GameWindow exists yet to do this in its destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pads is fine
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  auto w = std::unique_ptr<GameWindow>(new GameWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (w->window_ == nullptr) {
    // Copy SDL's message before returning, as the return destroys `w`, which shuts SDL down.
    failure.message = std::string("the window could not be created: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    failure.message = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Applies to the current context, which SDL_GL_CreateContext has just made current. Zero means
  // the driver accepted waiting for vertical sync.
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  SDL_SetWindowMinimumSize(w->window_, 160, 284);
  return w;
}

// The context goes before the window it was made for. SDL_Quit ends all of SDL, so nothing else
// may still be using it.
GameWindow::~GameWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

glm::ivec2 GameWindow::WindowSize() const {
  glm::ivec2 s(0);
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 GameWindow::DrawableSize() const {
  glm::ivec2 s(0);
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

// An 800 by 600 window with a 1600 by 1200 drawable gives 2 on both axes. A window without area
// gives 1 instead of a division by zero.
glm::vec2 GameWindow::PixelScale() const {
  const glm::ivec2 w = WindowSize();
  const glm::ivec2 d = DrawableSize();
  if (w.x <= 0 || w.y <= 0) return glm::vec2(1.0f);
  return glm::vec2(d) / glm::vec2(w);
}

float GameWindow::PixelsPerInch() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  float diagonal = 0.0f;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) return 0.0f;
  // SDL counts the display's own dots; a high-density window draws more pixels per dot.
  return diagonal * PixelScale().x;
}

// glGetString returns null when no context is current.
std::string GameWindow::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "unknown";
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace app
