#pragma once
// AudioClip: a sound as the game knows it, a name and a length. The samples belong to the
// front end's back end; the engine only needs to know how long a clip plays.

#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1
};

}  // namespace engine
