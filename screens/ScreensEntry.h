#pragma once
#include "core/GameEntry.h"

// The screens' part of the game: the first-play intro and the fade, and the loading overlay on the
// root template.
namespace Kestovar::ScreensEntry {
extern const GameEntry Folder;
}
