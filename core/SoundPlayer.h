#pragma once
#include <string>

namespace Kestovar {

// Sound effects and music by key. Playing comes with the audio registry; here is the call the
// player records make.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void PlaySound(const std::string& key) { (void)key; }
};

}  // namespace Kestovar
