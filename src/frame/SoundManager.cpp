/*
 * The named hooks reach RandomizeSfx through PlaySingle as a set of one clip, and the off flag is
 * tested there. That flag is a copy of the game data's, taken at creation and again by SoundOn and
 * SoundOff, so a change in the game data has no effect here until one of them runs.
 */
#include "frame/SoundManager.h"

#include "engine/Engine.h"
#include "engine/present/AudioService.h"
#include "frame/DataManager.h"

namespace game {

void SoundManager::OnCreate() {
  // A manager that cannot claim the place destroys its object and returns before it is made
  // persistent.
  if (!engine().registry().Claim<SoundManager>(*this)) {
    engine().Destroy(gameObject());
    return;
  }
  engine().MakePersistent(gameObject());
  CopyGameDataFlag();
}

void SoundManager::OnStart() {
  const engine::AudioClipLibrary& clips = engine().GetService<engine::AudioService>().Clips();
  // A new clip field needs an entry here too, or a wrong name in it goes unreported.
  const std::pair<const char*, const std::string*> named[] = {
      {"audio_get", &audio_get},       {"audio_drop", &audio_drop}, {"audio_unlock", &audio_unlock},
      {"audio_upgrade", &audio_upgrade}, {"audio_win", &audio_win},   {"audio_money", &audio_money},
      {"audio_done", &audio_done},     {"audio_full", &audio_full}};
  for (const auto& [field, clip] : named) {
    if (!clip->empty() && clips.Find(*clip) == nullptr) {
      engine().diagnostics().Report(engine::DiagnosticCategory::Audio,
                                    gameObject().name + ": SoundManager." + field + " names no sound clip \"" + *clip +
                                        "\" (the content's sounds folder has no such file); that sound stays silent");
    }
  }
}

void SoundManager::PlaySingle(const std::string& clip) {
  if (!clip.empty()) RandomizeSfx({clip});
}

void SoundManager::CopyGameDataFlag() {
  // Without game data the flag stays as it was, which is off by default.
  if (const DataManager* data = engine().registry().Get<DataManager>()) m_sound_isOff = data->m_isSoundOff;
}

// The settings panel flips the game data's flag before calling either of these.
void SoundManager::SoundOn() { CopyGameDataFlag(); }
void SoundManager::SoundOff() { CopyGameDataFlag(); }

// True means silent; the game data's own flag is not changed.
void SoundManager::SetSound(bool flag) { m_sound_isOff = flag; }

void SoundManager::RandomizeSfx(const std::vector<std::string>& clips) {
  if (m_sound_isOff || clips.empty()) return;
  engine::AudioSource* source = efxSource.Get();
  if (source == nullptr) return;
  // The upper end is left out of the draw: three clips give 0, 1 or 2.
  const int index = random_.Range(0, static_cast<int>(clips.size()));
  const float pitch = random_.Range(lowPitchRange, highPitchRange);
  source->pitch = pitch;
  source->clip = clips[static_cast<std::size_t>(index)];
  source->Play();
}

}  // namespace game
