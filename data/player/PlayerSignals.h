#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/player/DailyQuestType.h"
#include "data/player/KvParameter.h"
#include "data/player/NotificationCategory.h"
#include "engine/core/Event.h"

namespace Kestovar {

// What the player records announce to the rest of the game. A record raises a signal at the very
// point of its operation where the game has to react, and the listeners run there and then, before
// the record goes on; core connects the game systems to them once at start-up (the folders' entries).
// A signal nobody listens to does nothing, so the records also work on their own.
struct PlayerSignals {
  // ---- red dots (GameNotificationSystem)
  // The data behind a red-dot category changed; the category is to be re-evaluated.
  // StageData (MaxUnit, SlotOpen, ChapterReward), EraData (PassRewardGetable), AttendanceData
  // (AttendanceGet), UserDataSystem (PiggyBankFull).
  static inline engine::Event<NotificationCategory> RedDotChanged;
  // The red-dot entry of one target changed (HeroData: HeroOnChange of a hero).
  static inline engine::Event<NotificationCategory, int> RedDotEntryChanged;
  // The red-dot entry of one target is to be lit (HeroData: NewHero of a hero just unlocked).
  static inline engine::Event<NotificationCategory, int> RedDotEntryLit;

  // ---- daily quests (QuestSystem)
  // A daily counter went up by that value (StageData.StageClear, QuestData.ClearDailyQuest).
  static inline engine::Event<DailyQuestType, int> DailyQuestCounted;
  // Today's daily quests were drawn anew (QuestData.ResetDailyQuest).
  static inline engine::Event<> DailyQuestsDrawn;
  // true right before a unit joins the army that no quest may count, false right after every
  // addition (StageData.AddUnit).
  static inline engine::Event<bool> CreateUnitQuestSkipped;

  // ---- the village (InGameSystem's village mode)
  // A barracks floor of that order was bought and recorded (StageData.OpenBarracks).
  static inline engine::Event<int> BarracksOpened;
  // After the hit-point pass: whether an unlocked, healed hero sits in no slot (StageData.UpdateHeroHp).
  static inline engine::Event<bool> IdleHeroChecked;
  // A unit line is to take the new unit, before the army's records are renumbered (StageData.UpgradeUnit).
  static inline engine::Event<int> UnitLineUpgraded;

  // ---- shop, clock, analytics
  // The daily shop holds fewer products than it has slots (ShopData.GetDailyDataList).
  static inline engine::Event<> DailyProductsShort;
  // The farm's treasure hunt installs its one-second action, or clears it with an empty one (FarmData).
  static inline engine::Event<const std::function<void()>&> TreasureTimerChanged;
  // One analytics event (PlayerContext::SendEvent).
  static inline engine::Event<const std::string&, const std::vector<KvParameter>&> AnalyticsEvent;
};

}  // namespace Kestovar
