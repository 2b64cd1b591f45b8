/*
 * Checks sound, haptics and the settings buttons against recording backends, so a test can read
 * what would have been played. Saved integers go into the store first, the data manager loads
 * them, and the sound manager and settings panel take their state from there when the first frame
 * runs. A toggle then travels the other way, into the data manager, the store, the button sprite
 * and the service concerned. The last tests cover the shake component, which needs only an engine
 * and one object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/present/AudioService.h"
#include "engine/present/Button.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/RecordingAudioBackend.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "frame/FrameScene.h"
#include "frame/GameSetting.h"
#include "frame/SoundManager.h"
#include "frame/Vibration.h"

using namespace frametest;
using game::DataManager;
using game::GameSetting;
using game::SoundManager;

namespace {

// One engine with the data manager, sound manager and settings panel wired together. The raw
// pointers are for looking only: the engine and its services own what they point to, so they are
// valid no longer than the scene.
struct SettingsScene {
  engine::Engine e;
  DataManager* data = nullptr;
  SoundManager* sound = nullptr;
  GameSetting* settings = nullptr;
  engine::RecordingAudioBackend* audio = nullptr;
  engine::RecordingHapticsBackend* haptics = nullptr;

  // In both saved values 0 means on and 1 means off, so the defaults give a scene with everything
  // switched on.
  explicit SettingsScene(int savedSound = 0, int savedVibration = 0) {
    RegisterAll(e);
    AddEmptyScenes(e, 2);
    auto audioBackend = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the move below, which leaves audioBackend null; the haptics backend is handled
    // the same way.
    audio = audioBackend.get();
    auto& mixer = e.GetService<engine::AudioService>();
    mixer.SetBackend(std::move(audioBackend));
    // These are the only clip names the scene knows; a test that needs an unknown clip just uses
    // another name.
    for (const char* clip : {"get_a", "get_b", "get_c"}) mixer.Clips().Add({clip, 0.5f});
    auto hapticsBackend = std::make_unique<engine::RecordingHapticsBackend>();
    haptics = hapticsBackend.get();
    e.GetService<engine::HapticsService>().SetBackend(std::move(hapticsBackend));

    // Must come before AddDataManager, which reads the saved values as it is added: its flags are
    // already right before any frame has run.
    e.store().SetInt("Sound", savedSound);
    e.store().SetInt("Vibration", savedVibration);
    data = &AddDataManager(e, /*isDebug=*/true);
    engine::Engine::BuildScope scope(e);
    engine::GameObject& soundObject = e.CreateObject("SoundManager");
    sound = &soundObject.AddComponent<SoundManager>();
    sound->efxSource = &soundObject.AddComponent<engine::AudioSource>();
    engine::GameObject& panel = e.CreateObject("SettingPanel");
    settings = &panel.AddComponent<GameSetting>();
    settings->SoundOnSprite = "sound_on";
    settings->SoundOffSprite = "sound_off";
    settings->VibrationOnSprite = "vib_on";
    settings->VibrationOffSprite = "vib_off";
    // The buttons begin with the "on" sprites, so an "off" sprite in a test can only have been put
    // there by the settings code.
    settings->SoundButton = &MakeButton("SoundButton", "sound_on", panel);
    settings->VibrationButton = &MakeButton("VibrationButton", "vib_on", panel);
  }

  engine::Button& MakeButton(const std::string& name, const std::string& sprite, engine::GameObject& parent) {
    engine::GameObject& o = e.CreateObject(name, &parent.transform());
    o.AddComponent<engine::Image>().sprite = sprite;
    return o.AddComponent<engine::Button>();
  }
  [[nodiscard]] std::string SpriteOf(const engine::Handle<engine::Button>& b) const { return b->image()->sprite; }
};

TEST(SoundManager, randomize_sfx_plays_one_of_the_clips_at_a_pitch_in_range) {
  SettingsScene s;
  s.e.RunFrame(kFrame);
  EXPECT_FALSE(s.sound->m_sound_isOff);
  std::set<std::string> heard;
  // With an even draw, the chance of one given clip being missed in 40 plays is (2/3)^40, about 1
  // in 10 million, so expecting all three to be heard is sound.
  for (int i = 0; i < 40; ++i) {
    s.sound->RandomizeSfx({"get_a", "get_b", "get_c"});
    s.e.RunFrame(kFrame);
  }
  ASSERT_EQ(s.audio->Plays().size(), 40u);
  for (const auto& play : s.audio->Plays()) {
    heard.insert(play.clip);
    EXPECT_GE(play.pitch, 0.95f);
    EXPECT_LE(play.pitch, 1.05f);
  }
  EXPECT_EQ(heard.size(), 3u);
}

