/*
 * Runs a rotation that shows at most one offer button, and grants the offer when its button is
 * pressed. ShowButton gathers the open offers through Available, lets ChooseOffer draw one, and
 * schedules itself again. A press asks IsAvailable once more, saves the take under a key made from
 * the scene's name, grants the effect and hides its own button. That saved rest is what keeps the
 * offer out of later rotations until it ends.
 */
#include "progression/RewardedOffers.h"

#include "animals/ChickenField.h"
#include "animals/HerdField.h"
#include "base/SavedKeys.h"
#include "frame/MoneyManager.h"
#include "frame/OfferRest.h"
#include "player/Player.h"
#include "workers/Helper.h"
#include "workers/WorkerAI.h"

namespace {

// Names and numbers must stay in step with the enum in the header, and the array size with the
// number of entries.
constexpr std::array<engine::EnumEntry, 5> kButtonTypes{
    {{"None", 0}, {"PlayerSpeed", 1}, {"HelperSpeed", 2}, {"Crafting", 3}, {"Chest", 4}}};
constexpr std::array<engine::EnumEntry, 3> kSpeedUpTypes{{{"Player", 0}, {"Helpers", 1}, {"Crafting", 2}}};
// Bounds the search, so it ends even when no offer can be drawn.
constexpr int kMostDraws = 21;
constexpr int kSmallChest = 50;
constexpr int kLargeChest = 100;
constexpr int kSmallChestMoney = 300;

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::RBButtonType>::Entries() { return kButtonTypes; }
std::span<const engine::EnumEntry> engine::EnumTraits<game::SpeedUpType>::Entries() { return kSpeedUpTypes; }

namespace game {

RBButtonType ChooseOffer(const std::array<bool, 4>& available, RBButtonType last, engine::Random& random) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    // The upper bound is exclusive: picks are 1 to 4, and pick 4 reads available[3].
    const int pick = random.Range(1, 5);
    if (pick == static_cast<int>(last) || !available[static_cast<std::size_t>(pick - 1)]) continue;
    return static_cast<RBButtonType>(pick);
  }
  // Usually the last offer is the only one open here, but chance leads here too: with a single
  // other offer open, a draw misses it three times in four, so all 21 miss about 0.2 percent of
  // the time. The None test keeps the index from becoming -1.
  if (last != RBButtonType::None && available[static_cast<std::size_t>(static_cast<int>(last) - 1)]) return last;
  return RBButtonType::None;
}

int ChestAmount(int money, engine::Random& random) {
  return (money <= kSmallChestMoney ? kSmallChest : kLargeChest) + random.Range(1, 10);
}

// Scene name, suffix and type number together give each speed-up its own rest on each farm.
// Renumbering SpeedUpType would tie saved rests to the wrong offers.
std::string RVSpeedUp::RestKey() const {
  return engine().scenes().ActiveSceneName() + std::string(saved::kSpeedUpRestSuffix) +
         std::to_string(static_cast<int>(speedUpType));
}

// Both tests are needed: activateTime is a content field, and one above 300 s would let the rest
// end while the speed-up still runs.
bool RVSpeedUp::IsAvailable() { return !isActivate && !OfferResting(engine(), RestKey(), kOfferRestSeconds); }

void RVSpeedUp::StartSpeedUp() {
  if (!IsAvailable()) return;
  isActivate = true;
  MarkOfferTaken(engine(), RestKey());
  Apply(true);
  Invoke("StopSpeedUp", activateTime);
  // Taken, the offer leaves the screen until the rotation comes round (the call above goes on).
  gameObject().SetActive(false);
}

void RVSpeedUp::StopSpeedUp() {
  if (!isActivate) return;
  isActivate = false;
  // When stopped early, the pending call must go, or it would cut a later speed-up short.
  CancelInvoke("StopSpeedUp");
  Apply(false);
}

