#include "frame/GameManager.h"

#include "base/HeldStill.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/present/InterfaceService.h"
#include "engine/present/ParticleEffect.h"
#include "frame/ContentCalls.h"
#include "frame/DataManager.h"
#include "frame/SavedGameWipe.h"
#include "frame/SoundManager.h"

namespace game {

namespace {

template <class Table>
auto EntryFor(const Table& table, ResourcesType kind) -> const typename Table::value_type* {
  const int index = static_cast<int>(kind) - 1;
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

// The win panel waits for the celebration to be seen.
constexpr double kWinPanelDelay = 3.0;
// The celebration: 3 or 4 bursts scattered around the player, in the sky and along the
// farm's depth, each one a little after the one before.
constexpr int kWinBurstsMin = 3;
constexpr int kWinBurstsMaxExclusive = 5;
constexpr float kWinBurstSpreadX = 5.0f;
constexpr float kWinBurstHeight = 5.0f;
constexpr float kWinBurstSpreadZ = 10.0f;
constexpr float kWinBurstStagger = 0.8f;
// A replacement truck comes this long after the last one left.
constexpr double kNextTruckDelay = 5.0;
// A turned truck (all but the pig truck) stands across the road, facing left.
constexpr float kTurnedTruckYaw = -90.0f;

}  // namespace

void GameManager::OnStart() {
  // Reopening the app returns to the level last entered, and whatever reads the game data's
  // level (phone orders, the upgrade panels) sees the one loaded, however it was reached.
  const int active = engine().scenes().ActiveSceneIndex();
  engine().store().SetInt(saved::kLastBuildIndex, active);
  if (DataManager* data = engine().registry().Get<DataManager>()) data->buildLvIndex = active;
}

void GameManager::HoldPlayer(bool held) const {
  if (const engine::GameObject* p = player.Get()) {
    if (auto* character = p->GetComponent<HeldStill>()) character->SetHeldStill(held);
  }
}

void GameManager::Show(const engine::Handle<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* p = panel.Get()) p->SetActive(shown);
}

void GameManager::SetTimeScale(float scale) { engine().time().timeScale = scale; }

// ---------------------------------------------------------------- panels

void GameManager::GameStart() { Show(InGamePanel, true); }

void GameManager::ShowSetting() {
  Show(SettingPanel, true);
  SetTimeScale(0.0f);
}

void GameManager::HideSetting() {
  Show(SettingPanel, false);
  SetTimeScale(1.0f);
}

// The first upgrade panel opens from walking into the upgrade room and leaves the game
// running; closing it still resumes, in case another panel had paused.
void GameManager::ShowUpgradeMenu() { Show(UpgradePanel, true); }

void GameManager::CloseUpgradeMenu() {
  Show(UpgradePanel, false);
  SetTimeScale(1.0f);
}

void GameManager::CloseOpenedUpgradeMenu() {
  if (engine::GameObject* p = UpgradePanel.Get(); p && p->ActiveSelf()) p->SetActive(false);
  SetTimeScale(1.0f);
}

void GameManager::ShowUpgradeMenu_2() {
  Show(UpgradePanel_2, true);
  SetTimeScale(0.0f);
}

void GameManager::CloseUpgradeMenu_2() {
  Show(UpgradePanel_2, false);
  SetTimeScale(1.0f);
}

void GameManager::ShowUpgradeMenu_3() {
  Show(UpgradePanel_3, true);
  SetTimeScale(0.0f);
}

void GameManager::CloseUpgradeMenu_3() {
  Show(UpgradePanel_3, false);
  SetTimeScale(1.0f);
}

void GameManager::ShowUpgradeMenuByFarm() {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr) return;
  switch (data->buildLvIndex) {
    case 1: ShowUpgradeMenu(); break;
    case 2: ShowUpgradeMenu_2(); break;
    case 3: ShowUpgradeMenu_3(); break;
    default: break;
  }
}

void GameManager::ShowUpgradeMenuButton() { Show(UpgradeMenuButton, true); }

