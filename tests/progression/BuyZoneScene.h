// A level built in code for the buy-zone tests. Scene 1 ("Farm") holds the game manager with
// its money counter, the player, the main camera with its follow, the unlock record and
// whatever the test's layout adds; reloading it rebuilds the same layout on the same saved
// state, as a second run of the level would. Frames are 0.02 s: one physics step each.
//
// The player's presence in a zone's trigger volume is played by a StandIn component that
// reports enter once and then a stay on every physics step, until told to leave.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/present/Camera.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/WorldText.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/AppearScript.h"
#include "presentation/MultipleTargetsCamera.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/BuyZone.h"
#include "progression/LevelManger.h"
#include "progression/RegisterBuyZoneTypes.h"

namespace buyzonetest {

inline constexpr double kFrame = 0.02;

// Reports the player in a zone's trigger volume: one enter, then a stay every physics step.
class StandIn : public engine::Component {
  HAYSTACK_COMPONENT(StandIn)

 public:
  engine::Handle<game::BuyZone> zone;
  engine::Handle<engine::GameObject> player;
  bool inside = false;

  void Enter() {
    inside = true;
    if (zone && player) zone->TriggerEntered(*player);
  }
  void Leave() {
    inside = false;
    if (zone && player) zone->TriggerLeft(*player);
  }
  void OnStep() override {
    if (inside && zone && player) zone->TriggerStayed(*player);
  }
};

struct Level {
  engine::GameObject* hub = nullptr;
  game::GameManager* gameManager = nullptr;
  game::MoneyManager* money = nullptr;
  engine::GameObject* playerObject = nullptr;
  game::Player* player = nullptr;
  game::MultipleTargetsCamera* camera = nullptr;
  game::LevelManger* record = nullptr;
  engine::GameObject* note = nullptr;  // the money note template
  std::map<std::string, engine::GameObject*> named;  // the layout's objects, inactive ones too
};

// Builds the level's own objects in a scene: `layout` adds zones and guarded objects and
// fills the record's list.
using Layout = std::function<void(engine::Engine&, Level&)>;

struct BuyZoneWorld {
  engine::Engine e;
  Level level;
  Layout layout;
  StandIn* standIn = nullptr;
  std::vector<std::string> log;  // what test observers saw, in order

  bool withRecord = true;

  explicit BuyZoneWorld(Layout l, bool record = true) : layout(std::move(l)), withRecord(record) {
    engine::RegisterPresentationTypes(e.types());
    engine::RegisterAnimationTypes(e.types());
    game::RegisterFrameTypes(e.types());
    game::RegisterPlayerTypes(e.types());
    game::RegisterBuyZoneTypes(e.types());
    game::RegisterPresentationTypes(e.types());
    e.types().Register<StandIn>();
    e.scenes().AddScene({"Start", [](engine::Engine&) { return std::nullopt; }});
    e.scenes().AddScene({"Farm", [this](engine::Engine& en) {
                           Build(en);
                           return std::nullopt;
                         }});
    {
      engine::Engine::BuildScope scope(e);
      e.CreateObject("DataManager").AddComponent<game::DataManager>().isDebug = true;
    }
    Load();
  }

  // Loads (or reloads) the level; `before` may write saved state first.
  void Load(const std::function<void(engine::SaveStore&)>& before = {}) {
    if (before) before(e.store());
    e.scenes().LoadSceneImmediately(1);
    Run(1);  // every component has started
  }

  void Build(engine::Engine& en) {
    level = Level{};
    Level& l = level;
    l.hub = &en.CreateObject("GameManager");
    l.hub->tag = "GameManager";
    l.gameManager = &l.hub->AddComponent<game::GameManager>();
    l.money = &l.hub->AddComponent<game::MoneyManager>();
    l.playerObject = &en.CreateObject("Player");
    l.playerObject->tag = "Player";
    l.player = &l.playerObject->AddComponent<game::Player>();
    l.gameManager->player = l.playerObject;
    engine::GameObject& cam = en.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.0f, 20.0f, -20.0f};
    auto& lens = cam.AddComponent<engine::Camera>();
    lens.orthographic = true;
    lens.orthographicSize = 14.5f;
    l.camera = &cam.AddComponent<game::MultipleTargetsCamera>();
    l.note = &en.CreateTemplate("MoneyNote");
    if (withRecord) l.record = &en.CreateObject("LevelManger").AddComponent<game::LevelManger>();
    engine::GameObject& stand = en.CreateObject("StandIn");
    standIn = &stand.AddComponent<StandIn>();
    standIn->player = l.playerObject;
    layout(en, l);
  }

  // A buy zone on its own object, with a price label, the note template and the player standing-in.
  game::BuyZone& AddZone(engine::Engine& en, const std::string& name, int price, bool active) {
    engine::GameObject& o = en.CreateObject(name);
    o.transform().localPosition = {0.0f, 0.0f, 6.0f};
    auto& zone = o.AddComponent<game::BuyZone>();
    o.AddComponent<game::AppearScript>();
    zone.requiredNum_First = price;
    engine::GameObject& label = en.CreateObject(name + "Label", &o.transform());
    zone.numText_first = &label.AddComponent<engine::WorldText>();
    zone.moneyObj = level.note;
    o.SetActive(active);
    level.named[name] = &o;
    return zone;
  }

  // A guarded object (a pen, a machine) with its appear effect.
  engine::GameObject& AddObject(engine::Engine& en, const std::string& name, bool active) {
    engine::GameObject& o = en.CreateObject(name);
    o.AddComponent<game::AppearScript>();
    o.SetActive(active);
    level.named[name] = &o;
    return o;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(kFrame);
  }
  void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kFrame + 0.5)); }

  void StandOn(game::BuyZone& zone) {
    standIn->zone = &zone;
    standIn->Enter();
  }
  void Leave() { standIn->Leave(); }

  void SetMoney(int amount) {
    level.money->currentMoney = amount;
    if (game::DataManager* data = e.registry().Get<game::DataManager>()) data->currentMoney = amount;
  }
  [[nodiscard]] int Money() const { return level.money->currentMoney; }
  [[nodiscard]] int Saved(const std::string& suffix) { return e.store().GetInt("Farm" + suffix, -1); }
  [[nodiscard]] engine::GameObject& Object(const std::string& name) const { return *level.named.at(name); }
  [[nodiscard]] game::BuyZone& Zone(const std::string& name) const {
    return *Object(name).GetComponent<game::BuyZone>();
  }
};

}  // namespace buyzonetest
