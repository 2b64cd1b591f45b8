/*
 * Checks which network interfaces count as a usable connection, feeding made-up entries linked by
 * hand in place of the system's list. The entries point into their owners' storage, so the fakes
 * have to stay alive while a list containing them is walked. The last test covers the override,
 * which replaces the answer until it is set back to None.
 */
#include "engine/system/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace engine {
namespace {

// One made-up interface entry with its own address storage.
struct FakeInterface {
  // Picks the address family from the text: it is tried as IPv4, then as IPv6, and anything else,
  // such as "link", becomes a packet-level entry with no IP address. A null text leaves ifa_addr
  // null.
  explicit FakeInterface(unsigned flags, const char* address = nullptr) {
    entry.ifa_name = name.data();
    entry.ifa_flags = flags;
    if (address == nullptr) {
      return;
    }
    if (inet_pton(AF_INET, address, &v4.sin_addr) == 1) {
      v4.sin_family = AF_INET;
      entry.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
    } else if (inet_pton(AF_INET6, address, &v6.sin6_addr) == 1) {
      v6.sin6_family = AF_INET6;
      entry.ifa_addr = reinterpret_cast<sockaddr*>(&v6);
    } else {
      packet.sa_family = AF_PACKET;
      entry.ifa_addr = &packet;
    }
  }
  // A copy's entry would still point at the original's name and address storage, so copying is
  // ruled out.
  FakeInterface(const FakeInterface&) = delete;
  FakeInterface& operator=(const FakeInterface&) = delete;

  // ifa_name is a plain char*, so the name needs writable storage rather than a string literal.
  std::array<char, 8> name{'f', 'a', 'k', 'e', '0', '\0'};
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  sockaddr packet{};
  ifaddrs entry{};
};

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

TEST(Reachability, only_an_up_running_non_loopback_interface_with_a_real_address_counts) {
  struct Case {
    const char* what;
    unsigned flags;
    const char* address;
    bool usable;
  };
  // The switched-off and no-link rows reuse the first row's address, so only the missing flag can
  // turn their answer to false.
  const std::array<Case, 10> cases{{
      {"wifi with an IPv4 address", kUpRunning, "192.168.1.20", true},
      {"mobile data with a global IPv6 address", kUpRunning, "2001:db8::5", true},
      {"loopback", kUpRunning | IFF_LOOPBACK, "127.0.0.1", false},
      {"interface switched off", IFF_RUNNING, "192.168.1.20", false},
      {"interface up without a link", IFF_UP, "192.168.1.20", false},
      {"no address", kUpRunning, nullptr, false},
      {"link entry only", kUpRunning, "link", false},
      {"IPv4 self-assigned", kUpRunning, "169.254.3.4", false},
      {"IPv6 link-local", kUpRunning, "fe80::1", false},
      {"IPv6 all-zero address", kUpRunning, "::", false},
  }};
  for (const Case& c : cases) {
    // ifa_next stays null from value initialisation, which makes this a list of one.
    const FakeInterface only{c.flags, c.address};
    EXPECT_EQ(Reachability::AnyUsableInterface(&only.entry), c.usable) << c.what;
  }
}

TEST(Reachability, a_usable_interface_anywhere_in_the_list_is_found) {
  FakeInterface loopback{kUpRunning | IFF_LOOPBACK, "127.0.0.1"};
  FakeInterface down{IFF_UP, "10.0.0.2"};
  FakeInterface wifi{kUpRunning, "10.0.0.3"};
  // The usable entry goes last, behind a loopback and one without IFF_RUNNING, so the search has
  // to pass both.
  loopback.entry.ifa_next = &down.entry;
  down.entry.ifa_next = &wifi.entry;
  EXPECT_TRUE(Reachability::AnyUsableInterface(&loopback.entry));
  down.entry.ifa_next = nullptr;
  EXPECT_FALSE(Reachability::AnyUsableInterface(&loopback.entry));
  EXPECT_FALSE(Reachability::AnyUsableInterface(nullptr));
}

TEST(Reachability, override_forces_the_answer_and_none_returns_to_the_real_check) {
  Reachability reachability;
  EXPECT_EQ(reachability.GetOverride(), Reachability::Override::None);
  reachability.SetOverride(Reachability::Override::ForceReachable);
  EXPECT_TRUE(reachability.IsReachable());
  reachability.SetOverride(Reachability::Override::ForceUnreachable);
  EXPECT_FALSE(reachability.IsReachable());
  reachability.SetOverride(Reachability::Override::None);
  // Compared with the live check rather than a fixed value, because the machine running the test
  // may or may not have a network.
  EXPECT_EQ(reachability.IsReachable(), Reachability::AnyInterfaceUp());
}

}  // namespace
}  // namespace engine
