// Item stations: the input and output stacks that machines, animal fields and feed troughs
// share, and a pre-filled pile.
//
// Receiver is an input stack. While the player stands in its trigger volume it pulls one
// matching item per physics step off the player's carried stack (from anywhere in the
// stack, top down), flies it onto one of its one or two inputs and lays it out by the kind
// it is built for (StackLayout.h). Workers and helpers feed it through explicit calls. The
// owning machine or field consumes from it with CheckEnoughMatToProduce / RemoveMat.
// Intake is paced three ways: `blocking` for `interval` after each item (withInterval),
// `isCollecting` while an item is still in flight, and `inEffect` set by the owner.
//
//   receiver->SetReceiver(ResourcesType::Egg, ResourcesType::None);
//   if (receiver->CheckEnoughMatToProduce()) MakeOne();
//
// FinishProduct (the output stack) and BulkResources (a pile filled at scene start) are in
// their own headers.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/Image.h"
#include "engine/present/WorldText.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"

namespace game {

class CollectedResources;
class GameManager;
class Player;

class Receiver : public engine::Component {
  HAYSTACK_COMPONENT(Receiver)

 public:
  ResourcesType firstType = ResourcesType::None;
  ResourcesType secondType = ResourcesType::None;
  int numOfInput = 1;
  int firstInputCap = 8;
  int secondInputCap = 8;
  std::vector<engine::Handle<engine::GameObject>> firstInputs;
  std::vector<engine::Handle<engine::GameObject>> secondInputs;
  engine::Handle<engine::GameObject> firstPos;
  engine::Handle<engine::GameObject> SecondPos;
  engine::Handle<engine::GameObject> firstAlignPoint;
  engine::Handle<engine::Image> firstBubble;
  engine::Handle<engine::Image> secondBubble;
  bool withWord = false;
  engine::Handle<engine::WorldText> TextCurrent;
  int objectMoveSpeed = 15;
  bool isFastStacking = false;
  bool isBulkAlign = false;
  bool isCorn = false;
  bool isHatcher = false;
  bool isUnlimited = false;
  bool withInterval = false;
  float interval = 0.05f;
  bool blocking = false;
  bool isCollecting = false;
  bool inEffect = false;
  engine::Handle<GameManager> gameManager;
  engine::Handle<Player> player;

  template <class B>
  static void Reflect(B& b) {
    b.Field("firstType", &Receiver::firstType);
    b.Field("secondType", &Receiver::secondType);
    b.Field("numOfInput", &Receiver::numOfInput, engine::Count(2));
    b.Field("firstInputCap", &Receiver::firstInputCap, engine::Count(kMostItems));
    b.Field("secondInputCap", &Receiver::secondInputCap, engine::Count(kMostItems));
    b.Field("firstInputs", &Receiver::firstInputs);
    b.Field("secondInputs", &Receiver::secondInputs);
    b.Field("firstPos", &Receiver::firstPos);
    b.Field("SecondPos", &Receiver::SecondPos);
    b.Field("firstAlignPoint", &Receiver::firstAlignPoint);
    b.Field("firstBubble", &Receiver::firstBubble);
    b.Field("secondBubble", &Receiver::secondBubble);
    b.Field("withWord", &Receiver::withWord);
    b.Field("TextCurrent", &Receiver::TextCurrent);
    b.Field("objectMoveSpeed", &Receiver::objectMoveSpeed);
    b.Field("isFastStacking", &Receiver::isFastStacking);
    b.Field("isBulkAlign", &Receiver::isBulkAlign);
    b.Field("isCorn", &Receiver::isCorn);
    b.Field("isHatcher", &Receiver::isHatcher);
    b.Field("isUnlimited", &Receiver::isUnlimited);
    b.Field("withInterval", &Receiver::withInterval);
    b.Field("interval", &Receiver::interval);
    b.Field("blocking", &Receiver::blocking);
    b.Field("isCollecting", &Receiver::isCollecting);
    b.Field("inEffect", &Receiver::inEffect);
    b.Field("gameManager", &Receiver::gameManager);
    b.Field("player", &Receiver::player);
    b.Operation("SetGraphic", &Receiver::SetGraphic);
    b.Operation("Block", &Receiver::Block);
    b.Operation("Unblock", &Receiver::Unblock);
    b.Operation("CheckEnoughMatToProduce", [](Receiver& r) { static_cast<void>(r.CheckEnoughMatToProduce()); });
  }

  void OnStart() override;
  void OnEnable() override;

  void OnTriggerStay(engine::Collider& other) override;
  // The trigger reaction, by the other collider's object: intake while the player stays.
  void PlayerStays(engine::GameObject& other);

  // Workers: the same gates as the player, taking from the worker's own carried stack.
  void CheckResourcesFromWorker(engine::GameObject& worker);
  // Helpers: the same gates and the same choice as for a worker, from the helper's carried
  // stack (on it or a child). True when an item moved; false while paced, when the inputs
  // are full or when the helper carries nothing they take.
  bool ReceiveFromHelper(engine::GameObject& helper);

  // One item per call from the player's carried stack or the worker's.
  void CheckResources(bool fromPlayer, engine::GameObject* worker);

  void SetReceiver(ResourcesType firstInput, ResourcesType secondInput);
  void SetGraphic();
  [[nodiscard]] bool CheckHaveNextEgg() const;
  [[nodiscard]] bool CheckIfCornFull() const;
  // Consumes one set of inputs (the newest of each); false, consuming nothing, when one is
  // missing.
  bool CheckEnoughMatToProduce();
  void RemoveMat(int removeNum);
  void Block();
  void Unblock();

 private:
  [[nodiscard]] bool Paced() const { return blocking || inEffect || isCollecting; }
  [[nodiscard]] Player* FindPlayer();
  // Takes the topmost item of `source` that an input wants and has room for; false when none.
  bool TakeFrom(CollectedResources& source, bool fromPlayer, Player* carrier);
  // Moves `item` (already out of its source list) into input 1 or 2 and starts its flight.
  void Take(engine::GameObject& item, int input, bool fromPlayer);
  engine::Routine ResourcesMoveCorotine(engine::Handle<engine::GameObject> item, int input, bool fromPlayer);
  [[nodiscard]] GameManager* FindGameManager();
  void ShowBubble(const engine::Handle<engine::Image>& bubble, bool shown);
  void ShowText(const std::string& text);
  void ShowCount();
  void ConsumeNewest(std::vector<engine::Handle<engine::GameObject>>& input,
                     const engine::Handle<engine::Image>& bubble);

  engine::RoutineHandle flight_;
};

}  // namespace game
