/*
 * Fills the group at start with startingNumber clones of its templates, parented to the group and
 * placed by alignType. currentCount gives each clone its slot number, which BlockPosition turns
 * into a place for the two stacked layouts. LittleRandom scatters its clones on one level instead.
 */
#include "building/ItemGroup.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Sixteen slots fill a 4x4 layer before the next begins: c = 21 is layer 1, row 1, column 1,
// giving first + (-hor, ver, hor).
engine::Vec3 ItemGroup::BlockPosition(engine::Vec3 first, int c, float hor, float ver) {
  return first + engine::Vec3(-hor * static_cast<float>((c % 16) / 4), ver * static_cast<float>(c / 16),
                              hor * static_cast<float>(c % 4));
}

void ItemGroup::OnStart() {
  std::vector<engine::GameObject*> pool;
  // Unset templates are dropped, so pool[0] is the first one set, not necessarily ItemObj.
  for (const auto* h : {&ItemObj, &AdditioalItemObj_1, &AdditioalItemObj_2, &AdditioalItemObj_3})
    if (engine::GameObject* t = h->Get()) pool.push_back(t);
  if (pool.empty()) return;
  const engine::Vec3 first = firstPos ? firstPos->transform().localPosition : engine::Vec3(0.0f);
  engine::Random& random = engine().random();
  for (int i = 0; i < startingNumber; ++i) {
    engine::GameObject* source = isRandomObject ? pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))] : pool[0];
    engine::GameObject& item = engine().Instantiate(*source, &transform());
    item.SetActive(true);
    const int c = currentCount++;
    auto* body = item.GetComponent<engine::Rigidbody>();
    switch (alignType) {
      case ItemAlignType::Static_4x4:
        // Kinematic, so physics forces cannot topple the stack.
        if (body != nullptr) body->isKinematic = true;
        item.transform().localPosition = BlockPosition(first, c, margin_hor, margin_ver);
        break;
      case ItemAlignType::BigRandom:
        item.transform().localRotation = engine::QuatFromEuler(engine::Vec3(0.0f, random.Range(0.0f, 360.0f), 0.0f));
        item.transform().localPosition = BlockPosition(first, c, margin_hor, margin_ver);
        break;
      case ItemAlignType::LittleRandom:
        item.transform().localPosition =
            first + engine::Vec3(random.Range(-margin_hor, margin_hor), 0.0f, random.Range(-margin_hor, margin_hor));
        break;
    }
    for (engine::Collider* collider : item.GetComponents<engine::Collider>()) collider->SetEnabled(true);
  }
}

}  // namespace game
