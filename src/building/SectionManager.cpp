/*
 * Drives a level's progress from one section to the next. CheckCurrentSection reads the saved
 * index and makes the scene match it, while SpotCompleted and SectionPassed raise that index once
 * the section in play is fully built. Passing a section schedules CheckNextLevelTarget, which
 * points the camera and arrow onward and sees that the UnlockManager is released from its wait.
 * Section numbers start at 1 and the lists at 0, so each lookup goes through an offset, and an
 * index past the last section means the level is completed.
 */
#include "building/SectionManager.h"

#include "base/SavedKeys.h"
#include "building/ItemHolder.h"
#include "building/UnlockManager.h"
#include "customers/Cashier.h"
#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "presentation/MultipleTargetsCamera.h"
#include "progression/LevelManger.h"

namespace game {

namespace {
// Points a handle at the section's own T and activates its object. A section without one leaves
// the handle empty, and the object it pointed at before is not touched.
template <class T>
T* SwapIn(engine::Handle<T>& current, engine::GameObject& section) {
  T* found = section.GetComponentInChildren<T>(true);
  current = found;
  if (found != nullptr) found->gameObject().SetActive(true);
  return found;
}
}  // namespace

void SectionManager::OnCreate() {
  // The key has to exist before CheckCurrentSection, which reads the saved index through it.
  objKey = saved::Named(saved::kSection, levelString);
  engine().registry().Register<BuiltLevel>(*this);
  CheckCurrentSection(false);
}

void SectionManager::OnStart() {
  if (engine::GameObject* p = engine().FindWithTag("Player")) player = p->GetComponent<Player>();
  if (!directionArrow) directionArrow = engine().FindComponent<DirectionArrow>();
  if (IsCompleted()) {
    PlacePlayer(CityCompletedPos.Get());
  } else {
    PlacePlayer(Entry(SectionStartPos, currentSectionIndex - 1));
  }
}

UnlockManager* SectionManager::Unlocks() const { return UnlockManager::Find(engine()); }

// An index outside the list gives null rather than an error, so callers may pass the result of a
// subtraction unchecked: with section 1 in play, currentSectionIndex - 2 is -1 and simply finds no
// target.
engine::GameObject* SectionManager::Entry(const std::vector<engine::Handle<engine::GameObject>>& list, int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}

void SectionManager::PlacePlayer(engine::GameObject* at) {
  Player* who = player.Get();
  if (at == nullptr || who == nullptr) return;
  who->transform().SetPosition(at->transform().Position());
}

// With nothing saved the level starts at section 1.
int SectionManager::CheckIndex() const { return engine().store().GetInt(objKey, 1); }

void SectionManager::CheckCurrentSection(bool withPlayerUpdate) {
  currentSectionIndex = CheckIndex();
  maxSections = static_cast<int>(Sections.size());
  // With three sections, a saved index of 4 lands here: everything is shown and no section counts
  // as being in play, so the current handles are not changed. A level with an empty Sections list
  // is completed from the start, since 1 > 0.
  if (IsCompleted()) {
    for (const auto& s : Sections)
      if (engine::GameObject* section = s.Get()) section->SetActive(true);
    if (engine::GameObject* gate = NextLevelControl.Get()) gate->SetActive(true);
    return;
  }
  if (engine::GameObject* gate = NextLevelControl.Get()) gate->SetActive(false);
  for (int i = 1; i <= maxSections; ++i) {
    engine::GameObject* section = Sections[static_cast<std::size_t>(i - 1)].Get();
    if (section == nullptr) continue;
    if (i < currentSectionIndex) {
      section->SetActive(true);
      // Only the section in play has its upgrade room in use.
      if (auto* room = section->GetComponentInChildren<UpgradeRoom>()) room->gameObject().SetActive(false);
    } else if (i > currentSectionIndex) {
      section->SetActive(false);
    }
  }
  // The completed case has returned above, so an index of at least 1 is within the list here.
  engine::GameObject* section = Sections[static_cast<std::size_t>(currentSectionIndex - 1)].Get();
  if (section == nullptr) return;
  // Set by SectionPassed, so the wait is asked for only when a section was just passed, not on
  // loading a level. CheckNextLevelTarget or TargetPosArrived ends it.
  if (isJustPassedSession) {
    isJustPassedSession = false;
    if (UnlockManager* unlocks = Unlocks()) unlocks->InWaitTargetPosArrive();
  }
  // The previous section's truck manager is left running: its trucks finish their round.
  currentSectionObj = section;
  section->SetActive(true);
  // A section's cashier desk waits for what opens it (a built counter) before it shows.
  if (auto* cashier = section->GetComponentInChildren<Cashier>()) cashier->gameObject().SetActive(false);
  SwapIn(currentTruckManager, *section);
  SwapIn(currentItemFallChecker, *section);
  // In the first section of level 1 the upgrade room is neither activated nor made the current
  // one.
  if (!(levelIndex == 1 && currentSectionIndex == 1)) SwapIn(currentUpgradeRoom, *section);
  if (withPlayerUpdate) PlacePlayer(Entry(SectionStartPos, currentSectionIndex - 1));
}

// A spot counts as built if it is unlocked or its own index reads as Completed. One unbuilt spot
// is enough to fail, and a section with no spots counts as built.
bool SectionManager::CurrentSectionBuilt() const {
  if (IsCompleted()) return false;
  const engine::GameObject* section = Entry(Sections, currentSectionIndex - 1);
  if (section == nullptr) return false;
  for (const ItemHolder* spot : section->GetComponentsInChildren<ItemHolder>(true))
    if (!spot->isUnlock && spot->CheckIndex() != static_cast<int>(HolderStatus::Completed)) return false;
  return true;
}

void SectionManager::SpotCompleted() {
  if (!passing_ && CurrentSectionBuilt()) SectionPassed();
}

void SectionManager::SectionPassed() {
  // Once per section: a second call finds the next section not built yet.
  if (passing_ || !CurrentSectionBuilt()) return;
  // Showing the next section can complete spots and call back into this class. Until the flag is
  // cleared those calls do nothing, so the index can't rise twice for one section.
  passing_ = true;
  isJustPassedSession = true;
  ++currentSectionIndex;
  engine::SaveStore& store = engine().store();
  // Saved before CheckCurrentSection, which reads the index back from the store; without this it
  // would show the old section again.
  store.SetInt(objKey, currentSectionIndex);
  store.Flush();
  CheckCurrentSection(false);
  if (IsCompleted()) {
    engine::SceneManager& scenes = engine().scenes();
    const int built = scenes.ActiveSceneIndex();
    // With four scenes, passing the one at index 2 gives 3, and passing the one at index 3 wraps
    // to 1, because 3 + 1 is not below 4.
    const int next = built + 1 < scenes.SceneCount() ? built + 1 : 1;
    if (DataManager* data = engine().registry().Get<DataManager>()) {
      data->SetLevelPassed(built);
      data->buildLvIndex = next;
    }
    store.SetInt(saved::kLastBuildIndex, next);
    store.Flush();
    if (engine::GameObject* gate = NextLevelControl.Get()) {
      gate->SetActive(true);
      if (auto* control = gate->GetComponent<NextSectionControl>()) control->withWinPanel = true;
    }
    Invoke("CheckNextLevelTarget", guidanceDelay);
  } else {
    // With the default delay, level 1 waits 17 + 5 = 22 seconds.
    Invoke("CheckNextLevelTarget", guidanceDelay + (levelIndex == 1 ? kFirstLevelExtraDelay : 0.0f));
  }
  // Must be cleared before SpotCompleted, which otherwise returns at once. The chain of passes
  // ends at the first unbuilt section or when the level is completed.
  passing_ = false;
  // A section whose spots were all built in an earlier run passes at once.
  SpotCompleted();
}

void SectionManager::CheckNextLevelTarget() {
  // The index has already moved on, so the target is filed under the section just passed: after
  // section 1 it is 2, which gives entry 0.
  engine::GameObject* target = Entry(ArrowTargets, currentSectionIndex - 2);
  UnlockManager* unlocks = Unlocks();
  MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine());
  DirectionArrow* arrow = directionArrow.Get();
  // Guidance that leads nowhere releases the camera batch at once.
  auto release = [unlocks] {
    if (unlocks != nullptr) unlocks->TargetPosArrived();
  };
  if (target == nullptr) {
    release();
    return;
  }
  if (IsCompleted()) {
    if (camera != nullptr) camera->TempZoomTo(*target, 0.0f, 2.0f, false);
    if (target->GetComponent<NextSectionControl>() != nullptr && arrow != nullptr) {
      arrow->minDistance = kGateArrival;
      arrow->StartPointTarget(*target, nullptr, false);
    }
    release();
    return;
  }
  if (const ItemHolder* spot = target->GetComponent<ItemHolder>(); spot != nullptr && spot->isUnlock) {
    release();
    return;
  }
  if (camera != nullptr) camera->TempZoomTo(*target, 0.0f, 2.5f, true);
  engine::GameObject* place = Entry(PosTargets, currentSectionIndex - 2);
  // With the arrow under way nothing is released here; that is left to TargetPosArrived.
  if (arrow != nullptr && place != nullptr) {
    arrow->StartPointTarget(*place, this, true);
  } else {
    release();
  }
}

