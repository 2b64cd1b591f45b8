// Trash: a can that swallows what the player, a helper or a worker brings, top item first.
// Each item drops through the lid (`PointA`) to the bottom (`PointB`), shrinking on the way,
// and is destroyed; the next one follows only when it is gone, so a can takes one item per
// half second whatever the carrier holds, heavy items included. A carried animal that can fly
// home (a bee) is let go instead and goes back to its field.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class CollectedResources;

class Trash : public engine::Component {
  HAYSTACK_COMPONENT(Trash)

 public:
  engine::Handle<engine::GameObject> PointA;
  engine::Handle<engine::GameObject> PointB;
  bool isOpen = false;
  bool isCollecting = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("PointA", &Trash::PointA);
    b.Field("PointB", &Trash::PointB);
    b.Field("isOpen", &Trash::isOpen);
    b.Field("isCollecting", &Trash::isCollecting);
    b.Operation("OpenTrash", &Trash::OpenTrash);
    b.Operation("CloseTrash", &Trash::CloseTrash);
    b.Operation("WorkerLeft", &Trash::WorkerLeft);
  }

  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  void TrashFromHelper(engine::GameObject& helper);
  void TrashFromWorker(engine::GameObject& worker);
  void ReduceNum(CollectedResources& stack);
  void OpenTrash() { isOpen = true; }
  void CloseTrash() { isOpen = false; }
  void WorkerLeft() { isOpen = false; }

  engine::Routine ResourcesMoveCorotine(float speed, engine::Handle<engine::GameObject> item);

  static constexpr float kLegTime = 0.25f;

 private:
  [[nodiscard]] static CollectedResources* PlayerStack(engine::GameObject& object);

  // The item on its way down and its drop.
  engine::Handle<engine::GameObject> dropping_;
  engine::RoutineHandle drop_;
};

}  // namespace game
