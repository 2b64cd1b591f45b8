// Sections, buy zones and appearing areas switch objects off and on, at any moment of their
// work. Every field, station and animal that runs loops is switched off mid-work, left off
// for a second and switched on again: it must go back to work, without starting over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animals/AnimalControl.h"
#include "animals/AnimalScene.h"
#include "animals/ChickControl.h"
#include "animals/ChickField.h"
#include "animals/DeerControl.h"
#include "animals/DuckControl.h"
#include "animals/FeedableChicken.h"
#include "animals/FishMovement.h"
#include "customers/CustomerScene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "stations/ShelfScene.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ResourcesType;
namespace NavArea = engine::NavArea;

// One piece of the game at work, ready to be switched off.
struct Trial {
  std::shared_ptr<scenetest::PlayerScene> scene;
  GameObject* target = nullptr;
  // What the player does every frame while the target is on (standing at a station).
  std::function<void()> eachFrame;
  // After switching on: time to pick the work up, then the watch for it.
  double settle = 0.0;
  double watchSeconds = 6.0;
  // Takes the baseline when the watch starts; the check it returns, asked after every frame
  // of the watch, says whether the work has gone on.
  std::function<std::function<bool()>()> watch;
};

// Plays `seconds`; true when `check` held after any of the frames.
bool PlayTrial(Trial& t, double seconds, const std::function<bool()>& check = {}) {
  const int frames = static_cast<int>(seconds / scenetest::kFrame + 0.5);
  bool held = false;
  for (int i = 0; i < frames; ++i) {
    if (t.eachFrame && t.target->ActiveInHierarchy()) t.eachFrame();
    t.scene->engine.RunFrame(scenetest::kFrame);
    if (check && !held) held = check();
  }
  return held;
}

// ------------------------------------------------------------------ animals

// A 40 x 40 m ground whose middle (x, z in [-6, 6]) is the animals' area; built after the
// animals are in place.
void LayGround(engine::Engine& engine) {
  {
    engine::Engine::BuildScope scope(engine);
    const struct {
      const char* name;
      Vec3 size;
      int area;
    } floors[] = {{"Ground", {40, 0.1f, 40}, NavArea::Ground}, {"AnimalFloor", {12, 0.1f, 12}, NavArea::Animals}};
    for (const auto& f : floors) {
      GameObject& o = engine.CreateObject(f.name);
      o.transform().SetPosition(Vec3(0.0f, -0.05f, 0.0f));
      auto& surface = o.AddComponent<engine::NavMeshSurface>();
      surface.size = f.size;
      surface.area = f.area;
    }
  }
  auto& nav = engine.GetService<engine::NavigationService>();
  EXPECT_TRUE(nav.Rebuild().ok) << nav.LastBuild().message;
}

engine::NavMeshAgent& GiveAgent(GameObject& o, bool enabled = true) {
  auto& agent = o.AddComponent<engine::NavMeshAgent>();
  agent.speed = 2.0f;
  agent.SetEnabled(enabled);
  return agent;
}

// Whether any of `walkers` is more than half a metre from where it stood at the baseline.
std::function<std::function<bool()>()> AnyWalks(std::function<std::vector<GameObject*>()> walkers) {
  return [walkers] {
    std::vector<std::pair<engine::Handle<GameObject>, Vec3>> at;
    for (GameObject* o : walkers()) at.emplace_back(o, o->transform().Position());
    return std::function<bool()>([at] {
      for (const auto& [o, p] : at)
        if (o && glm::distance(o->transform().Position(), p) > 0.5f) return true;
      return false;
    });
  };
}

std::vector<GameObject*> PenFlock(const animaltest::Pen& pen) {
  std::vector<GameObject*> out;
  for (const auto& c : pen.field->Chickens)
    if (c) out.push_back(c.Get());
  return out;
}

// A pen whose chickens have agents on the ground above, standing in its middle.
std::shared_ptr<animaltest::AnimalScene> FarmWithAgents(animaltest::Pen& pen, int chickens) {
  auto s = std::make_shared<animaltest::AnimalScene>();
  {
    engine::Engine::BuildScope scope(s->engine);
    GiveAgent(*s->chickenTemplate, false).areaMask = NavArea::MaskOf(NavArea::Animals);
  }
  pen = s->MakePen(chickens);
  pen.field->transform().SetPosition(Vec3(0.0f, 0.0f, -3.0f));
  LayGround(s->engine);
  return s;
}

