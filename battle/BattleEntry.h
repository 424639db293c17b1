#pragma once
#include "core/GameEntry.h"

// The battle's part of the game: the unit, hero and monster models and the hit-point bars.
namespace Kestovar::BattleEntry {
extern const GameEntry Folder;
}
