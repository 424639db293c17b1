#pragma once
#include "core/GameEntry.h"

// The platform's part of the game: the plugin system (analytics, sign-in, advertisements) and the
// device services the start-up, the frame work and the pause handling use.
namespace Kestovar::PlatformEntry {
extern const GameEntry Folder;
extern const SystemEntry PluginSystem;
}  // namespace Kestovar::PlatformEntry
