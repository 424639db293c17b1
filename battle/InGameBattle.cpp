#include "battle/InGameBattle.h"

void InGameBattle::SaveBattle(bool) {}
