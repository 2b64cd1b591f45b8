// SoundManager: the one sound component, alive across scene loads and reachable through the
// engine's registry. RandomizeSfx plays one of a set of clips through the effects
// source at a slightly random pitch unless the player switched sound off; the settings panel
// keeps its flag equal to the game data's. The named hooks mark the game's sound events
// (an item landing on the stack, a hand-over, an unlock...): each plays its clip from the
// content the same way, and a hook whose clip the content leaves empty stays silent. A clip
// name the library does not know is reported once when the manager starts. The clip and
// pitch come from the manager's own random sequence, so switching sound on or off never
// changes how the game itself plays out.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/AudioSource.h"
#include "engine/system/Random.h"

namespace game {

class SoundManager : public engine::Component {
  HAYSTACK_COMPONENT(SoundManager)

 public:

  engine::Handle<engine::AudioSource> efxSource;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  bool m_sound_isOff = true;
  std::string audio_get;
  std::string audio_drop;
  std::string audio_unlock;
  std::string audio_upgrade;
  std::string audio_win;
  std::string audio_money;
  std::string audio_done;  // a machine finished an item
  std::string audio_full;  // the player's stack is full

  SoundManager() = default;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  template <class B>
  static void Reflect(B& b) {
    b.Field("efxSource", &SoundManager::efxSource);
    b.Field("lowPitchRange", &SoundManager::lowPitchRange);
    b.Field("highPitchRange", &SoundManager::highPitchRange);
    b.Field("m_sound_isOff", &SoundManager::m_sound_isOff);
    b.Field("audio_get", &SoundManager::audio_get);
    b.Field("audio_drop", &SoundManager::audio_drop);
    b.Field("audio_unlock", &SoundManager::audio_unlock);
    b.Field("audio_upgrade", &SoundManager::audio_upgrade);
    b.Field("audio_win", &SoundManager::audio_win);
    b.Field("audio_money", &SoundManager::audio_money);
    b.Field("audio_done", &SoundManager::audio_done);
    b.Field("audio_full", &SoundManager::audio_full);
    b.Operation("SoundOn", &SoundManager::SoundOn);
    b.Operation("SoundOff", &SoundManager::SoundOff);
    b.Operation("PlayGetSound", &SoundManager::PlayGetSound);
    b.Operation("PlayDropSound", &SoundManager::PlayDropSound);
    b.Operation("PlayUnlockSound", &SoundManager::PlayUnlockSound);
    b.Operation("PlayUpgradeSound", &SoundManager::PlayUpgradeSound);
    b.Operation("PlayWinSound", &SoundManager::PlayWinSound);
    b.Operation("PlayMoneySound", &SoundManager::PlayMoneySound);
    b.Operation("PlayMachineDoneSound", &SoundManager::PlayMachineDoneSound);
    b.Operation("PlayFullSound", &SoundManager::PlayFullSound);
    b.Operation("PlayMusic", &SoundManager::PlayMusic);
    b.Operation("PauseMusic", &SoundManager::PauseMusic);
    b.Operation("ResumeMusic", &SoundManager::ResumeMusic);
  }

  void OnCreate() override;
  void OnStart() override;

  void SoundOn();
  void SoundOff();
  void SetSound(bool flag);
  // Plays one of `clips` once, at a pitch in [lowPitchRange, highPitchRange].
  void RandomizeSfx(const std::vector<std::string>& clips);

  void PlayGetSound() { PlaySingle(audio_get); }
  void PlayDropSound() { PlaySingle(audio_drop); }
  void PlayUnlockSound() { PlaySingle(audio_unlock); }
  void PlayUpgradeSound() { PlaySingle(audio_upgrade); }
  void PlayWinSound() { PlaySingle(audio_win); }
  void PlayMoneySound() { PlaySingle(audio_money); }
  void PlayMachineDoneSound() { PlaySingle(audio_done); }
  void PlayFullSound() { PlaySingle(audio_full); }
  // The game has no music yet.
  void PlayMusic() {}
  void PauseMusic() {}
  void ResumeMusic() {}
  // Plays `clip` as RandomizeSfx would; nothing for an empty name.
  void PlaySingle(const std::string& clip);

 private:
  void CopyGameDataFlag();

  engine::Random random_{0x50D5EEDu};
};

}  // namespace game
