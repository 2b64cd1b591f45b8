/*
 * Prints the broken contract and ends the process, flushing first because abort need not flush
 * streams.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void ContractBroken(const char* what, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: contract broken: %s (%s)\n", file, line, what, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
