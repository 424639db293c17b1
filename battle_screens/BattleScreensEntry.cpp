#include "battle_screens/BattleScreensEntry.h"

namespace BattleScreensEntry {

const GameEntry Folder{"battle_screens"};

}  // namespace BattleScreensEntry
