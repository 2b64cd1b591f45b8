// BoxStockControl: a box of stock beside one or more build spots, holding their material as
// hidden items. Each piece a spot will need adds a request; a second later the requested
// items show in the box, and the player standing at it takes them one at a time. The box
// stays while any spot it serves is open, and leaves 2 s after its last item went once they
// are all built. Only items already shown are handed over, and only by the box: an item in
// it is not loose, so what does not fit the player's stack stays in the box.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "player/Player.h"

namespace game {

class ItemHolder;

class BoxStockControl : public engine::Component {
  HAYSTACK_COMPONENT(BoxStockControl)

 public:
  std::vector<engine::Handle<engine::GameObject>> stocksList;
  int totalCount = 0;
  int requestCount = 0;
  bool isPending = false;
  bool withZoom = false;
  engine::Handle<Player> player;

  static constexpr float kRequestDelay = 1.0f;
  static constexpr float kLeaveDelay = 2.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("stocksList", &BoxStockControl::stocksList);
    b.Field("totalCount", &BoxStockControl::totalCount);
    b.Field("requestCount", &BoxStockControl::requestCount);
    b.Field("isPending", &BoxStockControl::isPending);
    b.Field("withZoom", &BoxStockControl::withZoom);
    b.Field("player", &BoxStockControl::player);
    b.Operation("ExecuteRequest", &BoxStockControl::ExecuteRequest);
    b.Operation("ReduceUnlockedCount", &BoxStockControl::ReduceUnlockedCount);
    b.Operation("BoxDisappear", &BoxStockControl::BoxDisappear);
    b.Operation("Disappear", &BoxStockControl::Disappear);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  // One request per piece `spot` will need.
  void AddRequest(ItemHolder& spot);
  void ExecuteRequest();
  void SpotCompleted(ItemHolder& spot);
  void ReduceUnlockedCount();
  void BoxDisappear();
  void Disappear();

  // Items shown in the box and not yet taken.
  [[nodiscard]] int Shown() const { return shown_; }

 private:
  void LeaveWhenDone();
  // Pieces the open spots it serves still need.
  [[nodiscard]] int OpenNeed() const;
  int shown_ = 0;
};

}  // namespace game
