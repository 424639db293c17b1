#include "battle/BattleEntry.h"

namespace BattleEntry {

const GameEntry Folder{"battle"};

}  // namespace BattleEntry
