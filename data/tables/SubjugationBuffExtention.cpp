#include "data/tables/SubjugationBuffExtention.h"

#include <vector>

#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationParty.h"
#include "data/tables/WeightedDraw.h"

namespace Kestovar {

namespace {
constexpr int32_t kHeroBuff = 2;    // character_type of the buffs on heroes
constexpr int32_t kAddBuff = 4;     // buff_type that adds units or heroes
constexpr int32_t kAnyHero = -999;  // property_type of a hero buff for any hero
constexpr int32_t kMaxHeroes = 7;   // heroes a run can field
}  // namespace

bool SubjugationBuffExtention::CanApply(const SubjugationBuffData& buff, const SubjugationParty& party) {
  if (buff.character_type() != kHeroBuff) {
    // More units only while the army has room for them.
    return buff.buff_type() != kAddBuff || party.UnitCount < party.ArmyCap - 5;
  }
  if (buff.buff_type() != kAddBuff) {
    // Grade buffs: property_type 4, 5, 6 mean grades 1, 2, 3.
    return buff.property_type() == kAnyHero || party.HasSlotGrade(buff.property_type() - 3);
  }
  // Buffs that bring buff_value more heroes into the run.
  if (party.LiveHeroes > 6 || kMaxHeroes - party.LiveHeroes < buff.buff_value()) return false;
  if (buff.property_type() == kAnyHero) return true;
  const int32_t grade = buff.property_type() - 3;
  if (grade < 1 || grade > 3) return false;
  return party.OwnedByGrade[size_t(grade - 1)] >= buff.buff_value();
}

int32_t SubjugationBuffExtention::GetFixBuffIdx(const SubjugationBuff& tableData, int32_t location,
                                                const SubjugationParty& party) {
  std::vector<int32_t> idxs;
  std::vector<int32_t> weights;
  for (const auto& row : tableData.DataList()) {
    if (!row || row->buff_choice_location() != location || !CanApply(*row, party)) continue;
    idxs.push_back(row->idx());
    weights.push_back(row->rate());
  }
  const int drawn = WeightedDraw::Draw(weights);
  return drawn < 0 ? -1 : idxs[size_t(drawn)];
}

}  // namespace Kestovar
