// A level with everything the upgrades touch, built in code: game data, the game manager
// with its money counter, the upgrade manager, a player with its stack and equipment models,
// the upgrade panel (hidden) with its menu and buttons, and the red-dot checker. Haptics and
// the glow are recorded. Frames are 0.02 s, one physics step each.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/present/Button.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Image.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/RecordingHapticsBackend.h"
#include "engine/present/Text.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/UpgradeManager.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradeRedDotChecker.h"

namespace progressiontest {

// Converts seconds to the frame counts that Run takes: 50 frames make one second, so Run(20)
// advances 0.4 s and Run(30) 0.6 s.
inline constexpr double kFrame = 0.02;

// The engine member holds the objects; the raw pointers only borrow from it and are valid while
// this scene lives. The constructor fills every one of them, so a test can use them straight away.
struct UpgradeScene {
  engine::Engine e;
  game::DataManager* data = nullptr;
  game::GameManager* gm = nullptr;
  game::MoneyManager* money = nullptr;
  game::UpgradeManager* upgrades = nullptr;
  game::Player* player = nullptr;
  game::CollectedResources* stack = nullptr;
  game::UpgradeMenu* menu = nullptr;
  game::UpgradeRedDotChecker* dot = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* redDot = nullptr;
  engine::RecordingHapticsBackend* haptics = nullptr;

  // `before` runs on the store before anything is created, like a previous run's save.
  template <class Before>
  explicit UpgradeScene(int savedMoney, Before&& before) {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterProgressionTypes(e.types());
    // The loader builds nothing, so loading one of these scenes makes it current without adding
    // objects to those made below.
    for (int i = 0; i < 3; ++i)
      e.scenes().AddScene({"scene" + std::to_string(i), [](engine::Engine&) { return std::nullopt; }});
    e.scenes().LoadSceneImmediately(1);
    auto recorder = std::make_unique<engine::RecordingHapticsBackend>();
    // Taken before the move below, which leaves recorder null; the haptics service owns the
    // backend from then on.
    haptics = recorder.get();
    e.GetService<engine::HapticsService>().SetBackend(std::move(recorder));
    // Written ahead of the callback, so `before` can replace the starting money as well as add
    // other keys.
    e.store().SetInt("currentMoney", savedMoney);
    before(e.store());

    // Stays open to the end of the constructor, so the components are enabled only after the
    // prices, references and hidden states below are set. Ending it earlier would let them start
    // half wired.
    engine::Engine::BuildScope scope(e);
    auto& dataObject = e.CreateObject("DataManager");
    data = &dataObject.AddComponent<game::DataManager>();
    data->isDebug = true;

    auto& hub = e.CreateObject("GameManager");
    hub.tag = "GameManager";
    gm = &hub.AddComponent<game::GameManager>();
    money = &hub.AddComponent<game::MoneyManager>();
    upgrades = &e.CreateObject("UpgradeManager").AddComponent<game::UpgradeManager>();
    auto& glow = e.CreateTemplate("UpgradeGlow");
    upgrades->upgradeEffect = &glow;

    auto& body = e.CreateObject("Player");
    body.tag = "Player";
    auto& mount = e.CreateObject("Collected_Normal", &body.transform());
    stack = &e.CreateObject("Stack", &mount.transform()).AddComponent<game::CollectedResources>();
    player = &body.AddComponent<game::Player>();
    player->collected = stack;
    player->Collected_Normal = &mount;
    for (auto* model : {&player->Skateboard, &player->Cart, &player->Car})
      *model = &e.CreateObject("Model", &body.transform());
    gm->player = &body;

    panel = &e.CreateObject("UpgradePanel");
    // Hidden from the start, so a test that later finds the panel active knows that something
    // opened it.
    panel->SetActive(false);
    gm->UpgradePanel = panel;
    menu = &panel->AddComponent<game::UpgradeMenu>();
    menu->Speed_BuyButton = &MakeButton("Speed_BuyButton");
    menu->HeavyCapacity_BuyButton = &MakeButton("HeavyCapacity_BuyButton");
    menu->lightCapacity_BuyButton = &MakeButton("lightCapacity_BuyButton");
    menu->Equipment_BuyButton = &MakeButton("Equipment_BuyButton");
    menu->Speed_CurrentLvText = &MakeLabel("Speed_CurrentLvText");
    menu->HeavyCapacity_CurrentLvText = &MakeLabel("HeavyCapacity_CurrentLvText");
    menu->LightCapacity_CurrentLvText = &MakeLabel("LightCapacity_CurrentLvText");
    menu->Equipment_DescriptionText = &MakeLabel("Equipment_DescriptionText");
    auto& equipmentImage = e.CreateObject("Equipment_Image", &panel->transform());
    menu->Equipment_Image = &equipmentImage.AddComponent<engine::Image>();
    menu->Equipment_Image->sprite = "skateboard";
    menu->Equipment_Sprite_Trolley = "trolley";
    menu->Equipment_Sprite_Liftfork = "liftfork";
    menu->TickSprite = "tick";
    // The red-dot tests depend on these amounts: 400 in the counter covers the skateboard at 300
    // but not the trolley at 2000.
    menu->skateboard_Price = 300;
    menu->trolley_Price = 2000;
    menu->liftfork_Price = 6000;

    auto& dotObject = e.CreateObject("RedDotChecker");
    dot = &dotObject.AddComponent<game::UpgradeRedDotChecker>();
    redDot = &e.CreateObject("RedDot", &dotObject.transform());
    redDot->SetActive(false);
    dot->redDot = redDot;
    dot->moneyManager = money;
    dot->upgradeMenu = menu;
    // The menu and the checker point at each other, so this link has to wait until both exist.
    menu->upgradeRedDotChecker = dot;
  }
  // Delegates with a callback that leaves the store alone, so currentMoney is the only key seeded.
  explicit UpgradeScene(int savedMoney = 0) : UpgradeScene(savedMoney, [](engine::SaveStore&) {}) {}

  // Parents the button to the panel, so the panel must be set first. The Text on the Price child
  // is what PriceOf finds.
  engine::Button& MakeButton(const std::string& name) {
    auto& o = e.CreateObject(name, &panel->transform());
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    e.CreateObject("Price", &o.transform()).AddComponent<engine::Text>();
    return button;
  }
  engine::Text& MakeLabel(const std::string& name) {
    return e.CreateObject(name, &panel->transform()).AddComponent<engine::Text>();
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(kFrame);
  }
  // Needs a set handle and a Text at or below the button, as MakeButton arranges, because the
  // result is dereferenced directly.
  static engine::Text& PriceOf(const engine::Handle<engine::Button>& b) {
    return *b->gameObject().GetComponentInChildren<engine::Text>(true);
  }
  // Gives -1 for a key that is absent, which keeps it apart from a saved 0.
  [[nodiscard]] int Saved(const std::string& key) { return e.store().GetInt(key, -1); }
};

}  // namespace progressiontest
