#pragma once
#include "core/GameEntry.h"

// Core's part of the game: its registries, tables and effects, the systems of the foundation (and
// the player's data, which the foundation owns), and how they are connected to each other.
namespace Kestovar::CoreEntry {
extern const GameEntry Folder;
extern const SystemEntry UserDataSystem;
extern const SystemEntry EffectSystem;
extern const SystemEntry TimeSystem;
extern const SystemEntry TimerSystem;
extern const SystemEntry BuffSystem;
extern const SystemEntry SceneSystem;
}  // namespace Kestovar::CoreEntry
