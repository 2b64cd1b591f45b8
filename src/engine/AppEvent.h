// The application's own events, as the platform reports them: the player quits, the app goes
// to the background (a phone's home button, a desktop window losing focus or minimised) or
// comes back. Components hear them through Component::OnAppEvent; the engine then makes sure
// what they wrote reaches the disk (Engine::SendAppEvent).
#pragma once

#include <string_view>

namespace engine {

enum class AppEvent { Quit, Background, Foreground };

[[nodiscard]] constexpr std::string_view AppEventName(AppEvent e) {
  switch (e) {
    case AppEvent::Quit: return "quit";
    case AppEvent::Background: return "background";
    case AppEvent::Foreground: return "foreground";
  }
  return "quit";
}

}  // namespace engine
