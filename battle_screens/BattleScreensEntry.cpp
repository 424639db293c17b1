#include "battle_screens/BattleScreensEntry.h"

namespace Kestovar::BattleScreensEntry {

const GameEntry Folder{"battle_screens"};

}  // namespace Kestovar::BattleScreensEntry
