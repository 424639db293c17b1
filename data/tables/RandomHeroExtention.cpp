/*
 * Chooses a hero grade from one row, either the highest listed or a weighted draw over the rates.
 */
#include "data/tables/RandomHeroExtention.h"

#include <algorithm>
#include <span>

#include "data/tables/RandomHero.h"
#include "data/tables/WeightedDraw.h"

namespace Kestovar {

int32_t RandomHeroExtention::GetGrade(const RandomHero& tables, int32_t heroIdx, bool confirmation) {
  auto row = tables.GetData(heroIdx);
  if (!row) return -1;
  const auto& grades = row->grade();
  if (grades.empty()) return -1;
  if (confirmation) return *std::max_element(grades.begin(), grades.end());
  const auto& rates = row->rate();
  // Cuts both lists to the shorter one: grades {1, 2, 3} with rates {70, 30} draw only between 1
  // and 2.
  const size_t n = std::min(grades.size(), rates.size());
  const int drawn = WeightedDraw::Draw(std::span<const int32_t>(rates.data(), n));
  return drawn < 0 ? -1 : grades[size_t(drawn)];
}

}  // namespace Kestovar