TEST(SoundManager, is_silent_when_sound_is_off_and_for_an_empty_clip_list) {
  SettingsScene s(/*savedSound=*/1);
  s.e.RunFrame(kFrame);
  EXPECT_TRUE(s.sound->m_sound_isOff);
  s.sound->RandomizeSfx({"get_a"});
  // The argument means "off", so false turns sound back on. From here the silence has to come from
  // the empty list and from hooks without a clip, not from the setting.
  s.sound->SetSound(false);
  s.sound->RandomizeSfx({});
  s.sound->PlayGetSound();
  s.sound->PlayWinSound();
  EXPECT_TRUE(s.audio->Plays().empty());
}

// Ties a hook's name to the clip field it reads and the method that plays it, as member pointers,
// so one loop can cover every row of the table. The name is used both in failure messages and for
// the call by name.
struct SoundHookCase {
  const char* hook;
  std::string SoundManager::*clip;
  void (SoundManager::*play)();
};

// A new hook needs a row here to be covered, with the name exactly as CallOperation knows it.
const SoundHookCase kSoundHooks[] = {
    {"PlayGetSound", &SoundManager::audio_get, &SoundManager::PlayGetSound},
    {"PlayDropSound", &SoundManager::audio_drop, &SoundManager::PlayDropSound},
    {"PlayUnlockSound", &SoundManager::audio_unlock, &SoundManager::PlayUnlockSound},
    {"PlayUpgradeSound", &SoundManager::audio_upgrade, &SoundManager::PlayUpgradeSound},
    {"PlayWinSound", &SoundManager::audio_win, &SoundManager::PlayWinSound},
    {"PlayMoneySound", &SoundManager::audio_money, &SoundManager::PlayMoneySound},
    {"PlayMachineDoneSound", &SoundManager::audio_done, &SoundManager::PlayMachineDoneSound},
    {"PlayFullSound", &SoundManager::audio_full, &SoundManager::PlayFullSound},
};

TEST(SoundManager, each_hook_plays_its_content_clip_and_stays_silent_without_one) {
  for (const SoundHookCase& c : kSoundHooks) {
    // A fresh scene for each hook, so the play counts begin at 0: they go 0 without a clip, 1
    // after the direct call, 2 after the call by name, and stay at 2 with sound off.
    SettingsScene s;
    s.e.RunFrame(kFrame);
    (s.sound->*c.play)();
    EXPECT_TRUE(s.audio->Plays().empty()) << c.hook << " without a clip";
    s.sound->*c.clip = "get_b";
    (s.sound->*c.play)();
    ASSERT_EQ(s.audio->Plays().size(), 1u) << c.hook;
    EXPECT_EQ(s.audio->Plays()[0].clip, "get_b") << c.hook;
    EXPECT_GE(s.audio->Plays()[0].pitch, 0.95f) << c.hook;
    EXPECT_LE(s.audio->Plays()[0].pitch, 1.05f) << c.hook;
    // Reached by name from content as well.
    EXPECT_TRUE(s.sound->CallOperation(c.hook)) << c.hook;
    EXPECT_EQ(s.audio->Count("get_b"), 2) << c.hook;
    // Here true means sound off; the clip is still set, so only the setting can keep the hook
    // silent.
    s.sound->SetSound(true);
    (s.sound->*c.play)();
    EXPECT_EQ(s.audio->Plays().size(), 2u) << c.hook << " with sound off";
  }
}

