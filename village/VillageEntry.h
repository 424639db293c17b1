#pragma once
#include "core/GameEntry.h"

// The village's part of the game: the game-mode switcher and the mini game, and what the start-up
// and the game-type change run in them.
namespace Kestovar::VillageEntry {
extern const GameEntry Folder;
extern const SystemEntry InGameSystem;
extern const SystemEntry MiniGameSystem;
}  // namespace Kestovar::VillageEntry