void GameManager::ShowCutomizeMenu() {
  Show(CustomizePanel, true);
  HoldPlayer(true);
}

void GameManager::CloseCutomizeMenu() {
  Show(CustomizePanel, false);
  HoldPlayer(false);
}

void GameManager::ShowOfflineMoneyPanel(int amount) {
  if (engine::GameObject* panel = OfflineMoneyPanel.Get()) {
    if (engine::Component* script = FindComponentByType(*panel, "OffilneMoneyPanelScript")) {
      SetContentField(*script, "offlineMoneyAmount", amount);
    }
  }
  Show(OfflineMoneyPanel, true);
}

void GameManager::CloseOfflineMoneyPanel() { Show(OfflineMoneyPanel, false); }

void GameManager::ShowOfflineIncomePanel(bool /*isPassive*/) { Show(OfflineIncomePanel, true); }

void GameManager::CloseOfflineMenu() { Show(OfflineIncomePanel, false); }

void GameManager::ShowNoInternetPanel() {
  if (isCheckingInternet) return;
  isCheckingInternet = true;
  // Paused first: the panel's check may find the network at once and close it (resuming)
  // while it is being shown.
  SetTimeScale(0.0f);
  Show(NoInternetCheckerPanel, true);
}

void GameManager::CloseNoInternetPanel() {
  isCheckingInternet = false;
  Show(NoInternetCheckerPanel, false);
  SetTimeScale(1.0f);
}

void GameManager::ShowMap() { Show(MapPanel, true); }

void GameManager::CloseMap() { Show(MapPanel, false); }

void GameManager::ShowParachuteButton() { Show(ParachuteButton, true); }

void GameManager::HideParachuteButton() { Show(ParachuteButton, false); }

void GameManager::ParachuteButtonPressed() {
  // The drop has the camera visit it: the camera lives in a layer above this one.
  if (engine::Component* drop = FindComponentByType(engine(), "TimedMehanicManager")) drop->CallOperation("ZoomTo");
}

void GameManager::ZoomToPhoneOrder() {
  if (engine::Component* order = FindComponentByType(engine(), "PhoneOrderControl")) {
    order->CallOperation("ZoomTo");
  }
}

void GameManager::CallWinPanel() { Show(winPanel, true); }

// ---------------------------------------------------------------- level flow

void GameManager::GameWin() {
  engine::SceneManager& scenes = engine().scenes();
  int next = scenes.ActiveSceneIndex() + 1;
  engine::SaveStore& store = engine().store();
  if (next >= scenes.SceneCount()) {
    // The last level is won: the game starts over from nothing.
    WipeSavedGame(engine());
    next = 1;
  }
  store.SetInt(saved::kLastBuildIndex, next);
  if (const engine::GameObject* p = player.Get()) ShowWinEffect(p->transform().Position());
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayWinSound();
  Invoke("CallWinPanel", kWinPanelDelay);
}

void GameManager::ShowWinEffect(engine::Vec3 position) {
  const engine::GameObject* effect = WinEffect.Get();
  if (effect == nullptr) return;
  engine::Random& random = engine().random();
  const int count = random.Range(kWinBurstsMin, kWinBurstsMaxExclusive);
  for (int i = 0; i < count; ++i) {
    const float x = random.Range(-kWinBurstSpreadX, kWinBurstSpreadX);
    const float y = random.Range(0.0f, kWinBurstHeight);
    const float z = random.Range(-kWinBurstSpreadZ, kWinBurstSpreadZ);
    engine::GameObject& copy =
        engine().Instantiate(*effect, position + engine::Vec3(x, y, z), effect->transform().Rotation());
    if (auto* particles = copy.GetComponent<engine::ParticleEffect>()) {
      particles->startDelay = kWinBurstStagger * static_cast<float>(i);
      particles->Play();
    }
  }
}

