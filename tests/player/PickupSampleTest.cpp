/*
 * Loads the player sample from the content folder and plays it from start to finish with a
 * scripted joystick. The component types are registered first, then the folder and its first scene
 * are loaded, and 150 frames are run. The checks look at the end state: three eggs stacked in
 * order and a fourth one refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/present/DeviceService.h"
#include "engine/present/PresentationTypes.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "player/RegisterPlayerTypes.h"
#include "player/ResourcesItem.h"

namespace {

// The shipped sample, played as its script does: stick up for 1.55 s, then let go.
TEST(PickupSample, the_player_walks_up_fills_its_stack_and_is_refused_the_fourth_egg) {
  // The test fails rather than skips when the variable is unset, and stops before a null pointer
  // is made into a path.
  const char* content = std::getenv("HAYSTACK_CONTENT");
  ASSERT_NE(content, nullptr) << "HAYSTACK_CONTENT names the repository's content folder";
  engine::Engine e;
  engine::RegisterPhysicsTypes(e.types());
  engine::RegisterPresentationTypes(e.types());
  game::RegisterPlayerTypes(e.types());
  const auto loaded = engine::ContentLoader::LoadFolder(e, std::filesystem::path(content) / "samples" / "player");
  ASSERT_TRUE(loaded.errors.Empty()) << loaded.errors.ToString();
  ASSERT_TRUE(e.scenes().LoadSceneImmediately(0));

  auto& stick = e.GetService<engine::JoystickService>();
  stick.SetDeflection(0.0f, 1.0f);
  for (int frame = 0; frame < 150; ++frame) {
    // Frames last 0.02 s, so 1.55 s falls between two of them, and the stick is released at the
    // next one. Frames 0 to 77 push, and the remaining 72 leave the player standing.
    if (frame == 78) stick.SetDeflection(0.0f, 0.0f);  // 1.56 s
    e.RunFrame(0.02);
  }

  auto* player = e.FindComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->collected);
  const game::CollectedResources& stack = *player->collected;
  ASSERT_EQ(stack.Count(), 3);
  EXPECT_TRUE(stack.isFull);
  EXPECT_TRUE(stack.IsMaxShown) << "standing in the refused egg's trigger volume";
  EXPECT_EQ(player->playerStatus, game::PlayerStatus::Holding_Idle);
  // Eggs are stacked in the order they were reached, so the names must run from Egg1 to Egg3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stack.collectedResources[static_cast<std::size_t>(i)]->name, "Egg" + std::to_string(i + 1));
  engine::GameObject* fourth = e.FindByName("Egg4");
  ASSERT_NE(fourth, nullptr);
  EXPECT_FALSE(fourth->GetComponent<game::ResourcesItem>()->isCollected);
}

}  // namespace