TEST(SoundManager, a_clip_name_no_sound_file_gives_is_reported_once_as_an_audio_problem) {
  SettingsScene s;
  s.sound->audio_win = "fanfare";
  // A valid clip next to the bad one: it must not be reported, which the count of one text below
  // confirms.
  s.sound->audio_get = "get_a";
  s.e.RunFrame(kFrame);
  // A second frame, because a check repeated every frame would leave two reports instead of one.
  s.e.RunFrame(kFrame);
  const auto texts = s.e.diagnostics().Texts(engine::DiagnosticCategory::Audio);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("SoundManager.audio_win names no sound clip \"fanfare\""), std::string::npos) << texts[0];
  // The unknown name must also be harmless when played: nothing reaches the backend.
  s.sound->PlayWinSound();
  EXPECT_TRUE(s.audio->Plays().empty());
}

TEST(SoundManager, a_second_sound_manager_destroys_itself_and_the_first_survives_loads) {
  SettingsScene s;
  {
    engine::Engine::BuildScope scope(s.e);
    // Added while the first manager is already in place; after one frame only the first may be
    // left, and the registry must still point to it.
    s.e.CreateObject("SoundManager2").AddComponent<SoundManager>();
  }
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.e.registry().Get<game::SoundManager>(), s.sound);
  EXPECT_EQ(s.e.FindComponents<SoundManager>().size(), 1u);
  s.e.scenes().LoadScene(1);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.e.registry().Get<game::SoundManager>(), s.sound);
  // Being persistent is what carries the object through the load above, which replaces the scene's
  // other objects.
  EXPECT_TRUE(s.sound->gameObject().IsPersistent());
}

TEST(GameSetting, the_buttons_take_the_saved_off_look_and_haptics_stay_off_at_scene_start) {
  SettingsScene s(/*savedSound=*/1, /*savedVibration=*/1);
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.SpriteOf(s.settings->SoundButton), "sound_off");
  EXPECT_EQ(s.SpriteOf(s.settings->VibrationButton), "vib_off");
  auto& haptics = s.e.GetService<engine::HapticsService>();
  // While haptics are off the request is refused and reported as false, and the backend sees
  // nothing.
  EXPECT_FALSE(haptics.PlayLightSelection());
  EXPECT_TRUE(s.haptics->Played().empty());
  s.settings->VibrationBtnToggle();
  EXPECT_TRUE(haptics.PlayLightSelection());
  // Exactly one play: the refused request was not kept for later, and the toggle makes no pulse of
  // its own.
  EXPECT_EQ(s.haptics->Played().size(), 1u);
}

TEST(GameSetting, the_buttons_keep_their_content_look_when_everything_is_on) {
  SettingsScene s;
  s.e.RunFrame(kFrame);
  EXPECT_EQ(s.SpriteOf(s.settings->SoundButton), "sound_on");
  EXPECT_EQ(s.SpriteOf(s.settings->VibrationButton), "vib_on");
  EXPECT_TRUE(s.e.GetService<engine::HapticsService>().IsEnabled());
}

TEST(GameSetting, toggling_sound_saves_it_and_twice_restores_it_with_the_sound_manager_in_step) {
  SettingsScene s;
  s.e.RunFrame(kFrame);
  s.settings->SoundBtnToggle();
  EXPECT_TRUE(s.data->m_isSoundOff);
  // The fallback of -1 tells a key that was never written apart from a saved 0, which matters for
  // the second toggle below.
  EXPECT_EQ(s.e.store().GetInt("Sound", -1), 1);
  EXPECT_EQ(s.SpriteOf(s.settings->SoundButton), "sound_off");
  EXPECT_TRUE(s.sound->m_sound_isOff);
  s.sound->RandomizeSfx({"get_a"});
  EXPECT_TRUE(s.audio->Plays().empty());

  s.settings->SoundBtnToggle();
  EXPECT_EQ(s.e.store().GetInt("Sound", -1), 0);
  EXPECT_EQ(s.SpriteOf(s.settings->SoundButton), "sound_on");
  // Compares the two flags with each other, since the sound manager keeps its own copy that could
  // drift from the data manager's.
  EXPECT_EQ(s.sound->m_sound_isOff, s.data->m_isSoundOff);
  s.sound->RandomizeSfx({"get_a"});
  EXPECT_EQ(s.audio->Plays().size(), 1u);
}

