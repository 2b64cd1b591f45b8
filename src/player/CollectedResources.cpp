#include "player/CollectedResources.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Renderer.h"
#include "frame/SoundManager.h"
#include "player/ItemMotion.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {
const engine::Quat kLevel(1.0f, 0.0f, 0.0f, 0.0f);
constexpr float kRepositionSpeed = 10.0f;
// Items on the back: the first sits this high, each next one this much above it.
constexpr float kBackFirstHeight = 0.3f;
constexpr float kBackItemPitch = 0.6f;
// A side-held item sits a quarter of its depth forward, against the body.
constexpr float kSideHoldDepthShare = 0.25f;
// A dropped pile lands this far ahead of the carrier, each item scattered up to kFallScatter
// to either side, so the items do not land in one heap.
constexpr float kFallReach = 4.0f;
constexpr float kFallScatter = 2.0f;
// Fallen items lie as loose bodies for a while, then can be picked up again.
constexpr double kFallSettleTime = 3.0;
constexpr float kFallenMass = 10.0f;
constexpr float kFallenDrag = 5.0f;
}  // namespace

namespace {
// The drawn bounds: the item's own renderer, or the first among its children.
engine::Vec3 DrawnSize(const GameObject& item) {
  const auto* renderer = item.GetComponentInChildren<engine::Renderer>(true);
  return renderer != nullptr ? renderer->WorldBounds().Size() : Vec3(0.0f);
}
}  // namespace

float CollectedResources::ItemHeight(const GameObject& item) { return DrawnSize(item).y; }

float CollectedResources::ItemDepth(const GameObject& item) { return DrawnSize(item).z; }

bool CollectedResources::KindAt(std::size_t index, ResourcesType& kind) const {
  const engine::GameObject* item = collectedResources[index].Get();
  const auto* resource = item != nullptr ? item->GetComponent<ResourcesItem>() : nullptr;
  if (resource == nullptr) return false;
  kind = resource->resourcesType;
  return true;
}

bool CollectedResources::BelongsToPlayer() const { return gameObject().GetComponentInParent<Player>() != nullptr; }

void CollectedResources::AddResouces(GameObject& item, bool isHeavy) {
  collectedResources.emplace_back(&item);
  item.transform().SetParent(&transform());
  SetPosition(item);
  const int count = Count();
  if (isHeavy) {
    withHeavyItem = true;
    if (count >= heavyCapacity) isFullWithHeavy = true;
  } else {
    withLightItem = true;
    if (count >= capacity) isFull = true;
  }
}

void CollectedResources::SetPosition(GameObject& item) {
  const int n = Count();
  item.transform().localRotation = kLevel;
  Vec3 target(0.0f);
  if (isBackHoldiing) {
    target.y = kBackFirstHeight + kBackItemPitch * static_cast<float>(n - 1);
  } else if (withAcutalHeight) {
    target.y = spaceYAdj + objectsHeight;
    objectsHeight += ItemHeight(item);
    const auto* resource = item.GetComponent<ResourcesItem>();
    if (resource != nullptr && resource->isSideHolding) target.z = ItemDepth(item) * kSideHoldDepthShare;
  } else {
    target.y = static_cast<float>(n) - spaceYAdj;
  }

  if (isFastStacking) {
    item.transform().localPosition = target;
    item.transform().localRotation = kLevel;
    PlayPickUpFeedback();
    return;
  }
  StartCoroutine(ResourcesMoveCorotine(resourcesMovingSpeed, Handle<GameObject>(&item), target));
}

engine::Routine CollectedResources::ResourcesMoveCorotine(float speed, Handle<GameObject> item, Vec3 target) {
  co_await FlyLocal(item, 2.0f * speed, target, [this] { PlayPickUpFeedback(); });
}

void CollectedResources::OnStart() {
  if (!withBlendStackingEffect) return;
  // The sway lives with the camera and effects, a layer up: it is switched on by its name on
  // the carrier's object.
  for (engine::Transform* t = &transform(); t != nullptr; t = t->Parent()) {
    if (engine::Component* sway = t->gameObject().GetComponentByType(kSwayComponent)) {
      sway->SetEnabled(true);
      return;
    }
  }
}

