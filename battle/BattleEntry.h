#pragma once
#include "core/GameEntry.h"

// The battle's part of the game: the unit and hero models the village shows.
namespace Kestovar::BattleEntry {
extern const GameEntry Folder;
}
