// Contract checks for mistakes of code, not content: dereferencing a null handle, using a
// component after its object is destroyed. A debug build (and the sanitized test build)
// stops at once, naming the broken contract and where; a release build skips the check.
// Content mistakes never come here: they go to the engine's diagnostics and play goes on.
//
//   HAYSTACK_ASSERT(target != nullptr, "dereferenced a null handle");
#pragma once

namespace engine {

#ifdef NDEBUG
inline constexpr bool kContractChecks = false;
#else
inline constexpr bool kContractChecks = true;
#endif

[[noreturn]] void ContractBroken(const char* what, const char* condition, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define HAYSTACK_ASSERT(condition, what) static_cast<void>(0)
#else
#define HAYSTACK_ASSERT(condition, what) \
  ((condition) ? static_cast<void>(0) : ::engine::ContractBroken(what, #condition, __FILE__, __LINE__))
#endif