void CollectedResources::ObjectFall() {
  // The pile lands on the ground in front of the carrier, loose in the level: items leave the
  // carrier's tree, so their flight runs in world space and the carrier no longer takes them along.
  const engine::Transform* root = &transform();
  while (root->Parent() != nullptr) root = root->Parent();
  const Vec3 base(transform().Position().x, root->Position().y, transform().Position().z);
  const Vec3 forward = transform().Forward();
  engine::Random& random = engine().random();
  for (const Handle<GameObject>& handle : collectedResources) {
    GameObject* item = handle.Get();
    if (item == nullptr) continue;
    if (auto* collider = item->GetComponent<engine::Collider>()) {
      collider->SetEnabled(true);
      collider->isTrigger = false;
    }
    if (item->GetComponent<engine::Rigidbody>() == nullptr) {
      auto& body = item->AddComponent<engine::Rigidbody>();
      body.mass = kFallenMass;
      body.drag = kFallenDrag;
      body.angularDrag = kFallenDrag;
    }
    item->transform().SetParent(nullptr);
    const float r1 = random.Range(-kFallScatter, kFallScatter);
    const float r2 = random.Range(-kFallScatter, kFallScatter);
    const Vec3 landing(base.x + r1 + kFallReach * forward.x, base.y, base.z + r2 + kFallReach * forward.z);
    StartCoroutine(ResourcesMoveCorotine(kRepositionSpeed, handle, landing));
    StartCoroutine(ObjectFinishFall(handle));
  }
  // The flags stay as they were: the carrier decides when it counts as empty again.
  collectedResources.clear();
}

engine::Routine CollectedResources::ObjectFinishFall(Handle<GameObject> item) {
  co_await engine::WaitForSeconds(kFallSettleTime);
  if (!item) co_return;
  if (auto* collider = item->GetComponent<engine::Collider>()) collider->isTrigger = true;
  if (auto* body = item->GetComponent<engine::Rigidbody>()) engine().Destroy(*body);
  if (auto* resource = item->GetComponent<ResourcesItem>()) {
    // Loose again: walking into it picks it up like any item lying in the level.
    resource->isCollected = false;
    resource->SetEnabled(true);
  }
}

void CollectedResources::PlayPickUpFeedback() {
  if (!BelongsToPlayer()) return;
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayGetSound();
}

void CollectedResources::RepositionResource() {
  if (isBackHoldiing) return;
  objectsHeight = 0.0f;
  int slot = 0;
  for (const Handle<GameObject>& handle : collectedResources) {
    ++slot;
    GameObject* item = handle.Get();
    if (item == nullptr) continue;
    Vec3 target(0.0f);
    if (withAcutalHeight) {
      target.y = spaceYAdj + objectsHeight;
      objectsHeight += ItemHeight(*item);
    } else {
      target.y = static_cast<float>(slot) - spaceYAdj;
    }
    StartCoroutine(SlideLocal(handle, kRepositionSpeed, target, true));
  }
}

void CollectedResources::CheckCapacityAfterReduce() {
  if (withLightItem) {
    isFull = false;
    if (collectedResources.empty()) withLightItem = false;
  } else if (withHeavyItem) {
    isFullWithHeavy = false;
    if (collectedResources.empty()) withHeavyItem = false;
  }
}

void CollectedResources::AddMax() {
  if (IsMaxShown) return;
  if (BelongsToPlayer()) {
    if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayFullSound();
  }
  if (GameObject* source = MaxObj.Get()) {
    MaxIndicator = &engine().Instantiate(*source, transform().Position() + kMaxOffset, kLevel);
  }
  IsMaxShown = true;
}

void CollectedResources::RemoveMax() {
  if (!IsMaxShown) return;
  if (GameObject* shown = MaxIndicator.Get()) engine().Destroy(*shown);
  MaxIndicator = nullptr;
  IsMaxShown = false;
}

void CollectedResources::OnFrame() {
  if (withTool) KeepToolInStep();
  if (!IsMaxShown) return;
  if (GameObject* shown = MaxIndicator.Get()) shown->transform().SetPosition(transform().Position() + kMaxOffset);
}

void CollectedResources::UpdateTool(int index, GameObject* tool) {
  Tool = nullptr;
  if (index == 0) {
    withTool = false;
    return;
  }
  withTool = true;
  if (tool != nullptr) Tool = tool->GetComponent<HeldTool>();
  if (forceToolBack) {
    ForceToolToBack();
  } else {
    KeepToolInStep();
  }
}

void CollectedResources::ForceToolToBack() {
  if (!withTool) return;
  if (HeldTool* tool = Tool.Get()) tool->SetToBack(true);
  forceToolBack = true;
}

void CollectedResources::KeepToolInStep() {
  HeldTool* tool = Tool.Get();
  if (tool == nullptr || forceToolBack) return;
  const bool onBack = HasItems();
  if (tool->IsOnBack != onBack) tool->SetToBack(onBack);
}

}  // namespace game
