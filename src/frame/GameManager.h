// GameManager: the level scene's hub, on the object tagged "GameManager" (the MoneyManager
// sits on the same object). It shows and hides the level's panels, pausing the game through
// the global time scale while some of them are open; runs the end of a level (win effect, win
// panel, the next scene saved as the one to reopen); switches farms; places a replacement
// truck a few seconds after one leaves; and holds the per-kind lookup tables that stations
// read, indexed by ResourcesType value - 1.
//
// Most operations are bound to interface buttons by the level content. A panel is an object
// shown and hidden; a panel that paused the game must be closed through an operation that
// sets the time scale back to 1.
#pragma once

#include <string>
#include <vector>

#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class GameManager : public engine::Component {
  HAYSTACK_COMPONENT(GameManager)

 public:
  // Per-kind tables, index = kind value - 1.
  std::vector<engine::Handle<engine::GameObject>> Outputs;
  std::vector<std::string> BubbleWithoutSpace;
  std::vector<std::string> BubbleWithSpace;
  std::vector<std::string> CustomerBubble;

  engine::Handle<engine::GameObject> InGamePanel;
  engine::Handle<engine::GameObject> SettingPanel;
  engine::Handle<engine::GameObject> UpgradePanel;
  engine::Handle<engine::GameObject> UpgradePanel_2;
  engine::Handle<engine::GameObject> UpgradePanel_3;
  engine::Handle<engine::GameObject> CustomizePanel;
  engine::Handle<engine::GameObject> OfflineMoneyPanel;
  engine::Handle<engine::GameObject> OfflineIncomePanel;
  engine::Handle<engine::GameObject> NoInternetCheckerPanel;
  engine::Handle<engine::GameObject> winPanel;
  engine::Handle<engine::GameObject> UpgradeMenuButton;
  engine::Handle<engine::GameObject> ParachuteButton;
  // The map of the farms, opened by the map button once a second farm is open.
  engine::Handle<engine::GameObject> MapPanel;
  bool isCheckingInternet = false;
  // The object of the player; the panels hold it still through HeldStill.
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> WinEffect;

  engine::Handle<engine::GameObject> TruckEgg;
  engine::Handle<engine::GameObject> TruckChicken;
  engine::Handle<engine::GameObject> TruckMilk;
  engine::Handle<engine::GameObject> TruckPig;
  engine::Handle<engine::GameObject> TruckBee;
  engine::Handle<engine::GameObject> TruckHoney;
  engine::Vec3 truckEggPos{0.0f};
  engine::Vec3 truckChickenPos{0.0f};
  engine::Vec3 truckMilkPos{0.0f};
  engine::Vec3 truckPigPos{0.0f};
  engine::Vec3 truckBeePos{0.0f};
  engine::Vec3 truckHoneyPos{0.0f};
  engine::Handle<engine::GameObject> PlaceHolder_EggTruck;
  engine::Handle<engine::GameObject> PlaceHolder_ChickenTruck;

  // Drink machines and egg tables of the level, registered by them as they start.
  std::vector<engine::Handle<engine::Component>> cokeMachines;
  std::vector<engine::Handle<engine::Component>> eggtables;
  engine::Handle<engine::GameObject> EggWaitPoint;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;

  // Panels.
  void GameStart();
  void ShowSetting();
  void HideSetting();
  void ShowUpgradeMenu();
  void CloseUpgradeMenu();
  void CloseOpenedUpgradeMenu();
  void ShowUpgradeMenu_2();
  void CloseUpgradeMenu_2();
  void ShowUpgradeMenu_3();
  void CloseUpgradeMenu_3();
  void ShowUpgradeMenuByFarm();
  void ShowUpgradeMenuButton();
  void ShowCutomizeMenu();
  void CloseCutomizeMenu();
  void ShowOfflineMoneyPanel(int amount);
  void CloseOfflineMoneyPanel();
  void ShowOfflineIncomePanel(bool isPassive);
  void CloseOfflineMenu();
  void ShowNoInternetPanel();
  void CloseNoInternetPanel();
  void ShowMap();
  void CloseMap();
  void ShowParachuteButton();
  void HideParachuteButton();
  void ParachuteButtonPressed();
  void ZoomToPhoneOrder();
  void CallWinPanel();

  // Level flow.
  void GameWin();
  void ShowWinEffect(engine::Vec3 position);
  void SwitchFarm();
  void GoToFarm(int index);
  void RestartGame();
  [[nodiscard]] bool IsPointerOverUIObject() const;

  // Replacement trucks.
  void AddNewTruckEggAt(engine::Vec3 position);
  void AddNewTruckChickenAt(engine::Vec3 position);
  void AddNewTruckMilkAt(engine::Vec3 position);
  void AddNewTruckPigAt(engine::Vec3 position);
  void AddNewTruckBeeAt(engine::Vec3 position);
  void AddNewTruckHoneyAt(engine::Vec3 position);
  void ShowTruckEgg();
  void ShowTruckChicken();
  void ShowTruckMilk();
  void ShowTruckPig();
  void ShowTruckBee();
  void ShowTruckHoney();

  // Lookups by kind; null (or empty) for a kind the tables do not cover.
  [[nodiscard]] engine::GameObject* OutputFor(ResourcesType kind) const;
  [[nodiscard]] std::string BubbleWithoutSpaceFor(ResourcesType kind) const;
  [[nodiscard]] std::string BubbleWithSpaceFor(ResourcesType kind) const;
  [[nodiscard]] std::string CustomerBubbleFor(ResourcesType kind) const;

 private:
  static void Show(const engine::Handle<engine::GameObject>& panel, bool shown);
  void HoldPlayer(bool held) const;
  void SetTimeScale(float scale);
  void PlaceTruck(const engine::Handle<engine::GameObject>& truck, engine::Vec3 position, bool turn);
};

