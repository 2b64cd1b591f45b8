/*
 * Latches finishFirstPro, so a clock that is started again waits a full interval first.
 */
#include "machines/KFCBaker.h"

namespace game {

bool KFCBaker::ChecksAtOnce() {
  if (finishFirstPro) return false;
  finishFirstPro = true;
  return true;
}

}  // namespace game
