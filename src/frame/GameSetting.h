// GameSetting: the settings panel's two toggles. Each flips the game data's flag, saves it
// ("Sound", "Vibration"; flushed with the next save) and swaps the button's sprite; the sound
// toggle tells the sound manager, the vibration toggle switches the haptics off or on as a
// whole. When the scene starts the buttons take the saved look.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/Button.h"

namespace game {

class GameSetting : public engine::Component {
  HAYSTACK_COMPONENT(GameSetting)

 public:
  engine::Handle<engine::Button> SoundButton;
  engine::Handle<engine::Button> VibrationButton;
  std::string SoundOnSprite;
  std::string SoundOffSprite;
  std::string VibrationOnSprite;
  std::string VibrationOffSprite;

  template <class B>
  static void Reflect(B& b) {
    b.Field("SoundButton", &GameSetting::SoundButton);
    b.Field("VibrationButton", &GameSetting::VibrationButton);
    b.Field("SoundOnSprite", &GameSetting::SoundOnSprite);
    b.Field("SoundOffSprite", &GameSetting::SoundOffSprite);
    b.Field("VibrationOnSprite", &GameSetting::VibrationOnSprite);
    b.Field("VibrationOffSprite", &GameSetting::VibrationOffSprite);
    b.Operation("SoundBtnToggle", &GameSetting::SoundBtnToggle);
    b.Operation("VibrationBtnToggle", &GameSetting::VibrationBtnToggle);
    b.Operation("OpenPrivacySetting", &GameSetting::OpenPrivacySetting);
  }

  void OnStart() override { GetPreference(); }

  void GetPreference();
  void SoundBtnToggle();
  void VibrationBtnToggle();
  void OpenPrivacySetting() {}

 private:
  static void ShowSprite(const engine::Handle<engine::Button>& button, const std::string& sprite);
  void SetHaptics(bool on);
};

}  // namespace game
