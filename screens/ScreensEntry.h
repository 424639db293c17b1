#pragma once
#include "core/GameEntry.h"

// The screens' part of the game: the intros, the fade, the bottom pager, the HUD parts and the
// loading overlay on the root template.
namespace Kestovar::ScreensEntry {
extern const GameEntry Folder;
}