Trial PenLays() {
  auto s = std::make_shared<animaltest::AnimalScene>();
  animaltest::Pen pen = s->MakePen(12);
  s->Run(1);
  s->Feed(pen, 50);
  s->RunSeconds(3.0);  // in production, between two eggs
  Trial t{s, &pen.field->gameObject()};
  t.watch = [pen] {
    const int before = animaltest::AnimalScene::Eggs(pen);
    return std::function<bool()>([pen, before] { return animaltest::AnimalScene::Eggs(pen) > before; });
  };
  return t;
}

Trial PenChickensWander() {
  animaltest::Pen pen;
  auto s = FarmWithAgents(pen, 3);
  s->RunSeconds(8.0);
  Trial t{s, &pen.field->gameObject()};
  // Long enough for a chicken whose wander had died to finish the walk it was on.
  t.settle = 8.0;
  t.watchSeconds = 25.0;
  t.watch = AnyWalks([pen] { return PenFlock(pen); });
  return t;
}

Trial ChickenFlees() {
  animaltest::Pen pen;
  auto s = FarmWithAgents(pen, 3);
  s->RunSeconds(4.0);
  GameObject& chicken = *pen.field->Chickens.front();
  // The player keeps three metres off on the chicken's outer side, so it flees across the
  // middle of the area instead of into a fence corner.
  const auto chase = [&chicken, player = s->playerObject] {
    Vec3 out = chicken.transform().Position() - Vec3(0.0f, 0.0f, -3.0f);
    out.y = 0.0f;
    out = glm::length(out) > 0.1f ? glm::normalize(out) : Vec3(1.0f, 0.0f, 0.0f);
    player->transform().SetPosition(chicken.transform().Position() + out * 3.0f);
  };
  chase();
  animaltest::AnimalScene::Control(chicken).PlayerEntered(*s->playerObject);
  s->RunSeconds(0.5);
  Trial t{s, &chicken};
  t.eachFrame = chase;
  t.settle = 3.0;
  t.watch = AnyWalks([&chicken] { return std::vector<GameObject*>{&chicken}; });
  return t;
}

