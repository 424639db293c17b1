#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Kestovar {

class Buff;

class BuffExtention {
 public:
  BuffExtention() = delete;

  // The sprite name of a buff: "" without a row. Outside the main game the event look "<buff_icon>2"
  // is used when the Dynamic atlas has it (hasDynamicSprite answers that); otherwise buff_icon.
  static std::string GetBuffIcon(const Buff& tableData, int32_t buffIdx, bool mainGameType,
                                 const std::function<bool(const std::string&)>& hasDynamicSprite);
};

}  // namespace Kestovar
