/*
 * Drives the hints as a state machine over `step`. OnFrame lets Advance test the current step's
 * condition; when it holds, Advance changes the step, moves or hides the arrow and may send the
 * camera. The text line follows from the step and the pointed zone, so it is rewritten after a
 * change. CollectedMoney is the one other place here that moves the step.
 */
#include "progression/Tutorial.h"

#include "engine/Engine.h"
#include "presentation/Mover.h"

namespace game {

void Tutorial::OnStart() {
  // A wired manager's own object is preferred, and money_ comes from that same object. If no
  // MoneyManager is found, steps 0, 3 and 5 keep waiting.
  engine::GameObject* hub = gameManager ? &gameManager->gameObject() : engine().FindWithTag("GameManager");
  if (hub != nullptr) {
    if (!gameManager) gameManager = hub->GetComponent<GameManager>();
    money_ = hub->GetComponent<MoneyManager>();
  }
  if (!player) {
    if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  }
  if (!cam) cam = MultipleTargetsCamera::Main(engine());
  ShowLine();
}

int Tutorial::Money() const {
  const MoneyManager* money = money_.Get();
  return money != nullptr ? money->currentMoney : 0;
}

void Tutorial::OnFrame() {
  if (step < 0 || step >= kFinished) return;
  const int before = step;
  Advance();
  if (step != before) ShowLine();
}

void Tutorial::Advance() {
  switch (step) {
    case 0:
      if (!money_ || Money() < kFirstMoney) return;
      // The step changes before the arrow moves, because SetHintStep picks the Pos_ object from
      // the new step.
      step = 1;
      RestartArrowAtHint();
      Visit(firstMachine);
      return;
    case 1:
      if (!firstMachine || !firstMachine->ActiveSelf()) return;
      step = 2;
      ShowArrow(false);
      StartCoroutine(DelayMove(buyerDesk));
      return;
    case 2:
      if (!moneyZone || moneyZone->numOfMoney < kBillsForCollecting) return;
      step = 3;
      RestartArrowAtHint();
      ShowArrow(true);
      Visit(&moneyZone->gameObject());
      return;
    case 3:
      if (!money_ || Money() < kFirstMoney) return;
      step = 4;
      RestartArrowAtHint();
      Visit(secondMachine);
      return;
    case 4:
      if (!secondMachine || !secondMachine->ActiveSelf()) return;
      step = 5;
      ShowArrow(false);
      return;
    case 5: {
      // A zone may open later than the machines: point at it only once it is there.
      const int next = NextZone();
      BuyZone* zone = ZoneAt(next);
      // Money() also reads 0 without a manager, so money_ is tested separately; otherwise a zone
      // asking 0 would pass.
      if (zone == nullptr || !money_ || Money() < zone->requiredNum_First) return;
      step = 6;
      // The zone is remembered here, so another zone that opens during step 6 does not move the
      // goal.
      pointedZone = zone;
      pointedLater = next;
      RestartArrow(zone->transform().Position() + kAboveFactory);
      ShowArrow(true);
      Visit(&zone->gameObject());
      return;
    }
    case 6:
      // A zone that was destroyed instead of hidden is just as finished.
      if (pointedZone && pointedZone->gameObject().ActiveSelf()) return;
      ShowArrow(false);
      // pointedLater is read before it is reset: 0 or more goes back to step 5, while -1 means the
      // factory was pointed at and ends the tutorial.
      step = pointedLater >= 0 ? 5 : kFinished;
      pointedZone = nullptr;
      pointedLater = -1;
      return;
    default:
      return;
  }
}

// Scans from the front on each call. With zone 0 hidden and zone 1 open it gives 1; -2 makes
// ZoneAt return null, so step 5 waits.
int Tutorial::NextZone() const {
  for (std::size_t i = 0; i < laterZones.size(); ++i) {
    const BuyZone* zone = laterZones[i].Get();
    if (zone != nullptr && zone->gameObject().ActiveInHierarchy()) return static_cast<int>(i);
  }
  return unlockFactory && unlockFactory->gameObject().ActiveInHierarchy() ? -1 : -2;
}

BuyZone* Tutorial::ZoneAt(int index) const {
  if (index == -1) return unlockFactory.Get();
  if (index < 0 || index >= static_cast<int>(laterZones.size())) return nullptr;
  return laterZones[static_cast<std::size_t>(index)].Get();
}

const engine::Handle<engine::GameObject>* Tutorial::HintFor(int forStep) const {
  switch (forStep) {
    case 1: return &Pos_1;
    case 2: return &Pos_2;
    case 3: return &Pos_3;
    case 4: return &Pos_4;
    default: return nullptr;
  }
}

void Tutorial::SetHintStep() {
  const engine::Handle<engine::GameObject>* hint = HintFor(step);
  if (hint == nullptr || !*hint || !hintArrow) return;
  hintArrow->transform().localPosition = (*hint)->transform().Position();
}

void Tutorial::RestartArrowAtHint() {
  Mover* mover = hintArrow ? hintArrow->GetComponent<Mover>() : nullptr;
  if (mover != nullptr) mover->SetEnabled(false);
  SetHintStep();
  if (mover != nullptr) mover->SetEnabled(true);
}

// Same order as RestartArrowAtHint, for a computed place: a zone at (4, 0, 7) puts the arrow at
// (4, 2, 7).
void Tutorial::RestartArrow(const engine::Vec3& at) {
  if (!hintArrow) return;
  Mover* mover = hintArrow->GetComponent<Mover>();
  if (mover != nullptr) mover->SetEnabled(false);
  hintArrow->transform().localPosition = at;
  if (mover != nullptr) mover->SetEnabled(true);
}

void Tutorial::ShowArrow(bool shown) {
  if (hintArrow) hintArrow->SetActive(shown);
}

void Tutorial::Visit(const engine::Handle<engine::GameObject>& object) {
  if (engine::GameObject* o = object.Get()) MoveToObject(*o);
}

void Tutorial::MoveToObject(engine::GameObject& zoomObject) {
  if (MultipleTargetsCamera* camera = cam.Get()) camera->TempZoomTo(zoomObject, kVisitDelay, 0.0f, false);
}

// The handle is taken by value and looked up after the wait, so an object destroyed in the
// meantime is skipped.
engine::Routine Tutorial::DelayMove(engine::Handle<engine::GameObject> object) {
  co_await engine::WaitForSeconds(kDeskVisitDelay);
  if (engine::GameObject* o = object.Get()) MoveToObject(*o);
}

void Tutorial::CollectedMoney() {
  if (step != 2) return;
  step = 3;
  // OnFrame only notices steps changed inside Advance, so the line has to be refreshed here.
  ShowLine();
}

const std::string& Tutorial::CurrentLine() const {
  // The function returns a reference, so the empty line must outlive the call.
  static const std::string kNone;
  // A missing or empty later line falls through to stepLines[6], which also serves the factory
  // zone because its pointedLater is -1.
  if (step == 6 && pointedLater >= 0 && pointedLater < static_cast<int>(laterLines.size()) &&
      !laterLines[static_cast<std::size_t>(pointedLater)].empty())
    return laterLines[static_cast<std::size_t>(pointedLater)];
  if (step < 0 || step >= kFinished || step >= static_cast<int>(stepLines.size())) return kNone;
  return stepLines[static_cast<std::size_t>(step)];
}

void Tutorial::ShowLine() {
  engine::Text* text = hintText.Get();
  if (text == nullptr) return;
  const std::string& line = CurrentLine();
  text->text = line;
  text->gameObject().SetActive(!line.empty());
}

}  // namespace game