void GameManager::SwitchFarm() {
  engine::SceneManager& scenes = engine().scenes();
  const int next = scenes.ActiveSceneIndex() + 1 < scenes.SceneCount() ? scenes.ActiveSceneIndex() + 1 : 1;
  engine::SaveStore& store = engine().store();
  store.SetInt(saved::kLastBuildIndex, next);
  if (DataManager* data = engine().registry().Get<DataManager>()) data->buildLvIndex = next;
  scenes.LoadScene(next);
}

void GameManager::GoToFarm(int index) { engine().scenes().LoadScene(index); }

void GameManager::RestartGame() { engine().scenes().LoadScene(1); }

bool GameManager::IsPointerOverUIObject() const {
  return engine().GetService<engine::InterfaceService>().IsPointerOverInterface();
}

// ---------------------------------------------------------------- trucks

void GameManager::AddNewTruckEggAt(engine::Vec3 position) {
  truckEggPos = position;
  Invoke("ShowTruckEgg", kNextTruckDelay);
  Show(PlaceHolder_EggTruck, true);
}

void GameManager::AddNewTruckChickenAt(engine::Vec3 position) {
  truckChickenPos = position;
  Invoke("ShowTruckChicken", kNextTruckDelay);
  Show(PlaceHolder_ChickenTruck, true);
}

void GameManager::AddNewTruckMilkAt(engine::Vec3 position) {
  truckMilkPos = position;
  Invoke("ShowTruckMilk", kNextTruckDelay);
}

void GameManager::AddNewTruckPigAt(engine::Vec3 position) {
  truckPigPos = position;
  Invoke("ShowTruckPig", kNextTruckDelay);
}

void GameManager::AddNewTruckBeeAt(engine::Vec3 position) {
  truckBeePos = position;
  Invoke("ShowTruckBee", kNextTruckDelay);
}

void GameManager::AddNewTruckHoneyAt(engine::Vec3 position) {
  truckHoneyPos = position;
  Invoke("ShowTruckHoney", kNextTruckDelay);
}

void GameManager::PlaceTruck(const engine::Handle<engine::GameObject>& truck, engine::Vec3 position, bool turn) {
  const engine::GameObject* source = truck.Get();
  if (source == nullptr) return;
  const engine::Quat rotation =
      turn ? engine::QuatFromEuler({0.0f, kTurnedTruckYaw, 0.0f}) : source->transform().Rotation();
  engine().Instantiate(*source, position, rotation);
}

// The placeholder marks the empty spot only while its truck is on the way.
void GameManager::ShowTruckEgg() {
  PlaceTruck(TruckEgg, truckEggPos, true);
  Show(PlaceHolder_EggTruck, false);
}

void GameManager::ShowTruckChicken() {
  PlaceTruck(TruckChicken, truckChickenPos, true);
  Show(PlaceHolder_ChickenTruck, false);
}

void GameManager::ShowTruckMilk() { PlaceTruck(TruckMilk, truckMilkPos, true); }
// The pig truck's template is already turned the way it stands.
void GameManager::ShowTruckPig() { PlaceTruck(TruckPig, truckPigPos, false); }
void GameManager::ShowTruckBee() { PlaceTruck(TruckBee, truckBeePos, true); }
void GameManager::ShowTruckHoney() { PlaceTruck(TruckHoney, truckHoneyPos, true); }

// ---------------------------------------------------------------- lookups

engine::GameObject* GameManager::OutputFor(ResourcesType kind) const {
  const auto* entry = EntryFor(Outputs, kind);
  return entry ? entry->Get() : nullptr;
}

std::string GameManager::BubbleWithoutSpaceFor(ResourcesType kind) const {
  const auto* entry = EntryFor(BubbleWithoutSpace, kind);
  return entry ? *entry : std::string();
}

std::string GameManager::BubbleWithSpaceFor(ResourcesType kind) const {
  const auto* entry = EntryFor(BubbleWithSpace, kind);
  return entry ? *entry : std::string();
}

std::string GameManager::CustomerBubbleFor(ResourcesType kind) const {
  const auto* entry = EntryFor(CustomerBubble, kind);
  return entry ? *entry : std::string();
}

}  // namespace game
