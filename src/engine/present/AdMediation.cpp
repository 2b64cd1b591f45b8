/*
 * Keeps the latest key and counts calls; the callback form records first, then calls back before
 * returning.
 */
#include "engine/present/AdMediation.h"

namespace engine {

void AdMediation::Initialize(std::string_view appKey) {
  appKey_ = appKey;
  ++initializeCalls_;
}

void AdMediation::Initialize(std::string_view appKey, const std::function<void()>& onInitialized) {
  Initialize(appKey);
  if (onInitialized) onInitialized();
}

}  // namespace engine
