// A small farm built in code for the animal tests: a player tagged "Player" with its carried
// stack and a body collider, chicken pens with a feed stack and two egg shelves, and item
// templates. Frames are a fixed 0.02 s, so every frame runs exactly one physics step. There
// is no navigation mesh, so animals stand still (their plans fail and are retried).
#pragma once

#include "support/PlayerScene.h"

#include <memory>
#include <string>

#include "animals/ChickenControl.h"
#include "animals/ChickenField.h"
#include "animals/RegisterAnimalTypes.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/PresentationTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/Outline.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/RegisterStationTypes.h"

namespace animaltest {

inline constexpr double kFrame = scenetest::kFrame;

struct Pen {
  game::ChickenField* field = nullptr;
  game::Receiver* feed = nullptr;
  game::FinishProduct* shelf = nullptr;
  game::FinishProduct* secondShelf = nullptr;
};

struct AnimalScene : scenetest::PlayerScene {
  engine::CapsuleCollider* playerBody = nullptr;
  engine::GameObject* chickenTemplate = nullptr;
  engine::GameObject* eggTemplate = nullptr;
  engine::GameObject* lastTemplate = nullptr;

  AnimalScene() {
    engine.random().Seed(7);
    engine::RegisterPhysicsTypes(engine.types());
    engine::RegisterNavigationTypes(engine.types());
    engine::RegisterPresentationTypes(engine.types());
    engine::RegisterAnimationTypes(engine.types());
    game::RegisterPlayerTypes(engine.types());
    game::RegisterStationTypes(engine.types());
    game::RegisterAnimalTypes(engine.types());
    engine::Engine::BuildScope scope(engine);
    AddPlayer(20);
    playerBody = &playerObject->AddComponent<engine::CapsuleCollider>();

    chickenTemplate = &engine.CreateTemplate("Chicken");
    chickenTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Chicken;
    chickenTemplate->AddComponent<engine::CapsuleCollider>();
    chickenTemplate->AddComponent<engine::SphereCollider>().isTrigger = true;
    chickenTemplate->AddComponent<engine::Outline>();
    lastTemplate = &engine.CreateTemplate("LastIndicator");
    chickenTemplate->AddComponent<game::ChickenControl>().LastObj = lastTemplate;
    eggTemplate = &engine.CreateTemplate("Egg");
    eggTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Egg;
  }

  // A pen with `startup` chickens when nothing is saved, shelves of `shelfCapacity` each.
  // The pen builds its flock on its first frame.
  Pen MakePen(int startup, int shelfCapacity = 100, game::ChickenType type = game::ChickenType::White) {
    engine::Engine::BuildScope scope(engine);
    Pen pen;
    auto& o = engine.CreateObject("ChickenField");
    pen.field = &o.AddComponent<game::ChickenField>();
    auto& feedObject = engine.CreateObject("CornFeed", &o.transform());
    pen.feed = &feedObject.AddComponent<game::Receiver>();
    pen.feed->firstType = game::ResourcesType::Corn;
    auto& shelfObject = engine.CreateObject("EggShelf", &o.transform());
    pen.shelf = &shelfObject.AddComponent<game::FinishProduct>();
    pen.shelf->Capacity = shelfCapacity;
    pen.shelf->isFastStacking = true;
    auto& secondObject = engine.CreateObject("SecondEggShelf", &o.transform());
    pen.secondShelf = &secondObject.AddComponent<game::FinishProduct>();
    pen.secondShelf->Capacity = shelfCapacity;
    pen.secondShelf->isFastStacking = true;
    auto& appear = engine.CreateObject("AppearPoint", &o.transform());
    appear.transform().localPosition = engine::Vec3(0.0f, 0.0f, 3.0f);
    pen.field->CornFeed = pen.feed;
    pen.field->EggShelf = pen.shelf;
    pen.field->SecondEggShelf = pen.secondShelf;
    pen.field->chickenAppearPoint = &appear;
    pen.field->ChikenObj = chickenTemplate;
    pen.field->EggObj = eggTemplate;
    pen.field->StartupChicken = startup;
    pen.field->chickenType = type;
    return pen;
  }

  // Puts `count` corn items into the pen's feed stack directly.
  void Feed(Pen& pen, int count) {
    for (int i = 0; i < count; ++i) pen.feed->firstInputs.emplace_back(&MakeItem(game::ResourcesType::Corn));
  }

  [[nodiscard]] static game::ChickenControl& Control(engine::GameObject& chicken) {
    return *chicken.GetComponent<game::ChickenControl>();
  }
  [[nodiscard]] static int Eggs(const Pen& pen) { return pen.shelf->currentLoad + pen.secondShelf->currentLoad; }
};

}  // namespace animaltest
