/*
 * Keeps the sound and vibration switches in step with the flags in DataManager, which the start-up
 * pass and both toggles look up in the registry; without it they do nothing. Start-up only reads
 * the flags, while a toggle changes flag, store and sprite before the sound or haptics.
 */
#include "frame/GameSetting.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "frame/DataManager.h"
#include "frame/SoundManager.h"

namespace game {

void GameSetting::ShowSprite(const engine::Handle<engine::Button>& button, const std::string& sprite) {
  // A missing button or image is skipped, so a toggle still takes effect without its picture.
  if (engine::Button* b = button.Get()) {
    if (engine::Image* image = b->image()) image->sprite = sprite;
  }
}

void GameSetting::SetHaptics(bool on) { engine().GetService<engine::HapticsService>().SetEnabled(on); }

void GameSetting::GetPreference() {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr) return;
  // Content gives the buttons their switched-on look; only the off state needs changing.
  if (data->m_isVibrationOff) {
    ShowSprite(VibrationButton, VibrationOffSprite);
    SetHaptics(false);
  }
  // Only the button's look changes here; the sound manager is not told.
  if (data->m_isSoundOff) ShowSprite(SoundButton, SoundOffSprite);
}

void GameSetting::SoundBtnToggle() {
  DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr) return;
  data->m_isSoundOff = !data->m_isSoundOff;
  // The stored number records the off state: 1 when muted, 0 when audible.
  engine().store().SetInt(saved::kSound, data->m_isSoundOff ? 1 : 0);
  ShowSprite(SoundButton, data->m_isSoundOff ? SoundOffSprite : SoundOnSprite);
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) {
    if (data->m_isSoundOff) {
      sound->SoundOff();
    } else {
      sound->SoundOn();
    }
  }
}

void GameSetting::VibrationBtnToggle() {
  DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr) return;
  data->m_isVibrationOff = !data->m_isVibrationOff;
  engine().store().SetInt(saved::kVibration, data->m_isVibrationOff ? 1 : 0);
  ShowSprite(VibrationButton, data->m_isVibrationOff ? VibrationOffSprite : VibrationOnSprite);
  // The flag means off but SetHaptics takes on, hence the negation.
  SetHaptics(!data->m_isVibrationOff);
}

}  // namespace game