void RVSpeedUp::Apply(bool on) {
  switch (speedUpType) {
    case SpeedUpType::Player:
      // Assigned rather than multiplied, so repeated calls do not stack.
      for (Player* player : engine().FindComponents<Player>()) player->speedBoost = on ? kPlayerFactor : 1.0f;
      break;
    case SpeedUpType::Helpers:
      for (Helper* helper : engine().FindComponents<Helper>()) {
        if (!helper->isUnlocked) continue;
        on ? helper->StartRVSpeedUp() : helper->StopRVSpeedUp();
      }
      for (WorkerAI* worker : engine().FindComponents<WorkerAI>()) on ? worker->StartRVSpeedUp() : worker->StopRVSpeedUp();
      break;
    case SpeedUpType::Crafting:
      for (ChickenField* field : engine().FindComponents<ChickenField>()) on ? field->StartRVSpeedUp() : field->StopRVSpeedUp();
      for (HerdField* field : engine().FindComponents<HerdField>()) on ? field->StartRVSpeedUp() : field->StopRVSpeedUp();
      break;
  }
}

std::string RVMoneyButton::RestKey() const {
  return engine().scenes().ActiveSceneName() + std::string(saved::kChestRestSuffix);
}

bool RVMoneyButton::IsAvailable() { return !OfferResting(engine(), RestKey(), kOfferRestSeconds); }

void RVMoneyButton::RVMoneyButtonPressed() {
  if (!IsAvailable()) return;
  engine::GameObject* gm = engine().FindWithTag("GameManager");
  MoneyManager* money = gm != nullptr ? gm->GetComponent<MoneyManager>() : nullptr;
  // Checked before the take is marked, so a missing money counter does not use up the chest.
  if (money == nullptr) return;
  MarkOfferTaken(engine(), RestKey());
  lastAmount = ChestAmount(money->currentMoney, engine().random());
  money->AddMoney(lastAmount);
  gameObject().SetActive(false);
}

void RVButtonMainControl::OnStart() {
  for (RBButtonType type : {RBButtonType::PlayerSpeed, RBButtonType::HelperSpeed, RBButtonType::Crafting, RBButtonType::Chest})
    if (engine::GameObject* button = ButtonOf(type)) button->SetActive(false);
  Invoke("ShowButton", FirstDelay);
}

engine::GameObject* RVButtonMainControl::ButtonOf(RBButtonType type) const {
  switch (type) {
    case RBButtonType::PlayerSpeed: return Button_PlayerSpeed.Get();
    case RBButtonType::HelperSpeed: return Button_HelperSpeed.Get();
    case RBButtonType::Crafting: return Button_Crafting.Get();
    case RBButtonType::Chest: return Button_Chest.Get();
    case RBButtonType::None: break;
  }
  return nullptr;
}

// The order of the result is fixed by RBButtonType: index i stands for offer i + 1.
std::array<bool, 4> RVButtonMainControl::Available() {
  auto speedUp = [](engine::GameObject* button) {
    auto* s = button != nullptr ? button->GetComponent<RVSpeedUp>() : nullptr;
    return s != nullptr && s->IsAvailable();
  };
  // Hired helpers, or workers at work (a worker stands in the scene only once hired).
  bool hired = engine().FindComponent<WorkerAI>() != nullptr;
  // A helper can be in the scene before it is hired, so its presence alone is not enough.
  for (Helper* helper : engine().FindComponents<Helper>()) hired = hired || helper->isUnlocked;
  auto* chest = Button_Chest ? Button_Chest->GetComponent<RVMoneyButton>() : nullptr;
  return {speedUp(Button_PlayerSpeed.Get()), hired && speedUp(Button_HelperSpeed.Get()), speedUp(Button_Crafting.Get()),
          chest != nullptr && chest->IsAvailable()};
}

void RVButtonMainControl::ShowButton() {
  const std::array<bool, 4> available = Available();
  const RBButtonType chosen = ChooseOffer(available, lastDisplayButton, engine().random());
  for (int i = 1; i <= 4; ++i) {
    auto type = static_cast<RBButtonType>(i);
    if (engine::GameObject* button = ButtonOf(type)) button->SetActive(type == chosen);
  }
  // None leaves the memory alone, so the next offer drawn still differs from the last one seen if
  // it can.
  if (chosen != RBButtonType::None) lastDisplayButton = chosen;
  // Scheduled even when nothing was shown, so an offer is picked up once its rest ends.
  Invoke("ShowButton", RotateTime);
}

}  // namespace game
