#pragma once
#include "core/GameEntry.h"

// The battle screens' part of the game: for now the stage map's battle information, the chapter
// selector and toast, the daily-dungeon lobby and its extra-time offer, and a battle's start banner.
namespace Kestovar::BattleScreensEntry {
extern const GameEntry Folder;
}
