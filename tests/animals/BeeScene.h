// A bee farm built in code for the bee tests: the player, a bee field with its flight box,
// flower feed and honey shelf, its young-bee field with the walk home, and a hatcher with a
// label and a propolis holder. Frames are a fixed 0.02 s, one physics step each. There is no
// navigation mesh: young bees stand where they are put, bees fly by setting their position.
#pragma once

#include "AnimalScene.h"

#include "animals/BeeControl.h"
#include "animals/BeeField.h"
#include "animals/BeeHatcher.h"
#include "animals/LittleBeeField.h"
#include "animals/YoungAnimal.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/present/WorldText.h"

namespace beetest {

struct BeeFarm {
  game::BeeField* field = nullptr;
  game::LittleBeeField* young = nullptr;
  game::BeeHatcher* hatcher = nullptr;
  game::FinishProduct* honeyShelf = nullptr;
  game::FinishProduct* propolis = nullptr;
  engine::WorldText* label = nullptr;
};

struct BeeScene : animaltest::AnimalScene {
  engine::GameObject* beeTemplate = nullptr;
  engine::GameObject* youngTemplate = nullptr;
  engine::GameObject* honeyTemplate = nullptr;
  engine::GameObject* propolisTemplate = nullptr;

  BeeScene() {
    engine::Engine::BuildScope scope(engine);
    beeTemplate = &engine.CreateTemplate("Bee");
    beeTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Bee;
    beeTemplate->AddComponent<engine::CapsuleCollider>();
    beeTemplate->AddComponent<engine::SphereCollider>().isTrigger = true;
    beeTemplate->AddComponent<engine::NavMeshAgent>();
    beeTemplate->AddComponent<game::BeeControl>();
    youngTemplate = &engine.CreateTemplate("LittleBee");
    youngTemplate->AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& youngBee = youngTemplate->AddComponent<game::YoungAnimal>();
    youngBee.growthTime = 80.0f;
    youngBee.standsUp = true;
    honeyTemplate = &engine.CreateTemplate("Honey");
    honeyTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Honey;
    propolisTemplate = &engine.CreateTemplate("Propolis");
    propolisTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Propolis;
  }

  // A bee field numbered `index` (startup bees when nothing is saved), its young-bee field
  // and a hatcher of the same number, placed `x` metres along the farm.
  BeeFarm MakeFarm(int index, int startup, float x = 0.0f, int propolisRoom = 100) {
    engine::Engine::BuildScope scope(engine);
    BeeFarm farm;
    auto& fieldObject = engine.CreateObject("BeeField" + std::to_string(index));
    fieldObject.transform().localPosition = engine::Vec3(x, 0.0f, 0.0f);
    farm.field = &fieldObject.AddComponent<game::BeeField>();
    farm.field->fieldIndex = index;
    farm.field->StartupBee = startup;
    farm.field->BeeObj = beeTemplate;
    farm.field->HoneyObj = honeyTemplate;
    auto& area = engine.CreateObject("FlightArea", &fieldObject.transform());
    area.transform().localPosition = engine::Vec3(0.0f, 1.0f, 0.0f);
    auto& box = area.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = engine::Vec3(6.0f, 1.0f, 6.0f);
    farm.field->WalkableArea = &box;
    auto& feed = engine.CreateObject("Flowers", &fieldObject.transform());
    farm.field->FlowerFeed = &feed.AddComponent<game::Receiver>();
    farm.field->FlowerFeed->firstType = game::ResourcesType::Flower;
    auto& shelf = engine.CreateObject("HoneyShelf", &fieldObject.transform());
    farm.honeyShelf = &shelf.AddComponent<game::FinishProduct>();
    farm.honeyShelf->Capacity = 100;
    farm.honeyShelf->isFastStacking = true;
    farm.field->HoneyShelf = farm.honeyShelf;

    auto& youngObject = engine.CreateObject("LittleBeeField" + std::to_string(index));
    youngObject.transform().localPosition = engine::Vec3(x, 0.0f, 10.0f);
    farm.young = &youngObject.AddComponent<game::LittleBeeField>();
    farm.young->fieldIndex = index;
    farm.young->YoungObj = youngTemplate;
    farm.young->AdultObj = beeTemplate;
    farm.young->beeField = farm.field;
    auto& a = engine.CreateObject("PointA", &youngObject.transform());
    a.transform().localPosition = engine::Vec3(0.0f, 1.0f, -5.0f);
    auto& b = engine.CreateObject("PointB", &youngObject.transform());
    b.transform().localPosition = engine::Vec3(0.0f, 1.0f, -9.0f);
    farm.young->transformA = &a;
    farm.young->transformB = &b;
    farm.field->littleBeeField = farm.young;

    auto& hatcherObject = engine.CreateObject("BeeHatcher" + std::to_string(index));
    hatcherObject.transform().localPosition = engine::Vec3(x + 8.0f, 0.0f, 10.0f);
    farm.hatcher = &hatcherObject.AddComponent<game::BeeHatcher>();
    farm.hatcher->hatcherIndex = index;
    farm.hatcher->littleBeeField = farm.young;
    auto& hatchAt = engine.CreateObject("HatchingPoint", &hatcherObject.transform());
    hatchAt.transform().localPosition = engine::Vec3(0.0f, 0.5f, 0.0f);
    auto& firstWait = engine.CreateObject("FirstQueueingPoint", &hatcherObject.transform());
    firstWait.transform().localPosition = engine::Vec3(-1.0f, 0.5f, 0.0f);
    farm.hatcher->HatchingPoint = &hatchAt;
    farm.hatcher->FirstQueueingPoint = &firstWait;
    auto& label = engine.CreateObject("Label", &hatcherObject.transform());
    farm.label = &label.AddComponent<engine::WorldText>();
    farm.hatcher->TextCurrent = farm.label;
    auto& holder = engine.CreateObject("PropolisHolder", &hatcherObject.transform());
    farm.propolis = &holder.AddComponent<game::FinishProduct>();
    farm.propolis->Capacity = propolisRoom;
    farm.propolis->isFastStacking = true;
    farm.hatcher->PropolisHolder = farm.propolis;
    farm.hatcher->PropolisObj = propolisTemplate;
    return farm;
  }

  // A bee straight onto the player's stack, caught out of `farm`'s swarm.
  engine::GameObject& CatchBee(BeeFarm& farm) {
    engine::GameObject* bee = farm.field->Bees.back().Get();
    bee->GetComponent<game::BeeControl>()->BeingCaught(*playerObject);
    return *bee;
  }

  [[nodiscard]] int Saved(const std::string& key) { return engine.store().GetInt(key, -1); }
};

}  // namespace beetest
