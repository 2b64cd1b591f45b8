// The animal tests' small farm with herds: a pig or cow field (feed stack, two product
// shelves, appear point), the young field its young grow up in (with a hatching stack) and a
// birth-place receiver with holders. Young grow up in `growth` seconds so tests stay short.
#pragma once

#include "AnimalScene.h"

#include <string>

#include "animals/BirthPlaceHolder.h"
#include "animals/BirthPlaceReceiver.h"
#include "animals/HerdAnimal.h"
#include "animals/CowField.h"
#include "animals/PigField.h"
#include "animals/YoungAnimal.h"
#include "animals/YoungField.h"
#include "engine/physics/Rigidbody.h"

namespace animaltest {

// Plain pointers into the objects MakeHerd creates in the scene's engine. The struct owns nothing,
// so it can be copied freely, but it must not be used after the HerdScene is gone.
struct Herd {
  game::HerdField* field = nullptr;
  game::YoungField* young = nullptr;
  game::Receiver* feed = nullptr;
  game::FinishProduct* shelf = nullptr;
};

struct HerdScene : AnimalScene {
  // The constructor fills these six templates, and MakeHerd and MakeBirthPlaces hand them on to
  // the fields, so a component a test adds to a template has to go on before the animals are made
  // from it.
  engine::GameObject* pigTemplate = nullptr;
  engine::GameObject* cowTemplate = nullptr;
  engine::GameObject* pigletTemplate = nullptr;
  engine::GameObject* calfTemplate = nullptr;
  engine::GameObject* pigletItemTemplate = nullptr;
  engine::GameObject* milkTemplate = nullptr;

  explicit HerdScene(float growth = 60.0f) {
    engine::Engine::BuildScope scope(engine);
    pigTemplate = &AdultTemplate("Pig", game::ResourcesType::Pig, game::HerdKind::Pig);
    cowTemplate = &AdultTemplate("Cow", game::ResourcesType::Cow, game::HerdKind::Cow);
    // The piglet tumbles and the calf does not. MakeHerd sets `tumbleIn` on the young field by the
    // same split, so the two have to change together.
    pigletTemplate = &YoungTemplate("Piglet", growth, true);
    calfTemplate = &YoungTemplate("Calf", growth, false);
    pigletItemTemplate = &engine.CreateTemplate("PigletItem");
    // This is the item that lies on the pig field's shelf and goes into the hatch, not the walking
    // piglet. Its Piggy type has to match the hatch's `firstType` in MakeHerd.
    pigletItemTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Piggy;
    milkTemplate = &engine.CreateTemplate("Milk");
    milkTemplate->AddComponent<game::ResourcesItem>().resourcesType = game::ResourcesType::Milk;
  }

  engine::GameObject& AdultTemplate(const char* name, game::ResourcesType type, game::HerdKind kind) {
    engine::GameObject& t = engine.CreateTemplate(name);
    t.AddComponent<game::ResourcesItem>().resourcesType = type;
    t.AddComponent<engine::CapsuleCollider>();
    t.AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& control = t.AddComponent<game::HerdAnimal>();
    control.kind = kind;
    control.LastObj = lastTemplate;
    return t;
  }

  engine::GameObject& YoungTemplate(const char* name, float growth, bool tumbles) {
    engine::GameObject& t = engine.CreateTemplate(name);
    t.AddComponent<engine::CapsuleCollider>();
    t.AddComponent<engine::SphereCollider>().isTrigger = true;
    // A young one starts out kinematic. A tumbling piglet is switched to physics while it falls
    // and back again once it stands, which the piglet test checks.
    t.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& control = t.AddComponent<game::YoungAnimal>();
    control.growthTime = growth;
    // The timing tests leave little slack around `growth`, 0.1 s on a growth of 100 in the calf
    // test, so another jitter can break them.
    control.growthJitter = 1;
    control.tumbles = tumbles;
    return t;
  }

