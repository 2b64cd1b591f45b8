#include "engine/present/AdMediation.h"

namespace engine {

void AdMediation::Initialize(std::string_view appKey) {
  appKey_ = appKey;
  ++initializeCalls_;
}

}  // namespace engine
