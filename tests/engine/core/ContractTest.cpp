// Mistakes of code (not content) stop a debug build where they happen.
#include "engine/Assert.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace engine {
namespace {

// On destruction calls a sibling that has already had its own OnDestroy.
class LateCaller final : public Component {
  HAYSTACK_COMPONENT(LateCaller)

 public:
  // Must be set before the owner is destroyed, because OnDestroy uses it without a check.
  Component* sibling = nullptr;
  void OnDestroy() override { sibling->Invoke("Anything", 1.0); }
};

class Bystander final : public Component {
  HAYSTACK_COMPONENT(Bystander)
};

class ContractChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without contract checks the statements would not abort, and the death tests would have
    // nothing to observe.
    if (!kContractChecks) GTEST_SKIP() << "contract checks are off in release builds";
    // The threadsafe style runs the test binary again for the dying part instead of only forking,
    // which is more reliable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(ContractChecks, dereferencing_a_null_handle_stops_at_once) {
  // The block runs in a child process. The frame after Destroy empties the handle, so the last
  // access is the one that must abort.
  EXPECT_DEATH(
      {
        Engine e;
        Handle<GameObject> gone(&e.CreateObject("Egg"));
        e.Destroy(*gone);
        e.RunFrame(0.02);
        (void)gone->name;
      },
      "contract broken: dereferenced a null handle");
}

// Bystander is added before LateCaller and is torn down first, so the Invoke from LateCaller's
// OnDestroy reaches a component that is already finished.
TEST_F(ContractChecks, a_component_used_after_its_object_is_destroyed_stops_at_once) {
  EXPECT_DEATH(
      {
        Engine e;
        GameObject& o = e.CreateObject("Oven");
        Bystander& first = o.AddComponent<Bystander>();
        o.AddComponent<LateCaller>().sibling = &first;
        e.Destroy(o);
        e.RunFrame(0.02);
      },
      "contract broken: a component was used after its object was destroyed");
}

// A plain TEST outside the fixture, so it also runs in release builds.
TEST(LiveHandle, reads_its_target_as_ever) {
  Engine e;
  Handle<GameObject> egg(&e.CreateObject("Egg"));
  EXPECT_EQ(egg->name, "Egg");
  EXPECT_EQ(&*egg, egg.Get());
}

}  // namespace
}  // namespace engine
