// ItemGroup: a pile of loose items beside a build spot, laid out when the scene starts: a
// 4 x 4 block layer on layer (kinematic), the same block turned at random, or scattered a
// little around the first place.
#pragma once

#include "building/BuildEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class ItemGroup : public engine::Component {
  HAYSTACK_COMPONENT(ItemGroup)

 public:
  engine::Handle<engine::GameObject> ItemObj;
  engine::Handle<engine::GameObject> AdditioalItemObj_1;
  engine::Handle<engine::GameObject> AdditioalItemObj_2;
  engine::Handle<engine::GameObject> AdditioalItemObj_3;
  bool isRandomObject = false;
  int startingNumber = 0;
  int currentCount = 0;
  ItemAlignType alignType = ItemAlignType::Static_4x4;
  engine::Handle<engine::GameObject> firstPos;
  float margin_hor = 0.35f;
  float margin_ver = 0.55f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("ItemObj", &ItemGroup::ItemObj);
    b.Field("AdditioalItemObj_1", &ItemGroup::AdditioalItemObj_1);
    b.Field("AdditioalItemObj_2", &ItemGroup::AdditioalItemObj_2);
    b.Field("AdditioalItemObj_3", &ItemGroup::AdditioalItemObj_3);
    b.Field("isRandomObject", &ItemGroup::isRandomObject);
    b.Field("startingNumber", &ItemGroup::startingNumber, engine::Count(256));
    b.Field("currentCount", &ItemGroup::currentCount);
    b.Field("alignType", &ItemGroup::alignType);
    b.Field("firstPos", &ItemGroup::firstPos);
    b.Field("margin_hor", &ItemGroup::margin_hor);
    b.Field("margin_ver", &ItemGroup::margin_ver);
  }

  void OnStart() override;

  // The place of the pile's item number `c` (0-based), in the pile's own space.
  [[nodiscard]] static engine::Vec3 BlockPosition(engine::Vec3 first, int c, float hor, float ver);
};

}  // namespace game
