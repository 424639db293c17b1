#pragma once
#include "core/GameEntry.h"

// The heroes and shop part of the game: the flying advertisement, the shop, the boosts and the
// fever, and what the start-up and the frame work run in them.
namespace Kestovar::HeroesShopEntry {
extern const GameEntry Folder;
extern const SystemEntry FlyADSystem;
extern const SystemEntry ShopSystem;
extern const SystemEntry BoostSystem;
extern const SystemEntry FeverSystem;
}  // namespace Kestovar::HeroesShopEntry
