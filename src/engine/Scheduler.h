// Scheduled calls of named operations: after a delay, optionally repeating. They survive
// disabling their component, fire on scaled time, and end when the component is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Component;
class TypeRegistry;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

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
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
