#pragma once
#include "core/GameEntry.h"

// The battle screens' part of the game: the start banner of a battle.
namespace Kestovar::BattleScreensEntry {
extern const GameEntry Folder;
}
