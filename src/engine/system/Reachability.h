#pragma once
// Reachability: whether the device could reach the network right now, for features that need
// it (ads, cloud saves) to hide or retry instead of failing. The real check asks the kernel
// for its interfaces (getifaddrs) and looks for one that is not loopback, is up and running,
// and carries an address other than a link-local one; it does not send any traffic. The
// debug panel and tests can force the answer either way on the object.
//
// The check costs a system call round trip (tens of microseconds): poll it every few seconds,
// not every frame.
//
//   engine::Reachability reachability;
//   if (!reachability.IsReachable()) { ShowOfflineBadge(); }
//   reachability.SetOverride(engine::Reachability::Override::ForceUnreachable);

struct ifaddrs;

namespace engine {

class Reachability {
 public:
  enum class Override { None, ForceReachable, ForceUnreachable };

  // The forced answer if one is set, otherwise the real check.
  [[nodiscard]] bool IsReachable() const;

  void SetOverride(Override value) { override_ = value; }
  [[nodiscard]] Override GetOverride() const { return override_; }

  // The real check, ignoring any override.
  [[nodiscard]] static bool AnyInterfaceUp();
  // The rule applied to a getifaddrs list, apart so it can be checked on made-up interfaces.
  [[nodiscard]] static bool AnyUsableInterface(const ifaddrs* list);

 private:
  Override override_ = Override::None;
};

}  // namespace engine
