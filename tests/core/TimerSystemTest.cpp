/*
 * Drives the one-second tick by hand with lambdas in its callback slots, and checks which slots
 * run, in what order, and that an empty slot is skipped.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TimerSystem.h"

TEST(TimerSystemTest, ConfirmsTheBeggarShopFlagThenRunsTheSetSlotsInOrder) {
  TimerSystem timers;
  std::string order;
  timers.DungeonTimer = [&] { order += "D"; };
  timers.TreasureTimer = [&] { order += "T"; };
  timers.HeroRecoveryTimer = [&] { order += "H"; };
  // Reading the flag inside the first slot to run proves that the tick raises it before calling
  // the slots.
  timers.FarmingTimer = [&] { order += timers.CheckBeggarShopNotiConfirm ? "F!" : "F"; };
  timers.BeggarShopAppearedNoti = [&] { order += "never"; };
  timers.CheckBeggarShopNoti = true;

  timers.UpdateOneSeconds();
  EXPECT_EQ(order, "F!HTD");  // the rabbit slot is empty
  EXPECT_TRUE(timers.CheckBeggarShopNotiConfirm);
}

TEST(TimerSystemTest, WithoutTheRequestTheConfirmationStaysOff) {
  TimerSystem timers;
  timers.UpdateOneSeconds();
  EXPECT_FALSE(timers.CheckBeggarShopNotiConfirm);
}

TEST(TimerSystemTest, ASlotMayClearItselfWhileItRuns) {
  TimerSystem timers;
  int runs = 0;
  timers.TreasureTimer = [&] {
    ++runs;
    // The slot empties itself during its own call, so the second tick must find nothing to run.
    timers.TreasureTimer = nullptr;
  };
  timers.UpdateOneSeconds();
  timers.UpdateOneSeconds();
  EXPECT_EQ(runs, 1);
}
