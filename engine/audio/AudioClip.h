#pragma once
#include <string>

namespace engine {

// A sound key with its length; no sound files ship.
struct AudioClip {
  std::string name;
  float length = 0;
};

}  // namespace engine
