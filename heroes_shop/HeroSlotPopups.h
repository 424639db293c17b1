#pragma once

// What the hero-slot popups (the slot detail and the picker) share: while one is open the bottom
// pager's side buttons and the village page's side group make room for it.
namespace Kestovar::HeroSlotPopups {

// The pager's side buttons and the village page's side group, when the pager exists.
void ShowPagerSide(bool show);

}  // namespace Kestovar::HeroSlotPopups