void SectionManager::TargetPosArrived() {
  if (UnlockManager* unlocks = Unlocks()) unlocks->TargetPosArrived();
}

void SectionManager::ObjectShown(const engine::GameObject& shown) {
  const engine::GameObject* cashier = firstCashier.Get();
  // Climbs from the cashier to the root, so showing the cashier itself or any object above it
  // counts.
  for (const engine::Transform* t = cashier ? &cashier->transform() : nullptr; t != nullptr; t = t->Parent()) {
    if (&t->gameObject() != &shown) continue;
    RemindToFirstCashier();
    return;
  }
}

void SectionManager::RemindToFirstCashier() { Invoke("StartReminer", kReminderDelay); }

void SectionManager::StartReminer() {
  engine::GameObject* cashier = firstCashier.Get();
  if (cashier == nullptr) return;
  if (UnlockManager* unlocks = Unlocks()) unlocks->AddToZoom(*cashier);
  Invoke("AddArrow", 1.0);
}

void SectionManager::AddArrow() {
  engine::GameObject* cashier = firstCashier.Get();
  if (cashier != nullptr && directionArrow) directionArrow->StartPointTarget(*cashier, this, false);
}

void SectionManager::DebugSkip() {
  // Fetched once, so the loops below stay with this section even if an unlock moves
  // currentSectionIndex on.
  engine::GameObject* section = Entry(Sections, currentSectionIndex - 1);
  if (section == nullptr || IsCompleted()) return;
  for (ItemHolder* spot : section->GetComponentsInChildren<ItemHolder>(true))
    if (!spot->isUnlock) spot->DebugUnlock();
  // What follows the section's spots comes into view, so the next section opens with them.
  if (UnlockManager* unlocks = Unlocks()) {
    unlocks->ClearHolders();
    for (ItemHolder* spot : section->GetComponentsInChildren<ItemHolder>(true))
      unlocks->AddFollowingHolder(spot->NextSectionHolders);
    unlocks->ShowFollowers();
  }
  SectionPassed();
}

