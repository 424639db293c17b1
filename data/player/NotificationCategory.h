#pragma once

// The red-dot categories: the player records say which one their change concerns, the notification
// system (GameNotificationSystem::NotificationCategory) keeps the entries of each.
enum class NotificationCategory : int {
  MaxUnit = 0,
  Boost = 1,
  Farm = 2,
  HeroOnChange = 3,
  PassRewardGetable = 4,
  Lab = 5,
  SlotOpen = 6,
  EmptySlotUnit = 7,
  HeroGacha = 8,
  Package = 9,
  NewHero = 10,
  ShopBtn = 11,
  UnitUpgrade = 12,
  HeroUpgrade = 13,
  HeroGachaAds = 14,
  PiggyBankFull = 15,
  GemFarmingOn = 16,
  DailyQuest = 17,
  DailyShopGem = 18,
  AttendanceGet = 19,
  ChapterReward = 20,
  HeroRuneUpgrade = 21,
};