Trial ChickenWalksIntoThePen() {
  animaltest::Pen pen;
  auto s = FarmWithAgents(pen, 2);
  s->Run(1);
  GameObject* door = nullptr;
  GameObject* inside = nullptr;
  {
    engine::Engine::BuildScope scope(s->engine);
    door = &s->engine.CreateObject("Door");
    door->transform().SetPosition(Vec3(-4.0f, 0.0f, 0.0f));
    inside = &s->engine.CreateObject("Inside");
    inside->transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
  }
  GameObject& chicken = s->engine.Instantiate(*s->chickenTemplate, Vec3(-8.0f, 0.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  pen.field->AddChicken(chicken);
  animaltest::AnimalScene::Control(chicken).MoveToChickenField(*pen.field, *door, *inside);
  s->RunSeconds(1.5);  // on the way to the door
  Trial t{s, &chicken};
  t.watchSeconds = 10.0;
  t.watch = [&chicken, pen] {
    return std::function<bool()>([&chicken, pen] {
      return chicken.transform().Parent() == &pen.field->transform() && animaltest::AnimalScene::Control(chicken).isReady;
    });
  };
  return t;
}

Trial ChickenMillsAboutOnTheTruck() {
  auto s = std::make_shared<animaltest::AnimalScene>();
  animaltest::Pen pen = s->MakePen(3);
  s->RunSeconds(3.1);
  GameObject& chicken = *pen.field->Chickens.front();
  game::ChickenControl& control = animaltest::AnimalScene::Control(chicken);
  control.OnContact(*s->playerBody);
  engine::BoxCollider* bed = nullptr;
  {
    engine::Engine::BuildScope scope(s->engine);
    GameObject& truck = s->engine.CreateObject("TruckBed");
    truck.transform().SetPosition(Vec3(20.0f, 1.0f, 0.0f));
    bed = &truck.AddComponent<engine::BoxCollider>();
    bed->size = Vec3(4.0f, 1.0f, 2.0f);
    bed->isTrigger = true;
  }
  chicken.transform().SetParent(&bed->transform(), false);
  chicken.transform().localPosition = Vec3(0.0f);
  control.OnTruck(*bed);
  s->RunSeconds(0.5);
  Trial t{s, &bed->gameObject()};
  t.watchSeconds = 25.0;
  t.watch = AnyWalks([&chicken] { return std::vector<GameObject*>{&chicken}; });
  return t;
}

struct Nursery {
  std::shared_ptr<animaltest::AnimalScene> s;
  game::ChickField* field = nullptr;
};

Nursery MakeNursery(bool walking) {
  Nursery n;
  animaltest::Pen pen;
  n.s = walking ? FarmWithAgents(pen, 1) : std::make_shared<animaltest::AnimalScene>();
  if (!walking) pen = n.s->MakePen(1);
  engine::Engine::BuildScope scope(n.s->engine);
  GameObject& chick = n.s->engine.CreateTemplate("Chick");
  if (walking) GiveAgent(chick, false).areaMask = NavArea::MaskOf(NavArea::Animals);
  chick.AddComponent<game::ChickControl>();
  GameObject& o = n.s->engine.CreateObject("ChickField");
  n.field = &o.AddComponent<game::ChickField>();
  n.field->ChickObj = &chick;
  n.field->ChickenObj = n.s->chickenTemplate;
  n.field->chickenField = pen.field;
  return n;
}

Trial ChickFieldHatches() {
  Nursery n = MakeNursery(false);
  n.s->Run(1);
  for (int i = 0; i < 4; ++i) n.field->BornChick();
  n.s->RunSeconds(1.0);  // the first has hatched, three wait
  Trial t{n.s, &n.field->gameObject()};
  t.watch = [field = n.field] {
    const std::size_t before = field->Chicks.size();
    return std::function<bool()>([field, before] { return field->Chicks.size() > before; });
  };
  return t;
}

Trial ChicksWalk() {
  Nursery n = MakeNursery(true);
  n.s->Run(1);
  n.field->BornChick();
  n.s->RunSeconds(8.0);  // hatched and walking
  Trial t{n.s, &n.field->gameObject()};
  t.settle = 6.0;
  t.watchSeconds = 20.0;
  t.watch = AnyWalks([field = n.field] {
    std::vector<GameObject*> out;
    for (const auto& c : field->Chicks)
      if (c) out.push_back(c.Get());
    return out;
  });
  return t;
}

// A lone walker of the given kind on the ground, set to work for a few seconds.
template <class Kind>
Trial Walker(const std::function<void(Kind&, engine::NavMeshAgent&)>& setUp, double warmUp) {
  auto s = std::make_shared<animaltest::AnimalScene>();
  GameObject* o = nullptr;
  {
    engine::Engine::BuildScope scope(s->engine);
    o = &s->engine.CreateObject(std::string(Kind::kTypeName));
    o->transform().SetPosition(Vec3(-10.0f, 0.0f, 10.0f));
    auto& agent = GiveAgent(*o);
    setUp(o->AddComponent<Kind>(), agent);
  }
  LayGround(s->engine);
  s->RunSeconds(warmUp);
  Trial t{s, o};
  t.settle = 8.0;
  t.watchSeconds = 25.0;
  t.watch = AnyWalks([o] { return std::vector<GameObject*>{o}; });
  return t;
}

Trial CowWanders() {
  return Walker<game::AnimalControl>([](game::AnimalControl&, engine::NavMeshAgent&) {}, 3.0);
}
Trial HandFedChickenWanders() {
  return Walker<game::FeedableChicken>([](game::FeedableChicken&, engine::NavMeshAgent&) {}, 3.0);
}
Trial DuckRoams() {
  return Walker<game::DuckControl>([](game::DuckControl& d, engine::NavMeshAgent& a) { d.agent = &a; }, 3.0);
}
Trial DeerRoams() {
  return Walker<game::DeerControl>([](game::DeerControl& d, engine::NavMeshAgent& a) { d.agent = &a; }, 3.0);
}

Trial FishFinishesAppearing() {
  auto s = std::make_shared<animaltest::AnimalScene>();
  game::FishMovement* fish = nullptr;
  {
    engine::Engine::BuildScope scope(s->engine);
    fish = &s->engine.CreateObject("Fish").AddComponent<game::FishMovement>();
  }
  s->Run(1);
  fish->Appear();
  s->RunSeconds(0.2);  // part-way grown
  Trial t{s, &fish->gameObject()};
  t.watchSeconds = 1.0;
  t.watch = [fish] {
    return std::function<bool()>([fish] { return glm::distance(fish->transform().localScale, Vec3(1.0f)) < 1e-4f; });
  };
  return t;
}

// ------------------------------------------------------------------ stations

Trial TroughTakesFeed() {
  auto s = std::make_shared<animaltest::AnimalScene>();
  animaltest::Pen pen = s->MakePen(0);
  s->Run(1);
  s->Carry({ResourcesType::Corn, ResourcesType::Corn, ResourcesType::Corn, ResourcesType::Corn});
  game::Receiver* feed = pen.feed;
  feed->PlayerStays(*s->playerObject);  // one corn in the air
  Trial t{s, &feed->gameObject()};
  t.eachFrame = [feed, player = s->playerObject] { feed->PlayerStays(*player); };
  t.watch = [feed] {
    const std::size_t before = feed->firstInputs.size();
    return std::function<bool()>([feed, before] { return feed->firstInputs.size() > before; });
  };
  return t;
}

Trial ShelfTakesAnItem() {
  auto s = std::make_shared<shelftest::ShelfScene>();
  game::ShelvesControl& shelf = s->MakeShelf(ResourcesType::Egg);
  s->Run(1);
  s->Carry({ResourcesType::Egg, ResourcesType::Egg, ResourcesType::Egg});
  shelf.PlayerStays(*s->playerObject);  // one egg in the air
  Trial t{s, &shelf.gameObject()};
  t.eachFrame = [&shelf, player = s->playerObject] { shelf.PlayerStays(*player); };
  t.watch = [&shelf] {
    const std::size_t before = shelf.ItemLists.size();
    return std::function<bool()>([&shelf, before] { return shelf.ItemLists.size() > before; });
  };
  return t;
}

Trial TrashEmpties() {
  auto s = std::make_shared<shelftest::ShelfScene>();
  game::Trash& trash = s->MakeTrash();
  s->Run(1);
  s->Carry({ResourcesType::Corn, ResourcesType::Egg, ResourcesType::Milk});
  trash.PlayerStays(*s->playerObject);
  s->Run(5);  // the first item is on its way down
  Trial t{s, &trash.gameObject()};
  t.eachFrame = [&trash, player = s->playerObject] { trash.PlayerStays(*player); };
  t.watch = [stack = s->stack] {
    const int before = stack->Count();
    return std::function<bool()>([stack, before] { return stack->Count() < before; });
  };
  return t;
}

// ------------------------------------------------------------------ customers

Trial BuyerZoneSendsCustomers() {
  auto s = std::make_shared<customertest::CustomerScene>();
  auto counter = s->MakeCounter(game::CustomerType::EggAndChicken);
  counter.zone->customerPoints_A = nullptr;  // nobody is called: the crowd only grows
  counter.zone->genInterval = 0.4f;
  s->RunSeconds(0.5);
  game::BuyerZone* zone = counter.zone;
  Trial t{s, &zone->gameObject()};
  t.watch = [zone] {
    const std::size_t before = zone->customers.size();
    return std::function<bool()>([zone, before] { return zone->customers.size() > before; });
  };
  return t;
}

Trial QueueCounterCallsItsLine() {
  auto s = std::make_shared<customertest::CustomerScene>(21);
  auto counter = s->MakeCounter(game::CustomerType::EggAndChicken);
  counter.zone->genInterval = 1000.0f;  // only the customer made when the scene starts
  s->RunSeconds(0.5);                   // walking in; the counter has picked it
  game::CustomerPoint* point = counter.point;
  Trial t{s, &point->gameObject()};
  t.settle = 3.0;  // it has arrived at the line meanwhile
  t.watchSeconds = 15.0;  // called, it walks up to the counter
  t.watch = [point] { return std::function<bool()>([point] { return point->isAvailable; }); };
  return t;
}

Trial TableGuestsEatAndPay() {
  auto s = std::make_shared<customertest::CustomerScene>(9);
  auto counter = s->MakeCounter(game::CustomerType::KFC);
  s->Run(1);
  game::CustomerPoint* point = counter.point;
  for (int i = 0; i < 40 * 50 && !point->isAvailable; ++i) s->Run(1);
  EXPECT_TRUE(point->isAvailable);
  point->firstInputCap = 3;
  point->totalProductPrice = 30;
  s->Carry({ResourcesType::KFC_Chicken, ResourcesType::KFC_Chicken, ResourcesType::KFC_Chicken});
  for (int i = 0; i < 3; ++i) point->PlayerStays(*s->playerObject);
  s->RunSeconds(1.5);  // one eaten, two to go
  Trial t{s, &point->gameObject()};
  game::MoneyZone* money = counter.money;
  t.watch = [money] { return std::function<bool()>([money] { return money->targetAmount == 30; }); };
  return t;
}

Trial MoneyZoneShowsItsBills() {
  auto s = std::make_shared<customertest::CustomerScene>();
  game::MoneyZone& zone = s->MakeMoneyZone();
  s->Run(1);
  zone.AddMoney(40, true);  // the bills appear one after another
  s->Run(2);
  Trial t{s, &zone.gameObject()};
  t.watchSeconds = 2.0;
  t.watch = [&zone] {
    return std::function<bool()>([&zone] {
      for (const auto& bill : zone.moneys)
        if (bill && !bill->ActiveSelf()) return false;
      return !zone.moneys.empty();
    });
  };
  return t;
}

Trial MoneyZoneBillsFlyToThePlayer() {
  auto s = std::make_shared<customertest::CustomerScene>();
  game::MoneyZone& zone = s->MakeMoneyZone();
  s->Run(1);
  zone.AddMoney(20, false);
  zone.PlayerStays(*s->playerObject);  // collected: the bills fly
  s->Run(3);
  Trial t{s, &zone.gameObject()};
  t.watchSeconds = 5.0;
  t.watch = [&zone] { return std::function<bool()>([&zone] { return zone.FlyingMoneys.empty(); }); };
  return t;
}

Trial CustomerWalksOn() {
  auto s = std::make_shared<customertest::CustomerScene>();
  game::Customer& customer = s->MakeCustomer(Vec3(0.0f));
  s->Run(1);
  const Vec3 goal(0.0f, 0.0f, -6.0f);
  customer.MoveTo(goal, 0.0f);
  s->RunSeconds(1.0);
  Trial t{s, &customer.gameObject()};
  t.watch = [&customer, goal] {
    return std::function<bool()>([&customer, goal] { return glm::distance(customer.transform().localPosition, goal) < 1e-3f; });
  };
  return t;
}

struct Case {
  const char* what;
  Trial (*make)();
};

const Case kCases[] = {
    {"a pen lays", PenLays},
    {"a pen's chickens wander", PenChickensWander},
    {"a fleeing chicken flees", ChickenFlees},
    {"a grown chicken walks into its pen", ChickenWalksIntoThePen},
    {"a sold chicken mills about on the truck", ChickenMillsAboutOnTheTruck},
    {"a chick field hatches its queue", ChickFieldHatches},
    {"chicks walk", ChicksWalk},
    {"a cow wanders", CowWanders},
    {"a hand-fed chicken wanders", HandFedChickenWanders},
    {"a duck roams", DuckRoams},
    {"a deer roams", DeerRoams},
    {"a fish finishes appearing", FishFinishesAppearing},
    {"a feed trough takes corn", TroughTakesFeed},
    {"a shelf takes an item", ShelfTakesAnItem},
    {"a trash can empties", TrashEmpties},
    {"a buyer zone sends customers", BuyerZoneSendsCustomers},
    {"a queue counter calls its line", QueueCounterCallsItsLine},
    {"a table's guests eat and pay once", TableGuestsEatAndPay},
    {"a money zone shows its bills", MoneyZoneShowsItsBills},
    {"a money zone's bills fly to the player", MoneyZoneBillsFlyToThePlayer},
    {"a customer walks on", CustomerWalksOn},
};

TEST(SwitchedOffAndOn, every_field_station_and_animal_that_runs_loops_works_again) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Trial t = c.make();
    ASSERT_NE(t.target, nullptr);
    t.target->SetActive(false);
    PlayTrial(t, 1.0);
    t.target->SetActive(true);
    PlayTrial(t, t.settle);
    EXPECT_TRUE(PlayTrial(t, t.watchSeconds, t.watch())) << c.what;
  }
}

}  // namespace
