#pragma once
#include <cstdint>

namespace Kestovar {

class RandomHero;

class RandomHeroExtention {
 public:
  RandomHeroExtention() = delete;

  // A hero grade of the gacha group heroIdx: with confirmation the highest grade listed, otherwise one
  // drawn by rate. -1 without a row, with no grade listed or when nothing is drawn. A grade without a
  // rate beside it is never drawn.
  static int32_t GetGrade(const RandomHero& tables, int32_t heroIdx, bool confirmation);
};

}  // namespace Kestovar
