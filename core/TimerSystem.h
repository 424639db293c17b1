#pragma once
#include <functional>

// Named callbacks run by the root's one-second tick. An owner assigns its slot (replacing any
// earlier action) and clears it with an empty function.
class TimerSystem {
 public:
  // A hook slot nobody invokes here; kept for the beggar-shop owner.
  std::function<void()> BeggarShopAppearedNoti;
  bool CheckBeggarShopNoti = false;
  bool CheckBeggarShopNotiConfirm = false;

  std::function<void()> HeroRecoveryTimer;
  std::function<void()> RabbitTimer;
  std::function<void()> TreasureTimer;
  std::function<void()> FarmingTimer;
  std::function<void()> DungeonTimer;

  // Called once a second by the root's tick.
  void UpdateOneSeconds();
};
