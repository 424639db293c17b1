#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace Kestovar {

class HeroBasic;

// What the subjugation buff draw needs to know of the current run and of the player's heroes.
struct SubjugationParty {
  std::vector<int32_t> SlotGrades;        // distinct grades of the slotted heroes, in slot order
  int32_t LiveHeroes = 0;                 // slotted heroes with hit points left
  std::array<int32_t, 3> OwnedByGrade{};  // owned heroes of grade 1, 2 and 3
  int32_t UnitCount = 0;                  // units in the subjugation army
  int32_t ArmyCap = 0;                    // "subjugation_produce_unit_max_vlaue"

  // Gathers the facts from the run's slots and stored hit points (same positions; a slot beyond the
  // hit-point list counts as fallen), the army size, the unlocked heroes and the army cap. A hero
  // without a HeroBasic row has no grade and adds to no grade count.
  static SubjugationParty Gather(const HeroBasic& heroBasic, const std::vector<int32_t>& heroSlot,
                                 const std::vector<int32_t>& heroHp, int32_t unitCount,
                                 const std::vector<int32_t>& ownedHeroIdxs, int32_t armyCap);

  bool HasSlotGrade(int32_t grade) const;
};

}  // namespace Kestovar
