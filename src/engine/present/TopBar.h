#pragma once
// TopBar: marks an interface element of a screen canvas as the bar across the top of the
// screen (the money counter, the settings button). The world's labels, order bubbles and
// signs are cut off at the bar's lower edge, across the whole width, so nothing in the scene
// ever covers the money or a button.

#include "engine/Component.h"

namespace engine {

class TopBar final : public Component {
  HAYSTACK_COMPONENT(TopBar)
};

}  // namespace engine
