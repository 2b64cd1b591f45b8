/*
 * Drives a tester's panel whose buttons change saved state or a registered manager, then mostly
 * load a scene so the level starts again from the new state. OnStart must run first, since it sets
 * the level numbers and game speed that the buttons step from. Managers are looked up at each
 * press, and one that is absent is skipped while the scene load still happens.
 */
#include "frame/DebugControl.h"

#include <algorithm>
#include <cstdio>

#include "base/BuiltLevel.h"
#include "base/LevelProgress.h"
#include "base/SavedKeys.h"
#include "base/UpgradeLevels.h"
#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "frame/MoneyManager.h"
#include "frame/SavedGameWipe.h"

namespace game {

namespace {
}  // namespace

// %g drops trailing zeros, so 1.0 shows as "1" and 1.5 as "1.5".
std::string DebugControl::SpeedLabel(float speed) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
  return text;
}

void DebugControl::Show(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

void DebugControl::OnStart() {
  // Players never see the panel: it shows only when a tester has switched it on.
  if (DebugMenu) DebugMenu->SetActive(engine().store().GetInt(saved::kDebugPanel, 0) == 1);
  engine::SceneManager& scenes = engine().scenes();
  // Levels are shown from 1 while scene indices start at 0, hence the +1 here and the -1 when
  // loading.
  currentLv = scenes.ActiveSceneIndex() + 1;
  maxLv = scenes.SceneCount();
  ShowLevel();
  SetSpeed(engine().store().GetFloat(saved::kGameSpeed, 1.0f));
  // The tag search is a fallback for when content left the handle unset.
  if (!gameManager) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
  }
  // The method is found by this text, and StopCountTime cancels by the same text; keep them equal.
  InvokeRepeating("CountTime", 1.0, 1.0);
}

void DebugControl::CountTime() {
  ++currentTime;
  Show(TimeText, std::to_string(currentTime));
}

void DebugControl::StopCountTime() { CancelInvoke("CountTime"); }

void DebugControl::ShowLevel() { Show(lvText, std::to_string(currentLv)); }

void DebugControl::SetSpeed(float speed) {
  // A damaged save may hold anything; the time scale takes no negative value.
  gameSpeed = std::max(speed, 0.0f);
  Show(speedText, SpeedLabel(gameSpeed));
  engine().time().timeScale = gameSpeed;
}

void DebugControl::ReloadFromScene1() {
  // DataManager survives the scene load, so without this it would keep the values from before the
  // reset.
  if (DataManager* data = engine().registry().Get<DataManager>()) data->Load();
  engine().scenes().LoadScene(1);
}

void DebugControl::BtnResetAll() {
  WipeSavedGame(engine());
  ReloadFromScene1();
}

void DebugControl::BtnResetLv() {
  engine::SaveStore& store = engine().store();
  if (BuiltLevel* level = engine().registry().Get<BuiltLevel>()) level->ForgetLevel();
  // Zero must be in the store before Load copies the money back into DataManager.
  store.SetInt(saved::kCurrentMoney, 0);
  store.Flush();
  if (DataManager* data = engine().registry().Get<DataManager>()) data->Load();
  engine().scenes().LoadScene(engine().scenes().ActiveSceneIndex());
}

void DebugControl::Skip() {
  if (BuiltLevel* level = engine().registry().Get<BuiltLevel>()) level->SkipOpenSpots();
  BtnRestart();
}

void DebugControl::NextSection() {
  if (BuiltLevel* level = engine().registry().Get<BuiltLevel>()) level->SkipSection();
  BtnRestart();
}

void DebugControl::BtnResetUpgrade() {
  if (UpgradeLevels* upgrades = engine().registry().Get<UpgradeLevels>()) upgrades->ResetUpgradeLevels();
  ReloadFromScene1();
}

void DebugControl::SwitchFarm() {
  if (GameManager* manager = gameManager.Get()) manager->SwitchFarm();
}

void DebugControl::BtnHide() {
  if (DebugMenu) DebugMenu->SetActive(false);
}

void DebugControl::BtnRestart() {
  engine::SceneManager& scenes = engine().scenes();
  scenes.LoadScene(scenes.ActiveSceneName());
}

void DebugControl::BtnStartover() {
  if (LevelProgress* level = engine().registry().Get<LevelProgress>()) level->ResetLevel();
  BtnRestart();
}

void DebugControl::AddMoney(int amount) {
  if (MoneyManager* money = GetComponent<MoneyManager>()) money->AddMoney(amount);
}

void DebugControl::LevelUp() {
  // Wraps round: with 5 scenes, level 5 goes to 1. LevelDown instead stops at 1.
  currentLv = currentLv + 1 > maxLv ? 1 : currentLv + 1;
  ShowLevel();
  engine().scenes().LoadScene(currentLv - 1);
}

void DebugControl::LevelDown() {
  // The inner max keeps the upper bound at least 1, because std::clamp is undefined when the
  // bounds cross.
  currentLv = std::clamp(currentLv - 1, 1, std::max(maxLv, 1));
  ShowLevel();
  engine().scenes().LoadScene(currentLv - 1);
}

void DebugControl::SpeedUp() {
  SetSpeed(gameSpeed + kSpeedStep);
  // Saved after SetSpeed, so the store gets the limited value, which OnStart restores in the next
  // scene.
  engine().store().SetFloat(saved::kGameSpeed, gameSpeed);
}

void DebugControl::SpeedDown() {
  SetSpeed(gameSpeed - kSpeedStep);
  engine().store().SetFloat(saved::kGameSpeed, gameSpeed);
}

}  // namespace game
