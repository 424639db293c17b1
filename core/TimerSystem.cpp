#include "core/TimerSystem.h"

void TimerSystem::UpdateOneSeconds() {
  if (CheckBeggarShopNoti) CheckBeggarShopNotiConfirm = true;
  // Copies, so a slot that clears or replaces itself while it runs is safe.
  for (auto* slot : {&FarmingTimer, &HeroRecoveryTimer, &RabbitTimer, &TreasureTimer, &DungeonTimer}) {
    if (auto action = *slot) action();
  }
}
