#include "frame/SoundManager.h"

#include "engine/Engine.h"
#include "frame/DataManager.h"

namespace game {

void SoundManager::OnCreate() {
  if (!engine().registry().Claim<SoundManager>(*this)) {
    engine().Destroy(gameObject());
    return;
  }
  engine().MakePersistent(gameObject());
  CopyGameDataFlag();
}

void SoundManager::CopyGameDataFlag() {
  if (const DataManager* data = engine().registry().Get<DataManager>()) m_sound_isOff = data->m_isSoundOff;
}

// The settings panel flips the game data's flag before calling either of these.
void SoundManager::SoundOn() { CopyGameDataFlag(); }
void SoundManager::SoundOff() { CopyGameDataFlag(); }

void SoundManager::SetSound(bool flag) { m_sound_isOff = flag; }

void SoundManager::RandomizeSfx(const std::vector<std::string>& clips) {
  if (m_sound_isOff || clips.empty()) return;
  engine::AudioSource* source = efxSource.Get();
  if (source == nullptr) return;
  engine::Random& random = engine().random();
  const int index = random.Range(0, static_cast<int>(clips.size()));
  const float pitch = random.Range(lowPitchRange, highPitchRange);
  source->pitch = pitch;
  source->clip = clips[static_cast<std::size_t>(index)];
  source->Play();
}

}  // namespace game
