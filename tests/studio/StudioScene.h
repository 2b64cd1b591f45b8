// A small studio built in code for the dance-studio tests: 40 x 40 m of walkable ground with
// its navigation mesh, the player, the game data with the rooms' base prices, the game
// manager with its money counter, the level manager's store, and desks, rooms, students,
// shelves and egg tables made on demand. Frames are a fixed 0.02 s (one physics step each);
// students walk fast so a trip takes a second or two.
#pragma once

#include "support/PlayerScene.h"

#include <string>
#include <vector>

#include "customers/MoneyZone.h"
#include "customers/RegisterCustomerTypes.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/present/PresentationTypes.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/WorldText.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "frame/RegisterFrameTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "progression/LevelManger.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "stations/RegisterStationTypes.h"
#include "studio/DanceZone.h"
#include "studio/DancingRoom.h"
#include "studio/EggTable.h"
#include "studio/FrontDesk.h"
#include "studio/RegisterStudioTypes.h"
#include "studio/Student.h"
#include "studio/Tutor.h"

namespace studiotest {

// The pointers refer to objects that live in the engine and are filled in by the constructor, so
// they don't own anything. Tests build on top with the Make functions, then run frames to let the
// new objects act. Both templates stay out of the running level until copied.
struct StudioScene : scenetest::PlayerScene {
  game::DataManager* data = nullptr;
  game::GameManager* gameManager = nullptr;
  game::MoneyManager* money = nullptr;
  game::LevelManger* store = nullptr;
  engine::GameObject* studentTemplate = nullptr;
  engine::GameObject* fullSign = nullptr;
  engine::GameObject* exit = nullptr;

  // The students' looks, by style: blue, green, red, purple.
  static inline const std::vector<engine::Vec4> kSkins{
      {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0.5f, 0, 0.5f, 1}};

