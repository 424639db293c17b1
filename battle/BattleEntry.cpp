#include "battle/BattleEntry.h"

namespace Kestovar::BattleEntry {

const GameEntry Folder{"battle"};

}  // namespace Kestovar::BattleEntry
