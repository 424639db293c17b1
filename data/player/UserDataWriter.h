#pragma once
#include <cstdint>
#include <vector>

class UserDataSystem;

namespace Kestovar {

// Turns the player's whole model into one finished save buffer: the root offset first, no file
// identifier, no size prefix. Values equal to their schema default are left out of the buffer.
class UserDataWriter {
 public:
  static std::vector<uint8_t> Build(const UserDataSystem& userData);
};

}  // namespace Kestovar
