#pragma once
// Tutorial: leads a new player through the first loop of the first level with a bobbing hint
// arrow and short camera visits. It watches the game every frame and moves on at most one
// step per frame:
//   0 earn 10 money      -> arrow at Pos_1, visit firstMachine
//   1 firstMachine shown -> hide the arrow, visit buyerDesk a second later
//   2 10 bills lie on moneyZone -> arrow at Pos_3, visit the money zone
//   3 earn 10 money      -> arrow at Pos_4, visit secondMachine
//   4 secondMachine shown -> hide the arrow
//   5 money covers what the next zone asks -> arrow above that zone, visit it. The next zone
//     is the first of `laterZones` that is open, else unlockFactory (the level's last zone)
//   6 that zone is gone (completed) -> hide the arrow; back to 5 after a later zone, and
//     after the factory zone 7 is the end
// It keeps nothing in the saved state: every scene load starts again at 0, and a level whose
// machines are already bought walks through steps 1 and 4 at once.
//
// The arrow stands where the content places it until step 1 moves it, so a level that shows
// it from the start points at its first job (the corn) straight away. `hintText` is the
// interface line that says what to do next: `stepLines[step]`, shown while that line is not
// empty (and hidden past the end of the list and once the tutorial is over). While the arrow
// stands over a later zone, that zone's line in `laterLines` is shown instead, if it has one.
//
// Moving the arrow restarts its Mover (disable, move, enable), so the bobbing starts again
// from the new place instead of pulling the arrow back to the old one.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Text.h"
#include "customers/MoneyZone.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "player/Player.h"
#include "presentation/MultipleTargetsCamera.h"
#include "progression/BuyZone.h"

namespace game {

class Tutorial : public engine::Component {
  HAYSTACK_COMPONENT(Tutorial)

 public:
  int step = 0;
  engine::Handle<engine::GameObject> hintArrow;
  engine::Handle<engine::GameObject> Pos_1;
  engine::Handle<engine::GameObject> Pos_2;
  engine::Handle<engine::GameObject> Pos_3;
  engine::Handle<engine::GameObject> Pos_4;
  engine::Handle<engine::GameObject> firstMachine;
  engine::Handle<engine::GameObject> secondMachine;
  engine::Handle<engine::GameObject> thirdMachine;
  engine::Handle<engine::GameObject> buyerDesk;
  engine::Handle<MoneyZone> moneyZone;
  engine::Handle<BuyZone> unlockFactory;
  // Stations bought after the second machine, led to in this order before the factory.
  std::vector<engine::Handle<BuyZone>> laterZones;
  std::vector<std::string> laterLines;
  // The zone the arrow stands over in step 6, and its place in laterZones (-1: the factory).
  engine::Handle<BuyZone> pointedZone;
  int pointedLater = -1;
  float overallSpeed = 1.0f;
  engine::Handle<engine::Text> hintText;
  std::vector<std::string> stepLines;
  // Found by tag and as the main camera when the content leaves them empty.
  engine::Handle<GameManager> gameManager;
  engine::Handle<Player> player;
  engine::Handle<MultipleTargetsCamera> cam;

  static constexpr int kFinished = 7;
  // Money the first purchases ask for, and bills on the zone that mean a sale went through.
  static constexpr int kFirstMoney = 10;
  static constexpr int kBillsForCollecting = 10;
  static constexpr float kVisitDelay = 0.5f;
  static constexpr double kDeskVisitDelay = 1.0;
  static constexpr engine::Vec3 kAboveFactory{0.0f, 2.0f, 0.0f};

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnFrame() override;

  // Puts the arrow where the current step wants it (steps 1 to 4).
  void SetHintStep();
  void MoveToObject(engine::GameObject& zoomObject);
  engine::Routine DelayMove(engine::Handle<engine::GameObject> object);
  // Bound by content: counts the money as collected without the arrow or camera.
  void CollectedMoney();
  // The line for the current step, or empty when there is none.
  [[nodiscard]] const std::string& CurrentLine() const;

 private:
  [[nodiscard]] int Money() const;
  void Advance();
  void RestartArrow(const engine::Vec3& at);
  void RestartArrowAtHint();
  void ShowArrow(bool shown);
  void Visit(const engine::Handle<engine::GameObject>& object);
  // Writes the current step's line into hintText and shows it, or hides it without a line.
  void ShowLine();
  [[nodiscard]] const engine::Handle<engine::GameObject>* HintFor(int forStep) const;
  // The first open zone of laterZones (its index), else the factory zone (-1), or none (-2).
  [[nodiscard]] int NextZone() const;
  [[nodiscard]] BuyZone* ZoneAt(int index) const;

  engine::Handle<MoneyManager> money_;
};

template <class B>
void Tutorial::Reflect(B& b) {
  b.Field("step", &Tutorial::step);
  b.Field("hintArrow", &Tutorial::hintArrow);
  b.Field("Pos_1", &Tutorial::Pos_1);
  b.Field("Pos_2", &Tutorial::Pos_2);
  b.Field("Pos_3", &Tutorial::Pos_3);
  b.Field("Pos_4", &Tutorial::Pos_4);
  b.Field("firstMachine", &Tutorial::firstMachine);
  b.Field("secondMachine", &Tutorial::secondMachine);
  b.Field("thirdMachine", &Tutorial::thirdMachine);
  b.Field("buyerDesk", &Tutorial::buyerDesk);
  b.Field("moneyZone", &Tutorial::moneyZone);
  b.Field("unlockFactory", &Tutorial::unlockFactory);
  b.Field("laterZones", &Tutorial::laterZones);
  b.Field("laterLines", &Tutorial::laterLines);
  b.Field("pointedZone", &Tutorial::pointedZone);
  b.Field("pointedLater", &Tutorial::pointedLater);
  b.Field("overallSpeed", &Tutorial::overallSpeed);
  b.Field("hintText", &Tutorial::hintText);
  b.Field("stepLines", &Tutorial::stepLines);
  b.Field("gameManager", &Tutorial::gameManager);
  b.Field("player", &Tutorial::player);
  b.Field("cam", &Tutorial::cam);
  b.Operation("SetHintStep", &Tutorial::SetHintStep);
  b.Operation("CollectedMoney", &Tutorial::CollectedMoney);
}

}  // namespace game
