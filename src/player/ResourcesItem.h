// ResourcesItem: the component on every carriable item. It names the item's kind, says
// whether it is heavy (a property of the item's template, not of its kind), lets the player
// pick a loose item up by walking into it, and offers the movement sequences stacks and
// machines use to bring an item to its slot: a straight slide, a two-leg jump through an
// apex above the midpoint, and a scale-in. Every movement writes the local pose only, so
// targets are in the item's parent's frame.
//
// A loose item has its physics; once it belongs to a stack (`isCollected`) it has none and
// ignores the player.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "base/ResourcesType.h"

namespace game {

class Player;

class ResourcesItem : public engine::Component {
  HAYSTACK_COMPONENT(ResourcesItem)

 public:
  ResourcesType resourcesType = ResourcesType::None;
  bool isHeavyItem = false;
  bool isSideHolding = false;
  bool hasDeeperCollider = false;
  bool isCollected = false;
  engine::Handle<Player> player;

  template <class B>
  static void Reflect(B& b) {
    b.Field("resourcesType", &ResourcesItem::resourcesType);
    b.Field("isHeavyItem", &ResourcesItem::isHeavyItem);
    b.Field("isSideHolding", &ResourcesItem::isSideHolding);
    b.Field("hasDeeperCollider", &ResourcesItem::hasDeeperCollider);
    b.Field("isCollected", &ResourcesItem::isCollected);
    b.Field("player", &ResourcesItem::player);
    b.Operation("BeingCollected", &ResourcesItem::BeingCollected);
    b.Operation("SetAssigned", &ResourcesItem::SetAssigned);
    b.Operation("TempOffCollider", &ResourcesItem::TempOffCollider);
    b.Operation("ResumeCollider", &ResourcesItem::ResumeCollider);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerEntered(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  void BeingCollected();
  void SetAssigned();
  void TempOffCollider();
  void ResumeCollider();

  void MoveToPosition(float speed, engine::Vec3 target);
  void MoveWithJump(float speed, engine::Vec3 target);
  void StartScaleOne(float speed);

  engine::Routine Positioning(float speed, engine::Vec3 target);
  engine::Routine MoveWithJumpCoro(float speed, engine::Vec3 target);
  engine::Routine ScaleOne(float speed);

 private:
  // The player of the scene: the object tagged "Player", looked up once.
  [[nodiscard]] Player* FindPlayer();
  void RemovePhysics(bool everyCollider);
  // Solid collision volumes on or off; trigger volumes are left alone.
  void SetSolidCollision(bool on);
};

}  // namespace game
