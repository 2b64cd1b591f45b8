// HeldTool: what a carried stack needs of the tool its carrier holds (a pitchfork, an
// umbrella): where the tool is, and a way to send it to the hand or the back. The tool
// itself (ToolControl, with its attachment points and its move) is a production-side
// component; the stack only ever talks to it through this base, so the carrying code does
// not reach into the machines.
#pragma once

#include "engine/Component.h"

namespace game {

class HeldTool : public engine::Component {
 public:
  bool IsOnBack = false;

  // Does nothing when the tool is already in the asked-for place.
  virtual void SetToBack(bool isBack) = 0;
};

}  // namespace game