TEST(GameSetting, toggles_persist_into_the_next_run) {
  // Each SettingsScene has a store of its own, so this one outlives the first scene and carries
  // the values to the next, standing in for the save on the device.
  engine::SaveStore carried = engine::SaveStore::InMemory();
  {
    SettingsScene s;
    s.e.RunFrame(kFrame);
    s.settings->VibrationBtnToggle();
    s.settings->SoundBtnToggle();
    EXPECT_FALSE(s.e.GetService<engine::HapticsService>().IsEnabled());
    // Reads every key as an integer, the type the settings are saved as.
    for (const std::string& key : s.e.store().Keys()) carried.SetInt(key, s.e.store().GetInt(key));
  }
  SettingsScene next(carried.GetInt("Sound"), carried.GetInt("Vibration"));
  // Checked before any frame runs: the flags come from loading the data, while the sprite and the
  // haptics service are looked at after the first frame.
  EXPECT_TRUE(next.data->m_isSoundOff);
  EXPECT_TRUE(next.data->m_isVibrationOff);
  next.e.RunFrame(kFrame);
  EXPECT_EQ(next.SpriteOf(next.settings->VibrationButton), "vib_off");
  EXPECT_FALSE(next.e.GetService<engine::HapticsService>().IsEnabled());
}

TEST(Vibration, a_shake_jitters_within_its_radius_and_puts_the_object_back) {
  engine::Engine e;
  RegisterAll(e);
  engine::GameObject& truck = e.CreateObject("Truck");
  truck.transform().localPosition = {3.0f, 0.0f, 1.0f};
  auto& shake = truck.AddComponent<game::Vibration>();
  e.RunFrame(kFrame);
  shake.StartShake();
  bool moved = false;
  // The first look comes straight after StartShake, before any frame. Eight frames cover 0.16 s,
  // and one offset above zero among them is enough to count as moved.
  for (int i = 0; i < 8; ++i) {
    const float off = glm::length(truck.transform().Position() - engine::Vec3(3.0f, 0.0f, 1.0f));
    EXPECT_LE(off, 0.1f + 1e-5f);
    moved = moved || off > 0.0f;
    e.RunFrame(kFrame);
  }
  EXPECT_TRUE(moved);
  // Brings the total to 18 frames, 0.36 s, by which time the shake must have ended.
  RunFrames(e, 10);
  EXPECT_FALSE(shake.IsShaking());
  // An exact comparison, so the saved position has to be written back; undoing the offsets one by
  // one could leave a rounding error.
  EXPECT_EQ(truck.transform().Position(), engine::Vec3(3.0f, 0.0f, 1.0f));
}

TEST(Vibration, keep_vibrate_twice_runs_two_chains_that_settle_on_the_same_spot) {
  engine::Engine e;
  RegisterAll(e);
  engine::GameObject& truck = e.CreateObject("Truck");
  truck.transform().localPosition = {-2.0f, 0.5f, 0.0f};
  auto& shake = truck.AddComponent<game::Vibration>();
  e.RunFrame(kFrame);
  shake.KeepVibrate();
  e.RunFrame(kFrame);
  // Called while the first chain has the truck off its place. The start position must stay the
  // original one, or each new call would make the truck wander.
  shake.KeepVibrate();
  EXPECT_EQ(shake._startPos, engine::Vec3(-2.0f, 0.5f, 0.0f));
  RunFrames(e, 200);
  EXPECT_TRUE(shake.IsShaking()) << "keeps going while the object exists";
  // After 4 s of two chains the distance is still measured from the original spot, so their
  // offsets must not add up.
  EXPECT_LE(glm::length(truck.transform().Position() - engine::Vec3(-2.0f, 0.5f, 0.0f)), 0.1f + 1e-5f);
  // Destroyed with both chains still running; the frame after it makes sure they end along with
  // their object.
  e.Destroy(truck);
  e.RunFrame(kFrame);
}

TEST(Vibration, a_zero_length_repeating_shake_yields_every_frame) {
  engine::Engine e;
  RegisterAll(e);
  engine::GameObject& truck = e.CreateObject("Truck");
  auto& shake = truck.AddComponent<game::Vibration>();
  // With no length each shake ends as soon as it starts, so the repeating chain must wait for a
  // frame between rounds.
  shake._time = 0.0f;
  e.RunFrame(kFrame);
  shake.KeepVibrate();  // would never return if the chain did not wait
  RunFrames(e, 3);
  EXPECT_TRUE(shake.IsShaking());
}

}  // namespace
