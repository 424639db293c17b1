#pragma once
#include "core/GameEntry.h"

// The battle screens' part of the game; it brings nothing yet.
namespace Kestovar::BattleScreensEntry {
extern const GameEntry Folder;
}