  // A field of `kind` named `name` with its young field; `startup` < 0 keeps the kind's own.
  Herd MakeHerd(game::HerdKind kind, int startup = -1, const std::string& name = "Field") {
    engine::Engine::BuildScope scope(engine);
    Herd herd;
    // Tests read the saved counts under keys built from this name, such as "/Field/pignum" and
    // "/FieldYoung/littlepignum", so a renamed herd needs other keys.
    auto& o = engine.CreateObject(name);
    if (kind == game::HerdKind::Pig) {
      herd.field = &o.AddComponent<game::PigField>();
    } else {
      herd.field = &o.AddComponent<game::CowField>();
    }
    herd.field->StartupAnimals = startup;
    auto& feedObject = engine.CreateObject("Feed", &o.transform());
    herd.feed = &feedObject.AddComponent<game::Receiver>();
    herd.feed->firstType = game::ResourcesType::Corn;
    auto& shelfObject = engine.CreateObject("Shelf", &o.transform());
    herd.shelf = &shelfObject.AddComponent<game::FinishProduct>();
    herd.shelf->Capacity = 100;
    herd.shelf->isFastStacking = true;
    herd.field->CornFeed = herd.feed;
    herd.field->ProductShelf = herd.shelf;
    const bool pigs = kind == game::HerdKind::Pig;
    herd.field->AnimalObj = pigs ? pigTemplate : cowTemplate;
    herd.field->ProductObj = pigs ? pigletItemTemplate : milkTemplate;

    auto& youngObject = engine.CreateObject(name + "Young");
    // The navigation test centres its floor and its walkable square on this same x of 20, so
    // moving the young field means moving them too.
    youngObject.transform().localPosition = engine::Vec3(20.0f, 0.0f, 0.0f);
    herd.young = &youngObject.AddComponent<game::YoungField>();
    herd.young->kind = kind;
    herd.young->YoungObj = pigs ? pigletTemplate : calfTemplate;
    // Reads what was set on the adult field above, so the field's `AnimalObj` must be assigned
    // first. The young then grow into the same kind of adult the field holds.
    herd.young->AdultObj = herd.field->AnimalObj;
    herd.young->adultField = herd.field;
    herd.young->tumbleIn = pigs;
    auto& hatch = engine.CreateObject("Hatch", &youngObject.transform());
    herd.young->hatchInput = &hatch.AddComponent<game::Receiver>();
    herd.young->hatchInput->firstType = game::ResourcesType::Piggy;
    // Only a cow field is linked to its young field. A pig field keeps its default here, and the
    // tests expect that a drove down to one pig gets no free piglet.
    if (!pigs) herd.field->youngField = herd.young;
    return herd;
  }

  // A birth-place receiver with `holders` places, sending calves and cows to `herd`.
  game::BirthPlaceReceiver& MakeBirthPlaces(const Herd& herd, int holders) {
    engine::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("BirthPlaces");
    auto& receiver = o.AddComponent<game::BirthPlaceReceiver>();
    receiver.TextCurrent = &o.AddComponent<engine::WorldText>();
    receiver.cowField = herd.field;
    receiver.youngField = herd.young;
    receiver.LittleCowObj = calfTemplate;
    for (int i = 0; i < holders; ++i) {
      auto& h = engine.CreateObject("Holder" + std::to_string(i), &o.transform());
      // The holders stand in a row 2 m apart, so holder 3 is at x = 6 from the receiver.
      h.transform().localPosition = engine::Vec3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f);
      h.AddComponent<game::BirthPlaceHolder>();
    }
    return receiver;
  }

  // The object must carry a HerdAnimal, as the pointer is dereferenced without a check.
  [[nodiscard]] static game::HerdAnimal& Animal(engine::GameObject& o) { return *o.GetComponent<game::HerdAnimal>(); }
  // Catches `animal` by the player's body.
  void Catch(engine::GameObject& animal) { Animal(animal).OnContact(*playerBody); }
  // A key that was never saved reads as -1, which keeps it apart from a saved count of 0.
  [[nodiscard]] int Saved(const std::string& key) { return engine.store().GetInt(key, -1); }
};

}  // namespace animaltest
