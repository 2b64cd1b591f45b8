// SectionManager: the sections of a level, shown one after another. It keeps which section
// is in play (saved under "section" + `levelString`), shows it and those before it, hides
// the later ones, and moves the truck manager, item-fall checker and upgrade room in use to
// the section in play. A section is passed once, when every build spot in it is built; then
// the next section is shown and, after a pause, the camera and the arrow lead the player
// there. After the last section the end gate opens and the next scene is saved as the one to
// open (the farms counted from build index 1; after the last, the first). A section's cashier
// desk is hidden when its section comes into play, until what opens it (a built counter)
// shows it again; the first cashier's showing then points the arrow at it.
#pragma once

#include <string>
#include <vector>

#include "base/BuiltLevel.h"
#include "building/NextSectionControl.h"
#include "building/TruckManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "player/ItemFallChecker.h"
#include "player/Player.h"
#include "presentation/DirectionArrow.h"
#include "progression/UpgradeRoom.h"

namespace game {

class UnlockManager;

class SectionManager : public engine::Component, public BuiltLevel {
  HAYSTACK_COMPONENT(SectionManager)

 public:
  int levelIndex = 0;
  std::string levelString;
  std::string objKey;
  int currentSectionIndex = 1;
  int maxSections = 0;
  std::vector<engine::Handle<engine::GameObject>> Sections;
  std::vector<engine::Handle<engine::GameObject>> ArrowTargets;
  std::vector<engine::Handle<engine::GameObject>> PosTargets;
  // Where the player starts in each section (entry = section - 1); none keeps the scene's place.
  std::vector<engine::Handle<engine::GameObject>> SectionStartPos;
  engine::Handle<engine::GameObject> NextLevelControl;
  engine::Handle<engine::GameObject> CityCompletedPos;
  engine::Handle<engine::GameObject> firstCashier;
  engine::Handle<TruckManager> currentTruckManager;
  engine::Handle<ItemFallChecker> currentItemFallChecker;
  engine::Handle<UpgradeRoom> currentUpgradeRoom;
  engine::Handle<engine::GameObject> currentSectionObj;
  engine::Handle<Player> player;
  engine::Handle<DirectionArrow> directionArrow;
  bool isJustPassedSession = false;
  // Seconds from passing a section to the camera and the arrow leading on (level 1: 5 more).
  float guidanceDelay = 17.0f;

  static constexpr float kFirstLevelExtraDelay = 5.0f;
  static constexpr float kReminderDelay = 5.0f;
  static constexpr float kGateArrival = 4.0f;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnStart() override;

  void CheckCurrentSection(bool withPlayerUpdate);
  [[nodiscard]] int CheckIndex() const;
  // Passes the section in play if every build spot in it is built; otherwise nothing.
  void SectionPassed();
  // A build spot was completed: the section passes when it was the last one.
  void SpotCompleted();
  void CheckNextLevelTarget();
  void TargetPosArrived();
  // Something was brought into view during play: the first cashier's showing starts the reminder.
  void ObjectShown(const engine::GameObject& shown);
  void RemindToFirstCashier();
  void StartReminer();
  void AddArrow();
  void DebugSkip();

  void SkipOpenSpots() override;
  void SkipSection() override;
  void ForgetLevel() override;

  [[nodiscard]] bool IsCompleted() const { return currentSectionIndex > maxSections; }
  [[nodiscard]] bool CurrentSectionBuilt() const;

 private:
  [[nodiscard]] UnlockManager* Unlocks() const;
  [[nodiscard]] engine::GameObject* Entry(const std::vector<engine::Handle<engine::GameObject>>& list, int index) const;
  void PlacePlayer(engine::GameObject* at);
  bool passing_ = false;
};

template <class B>
void SectionManager::Reflect(B& b) {
  b.Field("levelIndex", &SectionManager::levelIndex);
  b.Field("levelString", &SectionManager::levelString);
  b.Field("objKey", &SectionManager::objKey);
  b.Field("currentSectionIndex", &SectionManager::currentSectionIndex);
  b.Field("maxSections", &SectionManager::maxSections);
  b.Field("Sections", &SectionManager::Sections);
  b.Field("ArrowTargets", &SectionManager::ArrowTargets);
  b.Field("PosTargets", &SectionManager::PosTargets);
  b.Field("SectionStartPos", &SectionManager::SectionStartPos);
  b.Field("NextLevelControl", &SectionManager::NextLevelControl);
  b.Field("CityCompletedPos", &SectionManager::CityCompletedPos);
  b.Field("firstCashier", &SectionManager::firstCashier);
  b.Field("currentTruckManager", &SectionManager::currentTruckManager);
  b.Field("currentItemFallChecker", &SectionManager::currentItemFallChecker);
  b.Field("currentUpgradeRoom", &SectionManager::currentUpgradeRoom);
  b.Field("currentSectionObj", &SectionManager::currentSectionObj);
  b.Field("player", &SectionManager::player);
  b.Field("directionArrow", &SectionManager::directionArrow);
  b.Field("isJustPassedSession", &SectionManager::isJustPassedSession);
  b.Field("guidanceDelay", &SectionManager::guidanceDelay, engine::NotNegative());
  b.Operation("SectionPassed", &SectionManager::SectionPassed);
  b.Operation("CheckNextLevelTarget", &SectionManager::CheckNextLevelTarget);
  b.Operation("TargetPosArrived", &SectionManager::TargetPosArrived);
  b.Operation("RemindToFirstCashier", &SectionManager::RemindToFirstCashier);
  b.Operation("StartReminer", &SectionManager::StartReminer);
  b.Operation("AddArrow", &SectionManager::AddArrow);
  b.Operation("DebugSkip", &SectionManager::DebugSkip);
}

}  // namespace game
