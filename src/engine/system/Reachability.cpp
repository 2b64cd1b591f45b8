#include "engine/system/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace engine {
namespace {

// An address the interface got without any network handing it out (169.254/16, fe80::/10)
// is present even on a cable to nowhere, so it says nothing about reachability.
bool IsRoutableAddress(const sockaddr* address) {
  if (address == nullptr) {
    return false;
  }
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    const std::uint32_t host = ntohl(v4->sin_addr.s_addr);
    return (host >> 16) != 0xA9FEU && host != 0;
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    const unsigned char* bytes = v6->sin6_addr.s6_addr;
    const bool linkLocal = bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80;
    bool allZero = true;
    for (int i = 0; i < 16; ++i) {
      allZero = allZero && bytes[i] == 0;
    }
    return !linkLocal && !allZero;
  }
  return false;  // AF_PACKET and the like: the link, not an address
}

}  // namespace

bool Reachability::IsReachable() const {
  switch (override_) {
    case Override::ForceReachable:
      return true;
    case Override::ForceUnreachable:
      return false;
    case Override::None:
      break;
  }
  return AnyInterfaceUp();
}

bool Reachability::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    return false;  // cannot tell: treat as offline, the caller retries later
  }
  const bool usable = AnyUsableInterface(list);
  freeifaddrs(list);
  return usable;
}

bool Reachability::AnyUsableInterface(const ifaddrs* list) {
  constexpr unsigned kWanted = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0 || (entry->ifa_flags & kWanted) != kWanted) {
      continue;
    }
    if (IsRoutableAddress(entry->ifa_addr)) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
