// Scheduled calls of named operations: after a delay, optionally repeating. They survive
// disabling their component, fire on scaled time, and end when the component is destroyed.
// A call naming an operation its component does not have is reported once, with the object's
// path, and otherwise does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Component;
class Diagnostics;
class TypeRegistry;
struct Time;

class Scheduler {
 public:
  Scheduler(const Time& time, Diagnostics& diagnostics) : time_(time), diagnostics_(diagnostics) {}

  // `interval` <= 0 schedules one call.
  void Schedule(Component& target, std::string_view operation, double delay, double interval);
  void Cancel(const Component& target, std::string_view operation);
  void CancelAll(const Component& target);
  [[nodiscard]] bool IsScheduled(const Component& target, std::string_view operation) const;
  [[nodiscard]] bool IsScheduled(const Component& target) const;
  // Runs every call that is due, in order of due time.
  void RunDue(const TypeRegistry& types);
  [[nodiscard]] std::size_t Count() const;

 private:
  struct Entry {
    Handle<Component> target;
    const Component* owner;  // identity only, for cancelling; never dereferenced
    std::string operation;
    double due;
    double interval;
    std::uint64_t order;
    bool cancelled = false;
  };
  const Time& time_;
  Diagnostics& diagnostics_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