  // Seeding comes first so that nothing draws from an unseeded generator, and a test with the same
  // seed repeats the same choices. The component types are registered next, before the first
  // object that uses them is built.
  explicit StudioScene(int capacity = 4, unsigned seed = 5) {
    engine.random().Seed(seed);
    engine::RegisterNavigationTypes(engine.types());
    engine::RegisterAnimationTypes(engine.types());
    engine::RegisterPresentationTypes(engine.types());
    game::RegisterFrameTypes(engine.types());
    game::RegisterPlayerTypes(engine.types());
    game::RegisterStationTypes(engine.types());
    game::RegisterCustomerTypes(engine.types());
    game::RegisterBuyZoneTypes(engine.types());
    game::RegisterStudioTypes(engine.types());
    {
      engine::Engine::BuildScope scope(engine);
      auto& dataObject = engine.CreateObject("DataManager");
      data = &dataObject.AddComponent<game::DataManager>();
      data->isDebug = true;
      data->FriedEggPrice = 6;
      data->CokePrice = 8;
      auto& hub = engine.CreateObject("GameManager");
      hub.tag = "GameManager";
      gameManager = &hub.AddComponent<game::GameManager>();
      money = &hub.AddComponent<game::MoneyManager>();
      store = &engine.CreateObject("LevelManger").AddComponent<game::LevelManger>();
      AddPlayer(capacity);
      // Inside the ground, whose edge is at -20, but away from the desks and rooms that the tests
      // place around the middle. The player therefore takes no part until a test calls for it.
      playerObject->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -15.0f));
      fullSign = &engine.CreateTemplate("FullSign");
      fullSign->AddComponent<engine::WorldText>().text = "MAX";
      stack->MaxObj = fullSign;
      auto& ground = engine.CreateObject("Ground");
      // With a height of 0.1, a centre at -0.05 puts the top of the ground at 0, the height at
      // which everything else is placed.
      ground.transform().SetPosition(engine::Vec3(0.0f, -0.05f, 0.0f));
      // Centred on the origin, this reaches 20 m each way, so positions used by tests, and the
      // exit at z = 18, must stay within that.
      ground.AddComponent<engine::NavMeshSurface>().size = engine::Vec3(40.0f, 0.1f, 40.0f);
      exit = &engine.CreateObject("Exit");
      exit->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 18.0f));
      studentTemplate = &engine.CreateTemplate("Student");
      auto& walker = studentTemplate->AddComponent<engine::NavMeshAgent>();
      walker.speed = 8.0f;
      // Full speed is reached in 8 / 40 = 0.2 s, after 0.8 m, so even short trips are quick.
      walker.acceleration = 40.0f;
      walker.stoppingDistance = 0.2f;
      walker.radius = 0.3f;
      // The renderer sits on a child of the template, and _skinnedMeshRenderer below points to it.
      // Tests read a student's colour through that field.
      auto& look = engine.CreateObject("Look", &studentTemplate->transform());
      auto& body = look.AddComponent<engine::MeshRenderer>();
      auto& hands = engine.CreateObject("Hands", &studentTemplate->transform());
      hands.AddComponent<game::CollectedResources>().capacity = 2;
      auto& figure = studentTemplate->AddComponent<game::Student>();
      figure._skinnedMeshRenderer = &body;
      // One material per style in the order of kSkins, so a style's number picks the same entry in
      // both lists.
      for (const engine::Vec4& c : kSkins) figure.SkinsMats.push_back(engine::Material{"skin", c, ""});
    }
    // Runs after the build scope has closed, when the ground is in place. The objects made later
    // by MakeRoom and MakeDesk add no walkable surface, so one build lasts for the whole test.
    engine.GetService<engine::NavigationService>().Rebuild();
  }

  // Counts the copies in the level. The template isn't among them, which is why tests can expect
  // zero before a desk sends anyone.
  int StudentsAlive() { return static_cast<int>(engine.FindComponents<game::Student>().size()); }
  // Any WorldText counts as a full sign, so a test that adds other text to the level can't use
  // this count.
  int FullSignsShown() { return static_cast<int>(engine.FindComponents<engine::WorldText>().size()); }

  // A room of `spots` spots in a row along x at `at`, with its tutor and money zone.
  game::DancingRoom& MakeRoom(game::DanceType type, int spots, engine::Vec3 at, int decorations = 0) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Room");
    o.transform().SetPosition(at);
    auto& room = o.AddComponent<game::DancingRoom>();
    room.danceType = type;
    auto& teacher = engine.CreateObject("Tutor", &o.transform());
    // Children are placed relative to the room. A room at z = 8 has its tutor at z = 12.
    teacher.transform().localPosition = engine::Vec3(0.0f, 0.0f, 4.0f);
    room.tutor = &teacher.AddComponent<game::Tutor>();
    auto& cash = engine.CreateObject("Money", &o.transform());
    cash.transform().localPosition = engine::Vec3(4.0f, 0.0f, 0.0f);
    room.moneyZone = &cash.AddComponent<game::MoneyZone>();
    for (int i = 0; i < spots; ++i) {
      auto& spot = engine.CreateObject("Spot" + std::to_string(i), &o.transform());
      // Spots stand 2 m apart, starting at the room's own position: x offsets 0, 2, 4 for three
      // spots. Index i in danceZones is the spot at offset 2i.
      spot.transform().localPosition = engine::Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f);
      room.danceZones.emplace_back(&spot.AddComponent<game::DanceZone>());
    }
    for (int i = 0; i < decorations; ++i) {
      auto& decoration = engine.CreateObject("Decoration" + std::to_string(i), &o.transform());
      // Decorations start hidden and are listed in the order they are made.
      decoration.SetActive(false);
      room.Upgrades.emplace_back(&decoration);
    }
    return room;
  }

  // The room must be made first, with all its spots, because the desk takes the list as it stands
  // at this moment. The caller passes the same style to both, as nothing here compares them.
  game::FrontDesk& MakeDesk(game::DanceType type, const game::DancingRoom& room, engine::Vec3 at) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Desk");
    o.transform().SetPosition(at);
    auto& desk = o.AddComponent<game::FrontDesk>();
    desk.danceType = type;
    desk.student = studentTemplate;
    auto& door = engine.CreateObject("Door", &o.transform());
    // Six metres from the desk along -z, so for a desk at (6, 0, 0) the door is at (6, 0, -6).
    // That distance gives new students a walk before they stand in line.
    door.transform().localPosition = engine::Vec3(0.0f, 0.0f, -6.0f);
    desk.DoorTransform = &door;
    desk.ExitTransform = exit;
    desk.danceZones = room.danceZones;
    return desk;
  }

  // A student already in the player's line, as a desk hands one over.
  game::Student& MakeFollower(game::DanceType type, engine::Vec3 at) {
    engine::GameObject& copy = engine.Instantiate(*studentTemplate, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& figure = *copy.GetComponent<game::Student>();
    figure.danceType = type;
    figure.exitPoint = exit;
    // The student is put in the state that a queued one has on reaching its place, so that joining
    // the player's line starts from the same state as a handover at a desk.
    figure.studentStatus = game::StudentStatus::LinningUp;
    // Lets the copy live through one frame before it is used, so each call also moves the game on
    // by 0.02 s.
    Run(1);
    figure.AddToPlayerQueue(*player);
    return figure;
  }

  // Runs until `done` holds or `seconds` pass; true when it held.
  template <class Done>
  bool RunUntil(Done&& done, double seconds) {
    // The condition is tested before each frame, so one that already holds returns at once and no
    // time passes. A limit of 3 s allows about 150 frames.
    for (double t = 0.0; t < seconds; t += scenetest::kFrame) {
      if (done()) return true;
      engine.RunFrame(scenetest::kFrame);
    }
    // Catches a condition that became true in the very last frame.
    return done();
  }
};

}  // namespace studiotest
