// CollectedResources: the pile of items a character carries (the player's hands and money
// back, a worker's or helper's load, a customer's purchases). The list runs bottom first,
// the last item on top.
//
// Items enter only through AddResouces, which flies each onto the top of the pile. Items
// leave by a station taking them out of `collectedResources` directly; the station then
// writes `isFull` = false and calls RepositionResource to close the gap. Givers read the
// flags before giving: a light item is refused while `withHeavyItem` or `isFull`, a heavy one
// while `withLightItem` or `isFullWithHeavy`; on refusal they call AddMax to show the
// stack-full indicator and RemoveMax when the carrier walks off.
//
// A carrier may hold a tool (a HeldTool, set with UpdateTool): the stack keeps it in the
// hand while the pile is empty and on the back while it holds items, checking once a frame
// since stations take items out of the list directly. ForceToolToBack (riding the cart or
// the liftfork) puts it on the back for good.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "player/HeldTool.h"
#include "base/ResourcesType.h"

namespace game {

class CollectedResources : public engine::Component {
  HAYSTACK_COMPONENT(CollectedResources)

 public:
  std::vector<engine::Handle<engine::GameObject>> collectedResources;
  int capacity = 5;
  int heavyCapacity = 1;
  bool isFull = false;
  bool isFullWithHeavy = false;
  bool withLightItem = false;
  bool withHeavyItem = false;
  float resourcesMovingSpeed = 10.0f;
  engine::Handle<engine::GameObject> MaxObj;
  engine::Handle<engine::GameObject> MaxIndicator;
  bool IsMaxShown = false;
  bool isBackHoldiing = false;
  bool isFastStacking = false;
  bool withAcutalHeight = false;
  float spaceYAdj = 0.2f;
  float objectsHeight = 0.0f;
  bool withBlendStackingEffect = false;
  bool withTool = false;
  engine::Handle<HeldTool> Tool;
  bool forceToolBack = false;

  // Where the indicator floats, relative to the stack's world position.
  static constexpr engine::Vec3 kMaxOffset{0.0f, 3.0f, -1.0f};
  // The sway component that `withBlendStackingEffect` switches on, by its registered name.
  static constexpr std::string_view kSwayComponent = "BlendEffect";

  template <class B>
  static void Reflect(B& b) {
    b.Field("collectedResources", &CollectedResources::collectedResources);
    b.Field("capacity", &CollectedResources::capacity);
    b.Field("heavyCapacity", &CollectedResources::heavyCapacity);
    b.Field("isFull", &CollectedResources::isFull);
    b.Field("isFullWithHeavy", &CollectedResources::isFullWithHeavy);
    b.Field("withLightItem", &CollectedResources::withLightItem);
    b.Field("withHeavyItem", &CollectedResources::withHeavyItem);
    b.Field("resourcesMovingSpeed", &CollectedResources::resourcesMovingSpeed);
    b.Field("MaxObj", &CollectedResources::MaxObj);
    b.Field("MaxIndicator", &CollectedResources::MaxIndicator);
    b.Field("IsMaxShown", &CollectedResources::IsMaxShown);
    b.Field("isBackHoldiing", &CollectedResources::isBackHoldiing);
    b.Field("isFastStacking", &CollectedResources::isFastStacking);
    b.Field("withAcutalHeight", &CollectedResources::withAcutalHeight);
    b.Field("spaceYAdj", &CollectedResources::spaceYAdj);
    b.Field("objectsHeight", &CollectedResources::objectsHeight);
    b.Field("withBlendStackingEffect", &CollectedResources::withBlendStackingEffect);
    b.Field("withTool", &CollectedResources::withTool);
    b.Field("Tool", &CollectedResources::Tool);
    b.Field("forceToolBack", &CollectedResources::forceToolBack);
    b.Operation("AddMax", &CollectedResources::AddMax);
    b.Operation("RemoveMax", &CollectedResources::RemoveMax);
    b.Operation("RepositionResource", &CollectedResources::RepositionResource);
    b.Operation("CheckCapacityAfterReduce", &CollectedResources::CheckCapacityAfterReduce);
    b.Operation("ObjectFall", &CollectedResources::ObjectFall);
    b.Operation("ForceToolToBack", &CollectedResources::ForceToolToBack);
  }

  void OnStart() override;
  void OnFrame() override;

  void AddResouces(engine::GameObject& item, bool isHeavy);
  void AddMax();
  void RemoveMax();
  void RepositionResource();
  void CheckCapacityAfterReduce();
  // Drops the whole pile around the carrier; the items become loose again 3 s later.
  void ObjectFall();
  // Index 0 clears the held tool; any other takes `tool`'s HeldTool and puts it where
  // the pile says (on the back for good once forced).
  void UpdateTool(int index, engine::GameObject* tool);
  void ForceToolToBack();

  // The flight onto the pile: two legs through an apex, one pass per physics step.
  engine::Routine ResourcesMoveCorotine(float speed, engine::Handle<engine::GameObject> item,
                                        engine::Vec3 target);
  engine::Routine ObjectFinishFall(engine::Handle<engine::GameObject> item);

  // What a station takes off the pile: the item and the slot it goes to (0: nothing fits).
  struct Taken {
    engine::Handle<engine::GameObject> item;
    int slot = 0;
  };
  // Takes the topmost item whose kind `slotFor(kind)` gives a slot (non-zero) out of the
  // pile; the items above it stay. Objects without a kind are passed over. The caller
  // writes isFull and calls RepositionResource as it needs.
  //   auto [item, slot] = stack.TakeTopmost([&](ResourcesType k) { return k == wanted ? 1 : 0; });
  template <class SlotFor>
  Taken TakeTopmost(SlotFor&& slotFor) {
    for (std::size_t i = collectedResources.size(); i-- > 0;) {
      ResourcesType kind = ResourcesType::None;
      if (!KindAt(i, kind)) continue;
      const int slot = slotFor(kind);
      if (slot == 0) continue;
      Taken taken{collectedResources[i], slot};
      collectedResources.erase(collectedResources.begin() + static_cast<std::ptrdiff_t>(i));
      return taken;
    }
    return {};
  }

  [[nodiscard]] bool HasItems() const { return !collectedResources.empty(); }
  [[nodiscard]] int Count() const { return static_cast<int>(collectedResources.size()); }

  // Height of an item's drawn bounds, used when stacking by real height.
  [[nodiscard]] static float ItemHeight(const engine::GameObject& item);
  [[nodiscard]] static float ItemDepth(const engine::GameObject& item);

 private:
  // The kind of the item at `index`; false for a destroyed item or one without a kind.
  [[nodiscard]] bool KindAt(std::size_t index, ResourcesType& kind) const;
  void SetPosition(engine::GameObject& item);
  // The tool belongs on the back exactly while the pile holds items, unless forced there.
  void KeepToolInStep();
  [[nodiscard]] bool BelongsToPlayer() const;
  void PlayPickUpFeedback();
};

}  // namespace game
