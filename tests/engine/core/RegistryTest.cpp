/*
 * Registers components as providers of an interface and checks which one the engine's registry
 * hands back. Host is both a component and a Greeter, and its greeting number tells one provider
 * from another. Register puts the newest provider in place, Claim leaves a live one alone, and an
 * entry empties when its provider is unregistered or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

constexpr double kRegistryFrame = 1.0 / 50.0;

class Greeter {
 public:
  virtual ~Greeter() = default;
  [[nodiscard]] virtual int Greeting() const = 0;
};

class Host : public engine::Component, public Greeter {
  HAYSTACK_COMPONENT(Host)

 public:
  int greeting = 0;
  [[nodiscard]] int Greeting() const override { return greeting; }
};

Host& MakeHost(engine::Engine& e, int greeting) {
  auto& host = e.CreateObject("Host").AddComponent<Host>();
  host.greeting = greeting;
  return host;
}

TEST(Registry, an_interface_reads_its_provider_until_the_provider_is_destroyed) {
  engine::Engine e;
  EXPECT_EQ(e.registry().Get<Greeter>(), nullptr);
  Host& host = MakeHost(e, 7);
  e.registry().Register<Greeter>(host);
  ASSERT_NE(e.registry().Get<Greeter>(), nullptr);
  EXPECT_EQ(e.registry().Get<Greeter>()->Greeting(), 7);
  e.Destroy(host.gameObject());
  e.RunFrame(kRegistryFrame);
  // Nothing called Unregister: removing the provider's object is enough to make the entry read
  // null.
  EXPECT_EQ(e.registry().Get<Greeter>(), nullptr);
}

TEST(Registry, claim_keeps_the_first_live_provider_and_a_later_one_takes_over_once_it_is_gone) {
  engine::Engine e;
  Host& first = MakeHost(e, 1);
  Host& second = MakeHost(e, 2);
  EXPECT_TRUE(e.registry().Claim<Greeter>(first));
  EXPECT_TRUE(e.registry().Claim<Greeter>(first));  // claiming again is harmless
  // A refused claim changes nothing, so the greeting read next is still 1.
  EXPECT_FALSE(e.registry().Claim<Greeter>(second));
  EXPECT_EQ(e.registry().Get<Greeter>()->Greeting(), 1);
  e.Destroy(first.gameObject());
  e.RunFrame(kRegistryFrame);
  EXPECT_TRUE(e.registry().Claim<Greeter>(second));
  EXPECT_EQ(e.registry().Get<Greeter>()->Greeting(), 2);
}

TEST(Registry, unregister_leaves_a_later_provider_in_place_and_engines_never_share_entries) {
  engine::Engine e;
  engine::Engine other;
  Host& old = MakeHost(e, 1);
  Host& current = MakeHost(e, 2);
  e.registry().Register<Greeter>(old);
  e.registry().Register<Greeter>(current);
  // old was already replaced by current, so unregistering it must not clear the entry.
  e.registry().Unregister<Greeter>(old);
  EXPECT_EQ(e.registry().Get<Greeter>(), &current);
  EXPECT_EQ(other.registry().Get<Greeter>(), nullptr);
  e.registry().Unregister<Greeter>(current);
  EXPECT_EQ(e.registry().Get<Greeter>(), nullptr);
}

}  // namespace