template <class B>
void GameManager::Reflect(B& b) {
  b.Field("Outputs", &GameManager::Outputs);
  b.Field("BubbleWithoutSpace", &GameManager::BubbleWithoutSpace);
  b.Field("BubbleWithSpace", &GameManager::BubbleWithSpace);
  b.Field("CustomerBubble", &GameManager::CustomerBubble);
  b.Field("InGamePanel", &GameManager::InGamePanel);
  b.Field("SettingPanel", &GameManager::SettingPanel);
  b.Field("UpgradePanel", &GameManager::UpgradePanel);
  b.Field("UpgradePanel_2", &GameManager::UpgradePanel_2);
  b.Field("UpgradePanel_3", &GameManager::UpgradePanel_3);
  b.Field("CustomizePanel", &GameManager::CustomizePanel);
  b.Field("OfflineMoneyPanel", &GameManager::OfflineMoneyPanel);
  b.Field("OfflineIncomePanel", &GameManager::OfflineIncomePanel);
  b.Field("NoInternetCheckerPanel", &GameManager::NoInternetCheckerPanel);
  b.Field("winPanel", &GameManager::winPanel);
  b.Field("UpgradeMenuButton", &GameManager::UpgradeMenuButton);
  b.Field("ParachuteButton", &GameManager::ParachuteButton);
  b.Field("MapPanel", &GameManager::MapPanel);
  b.Field("isCheckingInternet", &GameManager::isCheckingInternet);
  b.Field("player", &GameManager::player);
  b.Field("WinEffect", &GameManager::WinEffect);
  b.Field("TruckEgg", &GameManager::TruckEgg);
  b.Field("TruckChicken", &GameManager::TruckChicken);
  b.Field("TruckMilk", &GameManager::TruckMilk);
  b.Field("TruckPig", &GameManager::TruckPig);
  b.Field("TruckBee", &GameManager::TruckBee);
  b.Field("TruckHoney", &GameManager::TruckHoney);
  b.Field("truckEggPos", &GameManager::truckEggPos);
  b.Field("truckChickenPos", &GameManager::truckChickenPos);
  b.Field("truckMilkPos", &GameManager::truckMilkPos);
  b.Field("truckPigPos", &GameManager::truckPigPos);
  b.Field("truckBeePos", &GameManager::truckBeePos);
  b.Field("truckHoneyPos", &GameManager::truckHoneyPos);
  b.Field("PlaceHolder_EggTruck", &GameManager::PlaceHolder_EggTruck);
  b.Field("PlaceHolder_ChickenTruck", &GameManager::PlaceHolder_ChickenTruck);
  b.Field("cokeMachines", &GameManager::cokeMachines);
  b.Field("eggtables", &GameManager::eggtables);
  b.Field("EggWaitPoint", &GameManager::EggWaitPoint);

  b.Operation("GameStart", &GameManager::GameStart);
  b.Operation("ShowSetting", &GameManager::ShowSetting);
  b.Operation("HideSetting", &GameManager::HideSetting);
  b.Operation("ShowUpgradeMenu", &GameManager::ShowUpgradeMenu);
  b.Operation("CloseUpgradeMenu", &GameManager::CloseUpgradeMenu);
  b.Operation("CloseOpenedUpgradeMenu", &GameManager::CloseOpenedUpgradeMenu);
  b.Operation("ShowUpgradeMenu_2", &GameManager::ShowUpgradeMenu_2);
  b.Operation("CloseUpgradeMenu_2", &GameManager::CloseUpgradeMenu_2);
  b.Operation("ShowUpgradeMenu_3", &GameManager::ShowUpgradeMenu_3);
  b.Operation("CloseUpgradeMenu_3", &GameManager::CloseUpgradeMenu_3);
  b.Operation("ShowUpgradeMenuByFarm", &GameManager::ShowUpgradeMenuByFarm);
  b.Operation("ShowUpgradeMenuButton", &GameManager::ShowUpgradeMenuButton);
  b.Operation("ShowCutomizeMenu", &GameManager::ShowCutomizeMenu);
  b.Operation("CloseCutomizeMenu", &GameManager::CloseCutomizeMenu);
  b.Operation("ShowOfflineMoneyPanel", &GameManager::ShowOfflineMoneyPanel);
  b.Operation("CloseOfflineMoneyPanel", &GameManager::CloseOfflineMoneyPanel);
  b.Operation("ShowOfflineIncomePanel", [](GameManager& g) { g.ShowOfflineIncomePanel(false); });
  b.Operation("CloseOfflineMenu", &GameManager::CloseOfflineMenu);
  b.Operation("ShowNoInternetPanel", &GameManager::ShowNoInternetPanel);
  b.Operation("CloseNoInternetPanel", &GameManager::CloseNoInternetPanel);
  b.Operation("ShowMap", &GameManager::ShowMap);
  b.Operation("CloseMap", &GameManager::CloseMap);
  b.Operation("ShowParachuteButton", &GameManager::ShowParachuteButton);
  b.Operation("HideParachuteButton", &GameManager::HideParachuteButton);
  b.Operation("ParachuteButtonPressed", &GameManager::ParachuteButtonPressed);
  b.Operation("ZoomToPhoneOrder", &GameManager::ZoomToPhoneOrder);
  b.Operation("CallWinPanel", &GameManager::CallWinPanel);
  b.Operation("GameWin", &GameManager::GameWin);
  b.Operation("SwitchFarm", &GameManager::SwitchFarm);
  b.Operation("RestartGame", &GameManager::RestartGame);
  b.Operation("ShowTruckEgg", &GameManager::ShowTruckEgg);
  b.Operation("ShowTruckChicken", &GameManager::ShowTruckChicken);
  b.Operation("ShowTruckMilk", &GameManager::ShowTruckMilk);
  b.Operation("ShowTruckPig", &GameManager::ShowTruckPig);
  b.Operation("ShowTruckBee", &GameManager::ShowTruckBee);
  b.Operation("ShowTruckHoney", &GameManager::ShowTruckHoney);
}

}  // namespace game
