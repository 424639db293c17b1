#pragma once
#include "core/GameEntry.h"

// The screen framework's part of the game: the shared popups, the screen manager, and the screens
// core asks for (the message dialog, the offline earnings, the back key's popup).
namespace Kestovar::UIEntry {
extern const GameEntry Folder;
extern const SystemEntry UISystem;
}  // namespace Kestovar::UIEntry
