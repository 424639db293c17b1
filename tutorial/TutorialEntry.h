#pragma once
#include "core/GameEntry.h"

// The tutorial's part of the game: its map templates, the tutorial system and the questions the root
// and the core helpers ask it.
namespace Kestovar::TutorialEntry {
extern const GameEntry Folder;
extern const SystemEntry TutorialSystem;
}  // namespace Kestovar::TutorialEntry
