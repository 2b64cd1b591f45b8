#pragma once
// DebugControl: the debug panel for trying levels, on the game manager's object. It shows
// the level number (build index + 1), a running count of seconds and the game speed, which
// it saves ("gameSpeed") and applies as the global time scale. Its buttons switch levels
// (wrapping past the last one), reset saved state, restart the level, add money, skip build
// spots and sections, and change the speed in steps of 0.25; the speed never goes below 0, since a negative time scale
// means nothing.
//
// The panel (`DebugMenu`) shows only when the saved setting "debugPanel" is 1. Every button
// is an operation bound by the level content.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/Text.h"
#include "frame/GameManager.h"

namespace game {

class DebugControl : public engine::Component {
  HAYSTACK_COMPONENT(DebugControl)

 public:
  engine::Handle<engine::Text> TimeText;
  engine::Handle<engine::Text> lvText;
  engine::Handle<engine::Text> speedText;
  int currentTime = 0;
  int currentLv = 0;
  int maxLv = 0;
  float gameSpeed = 1.0f;
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::GameObject> DebugMenu;

  static constexpr float kSpeedStep = 0.25f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;

  void BtnResetAll();
  // Forgets this level's own progress (section, build spots, unlock record) and money, and
  // opens the level again; upgrades and customisation stay.
  void BtnResetLv();
  // Completes the open build spots and restarts the level.
  void Skip();
  // Completes the current section and restarts the level in the next one.
  void NextSection();
  void BtnResetUpgrade();
  void SwitchFarm();
  void BtnHide();
  void BtnRestart();
  void BtnStartover();
  void AddMoney(int amount);
  void StopCountTime();
  void LevelUp();
  void LevelDown();
  void SpeedUp();
  void SpeedDown();
  // Scheduled every second while the time is counted.
  void CountTime();

  // How a speed reads on the panel: "1", "1.25", "0.5".
  [[nodiscard]] static std::string SpeedLabel(float speed);

 private:
  void ReloadFromScene1();
  void ShowLevel();
  void SetSpeed(float speed);
  static void Show(const engine::Handle<engine::Text>& label, const std::string& text);
};

template <class B>
void DebugControl::Reflect(B& b) {
  b.Field("TimeText", &DebugControl::TimeText);
  b.Field("lvText", &DebugControl::lvText);
  b.Field("speedText", &DebugControl::speedText);
  b.Field("currentTime", &DebugControl::currentTime);
  b.Field("currentLv", &DebugControl::currentLv);
  b.Field("maxLv", &DebugControl::maxLv);
  b.Field("gameSpeed", &DebugControl::gameSpeed);
  b.Field("gameManager", &DebugControl::gameManager);
  b.Field("DebugMenu", &DebugControl::DebugMenu);
  b.Operation("BtnResetAll", &DebugControl::BtnResetAll);
  b.Operation("BtnResetLv", &DebugControl::BtnResetLv);
  b.Operation("BtnResetUpgrade", &DebugControl::BtnResetUpgrade);
  b.Operation("Skip", &DebugControl::Skip);
  b.Operation("NextSection", &DebugControl::NextSection);
  b.Operation("SwitchFarm", &DebugControl::SwitchFarm);
  b.Operation("BtnHide", &DebugControl::BtnHide);
  b.Operation("BtnRestart", &DebugControl::BtnRestart);
  b.Operation("BtnStartover", &DebugControl::BtnStartover);
  b.Operation("AddMoney", &DebugControl::AddMoney);
  b.Operation("StopCountTime", &DebugControl::StopCountTime);
  b.Operation("LevelUp", &DebugControl::LevelUp);
  b.Operation("LevelDown", &DebugControl::LevelDown);
  b.Operation("SpeedUp", &DebugControl::SpeedUp);
  b.Operation("SpeedDown", &DebugControl::SpeedDown);
  b.Operation("CountTime", &DebugControl::CountTime);
}

}  // namespace game
