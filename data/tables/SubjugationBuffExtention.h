#pragma once
#include <cstdint>

namespace Kestovar {

class SubjugationBuff;
class SubjugationBuffData;
struct SubjugationParty;

class SubjugationBuffExtention {
 public:
  SubjugationBuffExtention() = delete;

  // The idx of a buff for the choice place location, drawn by rate among the buffs that can still
  // help the party; -1 when nothing is drawn.
  static int32_t GetFixBuffIdx(const SubjugationBuff& tableData, int32_t location,
                               const SubjugationParty& party);

  // Whether the buff can apply to the party (the draw leaves out those that cannot).
  static bool CanApply(const SubjugationBuffData& buff, const SubjugationParty& party);
};

}  // namespace Kestovar
