/*
 * Runs a play session from opening the window to closing the save. Each turn of the loop handles
 * events, samples the devices into the stick and the engine's services, runs one engine frame that
 * calls back into DrawFrame, then checks the end conditions and presents. The draw list links
 * drawing and input: DrawFrame refills it, and the next press is tested against the buttons it
 * holds. Setup order matters, since the save notices, font and sprites all depend on the hooks
 * having loaded the content first.
 */
#include "app/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignals.h"
#include "app/UntilCondition.h"
#include "app/window/GameWindow.h"
#include "app/window/OverlayBatch.h"
#include "app/window/OverlayRenderer.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/Screenshot.h"
#include "app/window/ViewTransform.h"
#include "engine/present/AudioService.h"
#include "engine/present/DeviceService.h"
#include "engine/present/InterfaceGraphic.h"
#include "engine/present/InterfaceService.h"

namespace app {

namespace {
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall, do not fast-forward the game
constexpr double kNoticeSeconds = 8.0;  // how long a save notice stays on screen
}  // namespace

WindowApp::WindowApp(WindowOptions options, WindowHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

WindowApp::~WindowApp() {
  // GL objects go while the context still exists.
  scene_.reset();
  overlay_.reset();
  if (pad_ != nullptr) SDL_GameControllerClose(pad_);
  // The sound device closes before the window takes SDL down with it.
  engine_.GetService<engine::AudioService>().SetBackend(nullptr);
  window_.reset();
}

int WindowApp::Open(std::ostream& err) {
  GameWindow::Failure failure;
  window_ = GameWindow::Open("Haystack", {options_.width, options_.height}, false, failure);
  if (!window_) {
    if (failure.noDisplay) {
      err << "haystack: no display to open a window on (" << failure.message
          << "); to run without one use the headless runner: haystack run --content DIR ...\n";
      return kNoDisplayExit;
    }
    err << "haystack: " << failure.message << "\n";
    return 1;
  }
  return 0;
}

// The font is loaded first because the overlay renderer and the batch both take a plain pointer to
// it; it may stay null. The overlay is tried only when the scene renderer was created, so `error`
// describes the step that failed.
int WindowApp::StartDrawing(std::ostream& err) {
  if (hooks_.font) font_ = hooks_.font(err);
  std::string error;
  scene_ = SceneRenderer::Create(error);
  if (scene_) overlay_ = OverlayRenderer::Create(font_.get(), error);
  if (!scene_ || !overlay_) {
    err << "haystack: the renderer could not start on " << window_->RendererName() << ": " << error << "\n";
    return 1;
  }
  batch_ = std::make_unique<OverlayBatch>(font_.get());
  return 0;
}

int WindowApp::Run(std::ostream& out, std::ostream& err) {
  // Kept for ShowSaveNotices and SpriteFor, which have no stream parameter and stay silent while
  // this is null.
  err_ = &err;
  // A scripted farmer is read before the window opens: a script that cannot be read ends the
  // run with its problems, like the headless runner's.
  InputScript script;
  if (!options_.script.empty()) {
    std::vector<std::string> problems;
    script = InputScript::LoadForRun(options_.script, options_.save, problems);
    for (const std::string& p : problems) err << p << "\n";
    if (!problems.empty()) return 1;
  }
  std::optional<UntilCondition> until;
  if (!options_.until.empty()) {
    std::string why;
    until = UntilCondition::Parse(options_.until, why);
    if (!until) {
      err << "play: " << why << "\n";
      return 2;
    }
  }
  // Before SDL and the save start their threads, so a stop signal reaches this loop.
  StopSignals signals;
  if (const int failed = Open(err); failed != 0) return failed;
  // Screenshots are pictures only: they stay silent and never wait for a sound device.
  if (!ScreenshotMode()) engine_.GetService<engine::AudioService>().SetBackend(SdlAudioBackend::Open(err));
  // A missing setUp hook counts as ready. The notices are shown before the result is tested, so a
  // setup that fails still reports what the store had to say.
  const bool ready = !hooks_.setUp || hooks_.setUp(engine_, options_, err);
  ShowSaveNotices();
  if (!ready) return 1;
  // The font comes from the content, so drawing starts once the content is loaded.
  if (const int failed = StartDrawing(err); failed != 0) return failed;
  if (hooks_.sprites) {
    sprites_ = hooks_.sprites(err);
    overlay_->SetSprites(sprites_);
  }

  // Its log lines go to `out`; otherwise the window reports only problems.
  std::optional<ScriptPlayer> scripted;
  if (!options_.script.empty()) scripted.emplace(script, out, err);

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frame = 0;
  int stoppedBy = 0;
  while (running_) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    // Checked after the events and before the frame, so a signal or a closed window stops the run
    // without another step of play. The number is kept for the exit code.
    if ((stoppedBy = signals.Caught()) != 0) running_ = false;
    if (!running_) break;
    SampleDevices();
    if (hooks_.steer) hooks_.steer(engine_, stick_.Deflection());
    // Script time is counted in frames, not read from the clock: frame 120 is always 2.0 s into
    // the script. This follows SampleDevices and the steer hook, so the script's stick is applied
    // after the real devices.
    if (scripted) ScriptPlayer::ApplyStick(engine_, scripted->BeforeFrame(engine_, frame * kFixedFrame));
    const bool scriptEnded = scripted && scripted->Ended();

    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    // A two second stall advances the game by only 0.25 s. In screenshot mode the measured time is
    // ignored altogether and reaches only the statistics line.
    const double dt = ScreenshotMode() ? kFixedFrame : std::min(measured, kLongestFrame);
    // A moving average that takes 5% of each difference: from 16.7 ms, one frame of 36.7 ms moves
    // it to 17.7 ms, so the figure stays readable.
    smoothedFrameMs_ += (measured * 1000.0 - smoothedFrameMs_) * 0.05;
    if (scriptEnded) {
      DrawFrame();  // the moment the script reached, without one more frame of play
    } else {
      engine_.RunFrame(dt, [this] { DrawFrame(); });
      ++frame;
    }
    // A level the game opens (the saved last level) may be broken content: say what is wrong
    // and stop instead of showing the loading screen for ever.
    if (const std::string& why = engine_.scenes().LastError(); !why.empty()) {
      err << why << "\n";
      return 1;
    }
    ShowSaveNotices();

    bool reached = false;
    // Tested after the frame has run and been drawn, so the picture shows the state that met the
    // condition. A condition that cannot be evaluated fills `why` and ends the run with 1, after
    // the save is closed.
    if (until) {
      std::string why;
      reached = until->Evaluate(engine_, why);
      if (!why.empty()) {
        err << "play: " << why << "\n";
        (void)CloseSave(err);
        return 1;
      }
    }
    // A frame limit of 0 or less means no limit. The script and the condition can end the run
    // before the limit is reached, and whichever comes first wins.
    const bool last_frame = (options_.frames > 0 && frame >= options_.frames) || scriptEnded || reached;
    // The capture has to come before Present: after a buffer swap the back buffer's contents are
    // undefined.
    if (last_frame && ScreenshotMode()) {
      const glm::ivec2 size = window_->DrawableSize();
      std::string error;
      if (!Screenshot::WritePng(options_.screenshot, size, Screenshot::CaptureBackBuffer(size), error)) {
        err << "haystack: " << error << "\n";
        (void)CloseSave(err);
        return 1;
      }
    }
    window_->Present();
    if (last_frame) break;
    if (!ScreenshotMode()) {
      // Hold the target rate even where the display syncs faster or not at all.
      const int rate = std::max(engine_.time().targetFrameRate, 1);
      // Measured from `now`, which was taken before the engine frame, so the work already done
      // counts. At 60 frames a second with 6.7 ms spent, about 10 ms are left; the cast drops the
      // fraction, and waits of 1 ms or less are skipped.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      const double wait = 1.0 / rate - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  if (scripted) scripted->Finish();
  // A picture is not a play session: only a played window tells the game it quits.
  if (!ScreenshotMode()) engine_.SendAppEvent(engine::AppEvent::Quit);
  const bool saved = CloseSave(err);
  // The signal decides the exit code even when the save failed; CloseSave has already printed that
  // failure.
  if (stoppedBy != 0) return StopSignals::ExitCode(stoppedBy);
  return saved && !(scripted && scripted->Failed()) ? 0 : 1;
}

bool WindowApp::CloseSave(std::ostream& err) {
  const std::string error = engine_.store().Close();
  if (error.empty()) return true;
  err << "haystack: the last changes were not saved: " << error << "\n";
  return false;
}

void WindowApp::ShowSaveNotices() {
  // With several notices each is printed, while the bar keeps the last one and its eight seconds
  // start again. Printing comes before the move, which leaves the string unspecified.
  for (std::string& notice : engine_.store().TakeNotices()) {
    if (err_ != nullptr) *err_ << "haystack: " << notice << "\n";
    notice_ = std::move(notice);
    noticeUntil_ = engine_.time().realtimeSinceStartup + kNoticeSeconds;
  }
}

void WindowApp::SetAway(bool away) {
  // A window loses focus and is minimised in one go: the game hears each change once.
  if (away == away_) return;
  away_ = away;
  engine_.SendAppEvent(away ? engine::AppEvent::Background : engine::AppEvent::Foreground);
}

void WindowApp::HandleEvent(const SDL_Event& event) {
  // Mouse events come in window units while everything here works in drawable pixels: at a scale
  // of 2, a click at (100, 50) becomes (200, 100).
  const glm::vec2 scale = window_->PixelScale();
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running_ = false;
      break;
    // Paused, hidden or sent to the background, the game may be ended without another word:
    // the game hears it (the moment it left is saved) and what changed goes to the disk now.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetAway(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetAway(false);
      break;
    case SDL_APP_LOWMEMORY:
      // Memory is short, but the game is still in front, so the store is flushed without telling
      // the game it went away.
      engine_.store().Flush();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        SetAway(true);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        SetAway(false);
      }
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats; without this F3 would flicker the statistics and Space would
      // fire the camera tool again and again.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.sym == SDLK_ESCAPE) running_ = false;
      if (event.key.keysym.sym == SDLK_F3) showStats_ = !showStats_;
      if (event.key.keysym.sym == SDLK_SPACE && hooks_.cameraTool) hooks_.cameraTool(engine_);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events too; take them there.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        PressAt(glm::vec2(event.button.x, event.button.y) * scale);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        pointer_ = glm::vec2(event.motion.x, event.motion.y) * scale;
        stick_.PointerMove(pointer_);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        ReleaseAt(glm::vec2(event.button.x, event.button.y) * scale);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so they are multiplied by the
      // drawable size instead of the mouse scale: 0.5 across 800 pixels is 400.
      const glm::vec2 p = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_->DrawableSize());
      const long long id = static_cast<long long>(event.tfinger.fingerId);
      // The first finger owns the pointer until it lifts. A second one matches neither branch, and
      // still does nothing after the first has gone, because only a new finger-down event can take
      // over.
      if (event.type == SDL_FINGERDOWN && !fingerId_) {
        fingerId_ = id;
        PressAt(p);
      } else if (fingerId_ && *fingerId_ == id) {  // only the first finger steers
        if (event.type == SDL_FINGERMOTION) {
          pointer_ = p;
          stick_.PointerMove(p);
        }
        if (event.type == SDL_FINGERUP) {
          ReleaseAt(p);
          fingerId_.reset();
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Only one pad is used at a time. In this event `which` is a device index, but in the
      // removal event it is an instance id, so the id is stored here for the comparison there.
      if (pad_ == nullptr) {
        pad_ = SDL_GameControllerOpen(event.cdevice.which);
        if (pad_ != nullptr) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ != nullptr && event.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A && hooks_.cameraTool) hooks_.cameraTool(engine_);
      break;
    default:
      break;
  }
}

// In a window 600 pixels high, y 100 from the top becomes 500 from the bottom. Interface service
// calls need this conversion; the draw list's buttons and the stick take window pixels directly.
glm::vec2 WindowApp::InterfacePoint(glm::vec2 pixels) const {
  // The interface counts from the bottom-left corner, the window from the top-left.
  return {pixels.x, static_cast<float>(window_->DrawableSize().y) - pixels.y};
}

// Offers the press to the draw list's buttons, then to the interface graphics, then to the stick,
// and stops at the first taker. What it records here tells ReleaseAt who gets the release. Where
// buttons overlap, the one earlier in the list wins.
void WindowApp::PressAt(glm::vec2 pixels) {
  pointer_ = pixels;
  pointerDown_ = true;
  // A press on the interface belongs to it; anywhere else it starts the floating stick.
  for (std::size_t i = 0; i < list_.buttons.size(); ++i) {
    if (list_.buttons[i].rect.Contains(pixels)) {
      pressedButton_ = i;
      return;
    }
  }
  auto& ui = engine_.GetService<engine::InterfaceService>();
  if (engine::InterfaceGraphic* graphic = ui.GraphicAt(InterfacePoint(pixels))) {
    // A handle and not a raw pointer, because the graphic may be destroyed before the release; the
    // handle then yields null. The flag beside it remembers that the interface took the press.
    pressedGraphic_ = engine::Handle<engine::Component>(graphic);
    pressedTookInterface_ = true;
    return;
  }
  stick_.PointerDown(pixels);
}

void WindowApp::ReleaseAt(glm::vec2 pixels) {
  pointer_ = pixels;
  pointerDown_ = false;
  if (pressedButton_) {
    const std::size_t i = *pressedButton_;
    pressedButton_.reset();
    // Frames drawn since the press have refilled the list and it may be shorter now, so the index
    // is checked before use. A release outside the button's rectangle cancels the click.
    if (i < list_.buttons.size() && list_.buttons[i].rect.Contains(pixels) && list_.buttons[i].onClick) {
      list_.buttons[i].onClick();
    }
    return;
  }
  // The flag matters when the graphic has gone: the release still ends here, with no click,
  // instead of reaching a stick this press did not start.
  if (pressedGraphic_.Get() != nullptr || pressedTookInterface_) {
    // A tap clicks when it ends on what it started on; dragging off cancels, as on phones.
    auto& ui = engine_.GetService<engine::InterfaceService>();
    // Copied and cleared before PressAt, so the press is already over by the time the click's
    // handlers run.
    const engine::Handle<engine::Component> pressed = pressedGraphic_;
    pressedGraphic_ = {};
    pressedTookInterface_ = false;
    if (pressed.Get() != nullptr && ui.GraphicAt(InterfacePoint(pixels)) == pressed.Get()) {
      ui.PressAt(InterfacePoint(pixels));
    }
    return;
  }
  stick_.PointerUp();
}

// Runs once a frame before the engine does, so the frame sees this moment's input. The stick gets
// its keys, pad and radius first, and only then is its deflection read for the joystick service.
void WindowApp::SampleDevices() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  KeyState k;
  // Scancodes name physical keys, so WASD keeps its place on the keyboard whatever the layout.
  k.up = keys[SDL_SCANCODE_W] != 0 || keys[SDL_SCANCODE_UP] != 0;
  k.down = keys[SDL_SCANCODE_S] != 0 || keys[SDL_SCANCODE_DOWN] != 0;
  k.left = keys[SDL_SCANCODE_A] != 0 || keys[SDL_SCANCODE_LEFT] != 0;
  k.right = keys[SDL_SCANCODE_D] != 0 || keys[SDL_SCANCODE_RIGHT] != 0;
  stick_.SetKeys(k);
  // Starts at zero and is passed on even without a pad, so one unplugged while tilted stops
  // steering on the next frame.
  glm::vec2 axes(0.0f);
  if (pad_ != nullptr) {
    axes.x = static_cast<float>(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
    axes.y = static_cast<float>(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;
  }
  stick_.SetPad(axes);
  const glm::ivec2 size = window_->DrawableSize();
  // The ring follows the shorter side: at 1280 by 720 its radius is 0.11 * 720, about 79 pixels.
  stick_.SetRadius(0.11f * static_cast<float>(std::min(size.x, size.y)));

  auto& ui = engine_.GetService<engine::InterfaceService>();
  // A window can report a size of 0; the interface is given at least 1 pixel each way.
  ui.SetScreenSize(glm::vec2(std::max(size.x, 1), std::max(size.y, 1)));
  ui.SetPixelsPerInch(window_->PixelsPerInch());
  ui.SetPointer(InterfacePoint(pointer_), pointerDown_);
  const glm::vec2 d = stick_.Deflection();
  engine_.GetService<engine::JoystickService>().SetDeflection(d.x, d.y);
}

// The list is refilled before the size is checked, so its buttons stay current even when nothing
// can be drawn. Run calls this through the engine's frame, or directly once the script has ended.
void WindowApp::DrawFrame() {
  list_.Clear();
  if (hooks_.collect) hooks_.collect(engine_, list_);
  const glm::ivec2 viewport = window_->DrawableSize();
  if (viewport.x <= 0 || viewport.y <= 0) return;  // minimised
  const ViewTransform view(list_.camera, viewport);
  scene_->Draw(list_, view, viewport);
  ComposeOverlay(viewport);
  overlay_->Draw(*batch_, viewport);
}

// Queues the flat shapes back to front: world lines, sprites, images and labels, then the
// interface, the stick, the notice and the statistics. World items are projected to pixels first,
// and those whose point gives no screen position are skipped.
void WindowApp::ComposeOverlay(glm::ivec2 viewport) {
  OverlayBatch& b = *batch_;
  b.Clear();
  const ViewTransform view(list_.camera, viewport);
  // One scale serves the whole frame. An orthographic size of 5 on 600 pixels gives 10 / 600
  // metres a pixel, so 60 pixels a metre; in perspective it is the scale at 10 m, and sizes do not
  // shrink with distance.
  const float pixelsPerMetre = 1.0f / view.MetresPerPixel();
  const std::size_t firstOfWorld = b.Vertices().size();
  for (const WorldLine& line : list_.lines) {
    const auto from = view.WorldToScreen(line.from);
    const auto to = view.WorldToScreen(line.to);
    // A line needs both ends on the depth range, or it is left out whole. The width is at least
    // one pixel so that thin lines do not vanish when zoomed out.
    if (from && to) b.AddLine(*from, *to, std::max(line.widthMetres * pixelsPerMetre, 1.0f), line.colour);
  }
  for (const WorldSprite& sprite : list_.sprites) {
    const auto at = view.WorldToScreen(sprite.centre);
    if (at) b.AddDisc(*at, std::max(0.5f * sprite.diameterMetres * pixelsPerMetre, 1.0f), sprite.colour, 12);
  }
  for (const WorldImage& image : list_.worldImages) {
    const auto at = view.WorldToScreen(image.centre);
    if (!at) continue;
    // The cap applies to the full size, so a half is at most 2048 pixels. It does not remove NaN,
    // which the next test drops.
    const glm::vec2 half = 0.5f * glm::min(image.sizeMetres * pixelsPerMetre, glm::vec2(4096.0f));
    if (!std::isfinite(half.x) || !std::isfinite(half.y)) continue;
    AddImage({{*at - half, *at + half}, image.sprite, image.colour, image.fill, image.direction});
  }
  for (const WorldLabel& label : list_.labels) {
    auto at = view.WorldToScreen(label.anchor);
    if (!at) continue;
    // A size in metres follows the zoom within 6 to 400 pixels: 0.5 m at 60 pixels a metre is 30.
    // Without one, the pixel size is used as given.
    const float size =
        label.sizeMetres > 0.0f ? std::clamp(label.sizeMetres * pixelsPerMetre, 6.0f, 400.0f) : label.sizePixels;
    if (label.keepOnScreen && font_ != nullptr) {
      *at = KeptOnScreen(*at, 0.5f * font_->Measure(label.text, size), glm::vec2(viewport), list_.worldClipTop);
    }
    // A soft shadow keeps labels readable over any ground.
    b.AddTextCentred(label.text, *at + glm::vec2(1.5f), size, {0.0f, 0.0f, 0.0f, 0.45f * label.colour.a});
    b.AddTextCentred(label.text, *at, size, label.colour);
  }
  // Has to run before the interface is queued: from `firstOfWorld` on, the batch holds only world
  // shapes at this point, so the clip leaves the interface alone.
  if (list_.worldClipTop > 0.0f) b.ClipAbove(firstOfWorld, list_.worldClipTop);
  ForEachInterfaceElement(
      list_, [this](const ScreenImage& image) { AddImage(image); },
      [&b](const ScreenText& text) {
        if (text.centred) {
          b.AddTextCentred(text.text, text.position, text.sizePixels, text.colour);
        } else {
          b.AddText(text.text, text.position, text.sizePixels, text.colour);
        }
      });
  // Only a held pointer shows the ring; steering by pad or keys draws nothing here.
  if (stick_.PointerHeld()) {
    const float r = stick_.Radius();
    b.AddDisc(stick_.Origin(), r, {0.0f, 0.0f, 0.0f, 0.18f}, 40);
    b.AddRing(stick_.Origin(), r, std::max(3.0f, r * 0.06f), {1.0f, 1.0f, 1.0f, 0.85f}, 48);
    b.AddDisc(stick_.Knob(), r * 0.42f, {1.0f, 1.0f, 1.0f, 0.92f}, 32);
  }
  if (!notice_.empty() && engine_.time().realtimeSinceStartup < noticeUntil_) {
    const float top = static_cast<float>(viewport.y) - 34.0f;
    b.AddRect({0.0f, top}, {static_cast<float>(viewport.x), static_cast<float>(viewport.y)}, {0.45f, 0.05f, 0.05f, 0.8f});
    b.AddText(notice_, {8.0f, top + 6.0f}, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  }
  if (showStats_) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  %zu shapes", smoothedFrameMs_, scene_->LastDrawCalls(),
                  list_.meshes.size());
    b.AddRect({0.0f, 0.0f}, {static_cast<float>(viewport.x), 30.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
    b.AddText(line, {8.0f, 4.0f}, 22.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  }
}

// The order of the tests sets the priority: a radial fill, then a round shape, then a sprite, then
// a plain rectangle. The first two do not look the sprite up, so a missing name goes unreported
// there. Circles fit the shorter side: 100 by 60 gives a radius of 30.
void WindowApp::AddImage(const ScreenImage& image) {
  OverlayBatch& b = *batch_;
  const glm::vec2 c = 0.5f * (image.rect.min + image.rect.max);
  const glm::vec2 half = 0.5f * (image.rect.max - image.rect.min);
  if (image.direction == FillDirection::Radial) {
    b.AddPie(c, std::min(half.x, half.y), image.fill, image.colour);
  } else if (image.round) {
    b.AddDisc(c, std::min(half.x, half.y), image.colour);
  } else if (const SpriteRegion* sprite = SpriteFor(image.sprite)) {
    b.AddSprite(image.rect.min, image.rect.max, {sprite->uvMin, sprite->uvMax}, image.colour, image.fill,
                image.direction == FillDirection::Vertical);
  } else if (image.direction == FillDirection::Vertical) {
    b.AddRisingRect(image.rect.min, image.rect.max, image.fill, image.colour);
  } else {
    b.AddFilledRect(image.rect.min, image.rect.max, image.fill, image.colour);
  }
}

// Null means "draw it plain", for an empty name as much as for one not found. Inserting into the
// reported set succeeds only the first time, which keeps a missing sprite from printing a line
// every frame.
const SpriteRegion* WindowApp::SpriteFor(const std::string& name) {
  if (name.empty()) return nullptr;
  if (const SpriteRegion* found = sprites_.Find(name)) return found;
  // A refused file was reported when the sheet was loaded.
  if (!sprites_.WasRefused(name) && reportedSprites_.insert(name).second && err_ != nullptr) {
    *err_ << "haystack: no sprite named \"" << name << "\" in the content's sprites; drawn as a plain rectangle\n";
  }
  return nullptr;
}

}  // namespace app
