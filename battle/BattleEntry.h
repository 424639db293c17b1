#pragma once
#include "core/GameEntry.h"

// The battle's part of the game: the unit, hero and monster models, the hit-point bars and the
// battle field.
namespace Kestovar::BattleEntry {
extern const GameEntry Folder;
}
