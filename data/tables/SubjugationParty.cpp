/*
 * Condenses the hero slots, stored hit points and owned heroes into the few facts a buff draw asks
 * about, with HeroBasic rows supplying the grades.
 */
#include "data/tables/SubjugationParty.h"

#include <algorithm>

#include "data/tables/HeroBasic.h"

namespace Kestovar {

SubjugationParty SubjugationParty::Gather(const HeroBasic& heroBasic, const std::vector<int32_t>& heroSlot,
                                          const std::vector<int32_t>& heroHp, int32_t unitCount,
                                          const std::vector<int32_t>& ownedHeroIdxs, int32_t armyCap) {
  SubjugationParty party;
  party.UnitCount = unitCount;
  party.ArmyCap = armyCap;
  for (size_t i = 0; i < heroSlot.size(); ++i) {
    if (heroSlot[i] == -1) continue;
    if (auto row = heroBasic.GetData(heroSlot[i]); row && !party.HasSlotGrade(row->grade()))
      party.SlotGrades.push_back(row->grade());
    if (i < heroHp.size() && heroHp[i] > 0) ++party.LiveHeroes;
  }
  for (int32_t hero : ownedHeroIdxs) {
    auto row = heroBasic.GetData(hero);
    // Grade g is counted at index g - 1, so grade 3 goes to index 2. The range test keeps other
    // grades from writing outside the three-element array.
    if (row && row->grade() >= 1 && row->grade() <= 3) ++party.OwnedByGrade[size_t(row->grade() - 1)];
  }
  return party;
}

bool SubjugationParty::HasSlotGrade(int32_t grade) const {
  return std::find(SlotGrades.begin(), SlotGrades.end(), grade) != SlotGrades.end();
}

}  // namespace Kestovar
