#pragma once
#include "core/GameEntry.h"

// The battle's part of the game; it brings nothing yet.
namespace Kestovar::BattleEntry {
extern const GameEntry Folder;
}