void SectionManager::SkipOpenSpots() {
  if (TruckManager* trucks = currentTruckManager.Get()) trucks->DebugSkip();
  if (UnlockManager* unlocks = Unlocks()) unlocks->DebugSkip();
}

// Trucks and open spots are dealt with first and the holder list is emptied, so that DebugSkip
// starts from a clear list.
void SectionManager::SkipSection() {
  SkipOpenSpots();
  if (UnlockManager* unlocks = Unlocks()) unlocks->ClearHolders();
  DebugSkip();
}

// Removes saved keys only; the spots and the section index in the running scene keep their values.
void SectionManager::ForgetLevel() {
  engine::SaveStore& store = engine().store();
  store.DeleteKey(objKey);
  for (const ItemHolder* spot : engine().FindComponents<ItemHolder>(true)) {
    if (spot->objKey.empty()) continue;
    store.DeleteKey(spot->objKey);
    store.DeleteKey(spot->PiecesKey());
    store.DeleteKey(spot->RewardKey());
  }
  // The level's own unlock record; the upgrades, customisation and shared herds stay.
  if (const LevelManger* record = engine().FindComponent<LevelManger>(true)) {
    for (std::size_t i = 0; i < record->UnlockComponents.size(); ++i) {
      store.DeleteKey(record->unlockIndexKey + std::to_string(i));
      store.DeleteKey(record->unlockremainKey + std::to_string(i));
    }
  }
}

}  // namespace game
