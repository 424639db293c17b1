#pragma once

// The kinds of action a main quest counts; a Quest row's quest_type and its QuestBasic row's idx.
enum class QuestType : int {
  CreateUnit = 1,
  StageClear = 2,
  UpgradeUnit = 3,
  MoneyGet = 11,
  EnergyGet = 12,
  GemGet = 13,
  MoneyUse = 14,
  EnergyUse = 15,
  GemUse = 16,
  WatchAds = 17,
  HeroGacha = 101,
  HeroUpgrade = 102,
  Era2Upgrade = 1001,
  Era3Upgrade = 1002,
  Era4Upgrade = 1003,
  Era5Upgrade = 1004,
};
