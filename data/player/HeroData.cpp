/*
 * Holds one hero's saved progress and derives stats, combat power and hit points from it. The
 * constructor bounds the saved numbers, then Create rebuilds the stats by replaying the tiers
 * stored for each level-up and binds the reactive properties to the plain fields. After that,
 * changes to level, cards, lock and upgrade count are written to the properties, and the
 * subscriptions carry them into the fields that the queries read. Wounds are stored only as the
 * moment of full health, so current hit points are worked out from the time left.
 */
#include "data/player/HeroData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "data/player/BarracksData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/platform/Debug.h"
#include "engine/system/Mathf.h"
#include "engine/system/SafeMath.h"
#include "engine/system/TimeSpan.h"

using Kestovar::PlayerContext;

using Category = NotificationCategory;

namespace {

// The highest level a table's rows reach; none when the table is missing or has no rows.
template <class T>
std::optional<int> LastLevel() {
  return Kestovar::SavedNumbers::LastOf<T>([](const auto& row) { return row.level(); });
}

// Stops at the ends of the int range instead of wrapping round.
int Saturate32(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

HeroData::HeroData(int idx, int level, int card, int64_t recovery, int upCount, bool islock,
                   TierList atkTiers, TierList hpTiers, TierList hprTiers, const std::vector<int>& skillLevel,
                   const std::vector<bool>& skillUnlock)
    : HeroIndex(idx),
      Level(level),
      CardCount(card),
      IsLock(islock),
      UpgradeCount(upCount),
      upAtkTierList(std::move(atkTiers)),
      upHpTierList(std::move(hpTiers)),
      upHprTierList(std::move(hprTiers)),
      recoveryTime(Kestovar::SavedNumbers::BoundTicks(
          "HeroData", [idx] { return "hero " + std::to_string(idx) + " recovery time"; }, recovery)) {
  using Kestovar::SavedNumbers;
  // Names are made only for a value put back (a read of good values makes no text).
  auto named = [this](const char* field) {
    // The field name is kept as a bare pointer, so it has to outlive the returned callable; the
    // string literals passed below do.
    return [this, field] { return "hero " + std::to_string(HeroIndex) + " " + field; };
  };
  Level = SavedNumbers::Bound("HeroData", named("level"), Level, 1, LastLevel<Kestovar::HeroUpgrade>());
  CardCount = SavedNumbers::Bound("HeroData", named("card count"), CardCount, 0, std::nullopt);
  // Level-ups taken count up to the cap of the tuning table; none below 0.
  const int upgradeCap = PlayerContext::Define("upgrade_default_value");
  // A cap of 0 or less is taken as no cap, so the saved count is then bounded only from below.
  UpgradeCount = SavedNumbers::Bound("HeroData", named("upgrade count"), UpgradeCount, 0,
                                     upgradeCap > 0 ? std::optional<int>(upgradeCap) : std::nullopt);
  const auto lastSkillLevel = LastLevel<Kestovar::HeroSkillUpgrade>();
  SkillLevelList.Reserve(5);
  // The list starts with five zeros, so a save with fewer skill levels still fills every slot.
  for (int i = 0; i < 5; ++i) SkillLevelList.Add(0);
  for (size_t i = 0; i < skillLevel.size() && i < 5; ++i) {
    auto field = [this, i] {
      return "hero " + std::to_string(HeroIndex) + " skill level " + std::to_string(i);
    };
    SkillLevelList.Set(static_cast<int>(i),
                       SavedNumbers::Bound("HeroData", field, skillLevel[i], 0, lastSkillLevel));
  }
  // Saved flags overwrite the defaults slot by slot. Slots the save does not reach keep their
  // default, so with an empty list the first skill stays unlocked.
  for (size_t i = 0; i < skillUnlock.size(); ++i) {
    if (i >= SkillUnlockList.size()) SkillUnlockList.resize(i + 1, false);
    SkillUnlockList[i] = skillUnlock[i];
  }
  IsRecoveryNow.Value(recoveryTime > TimeSystem::GetCurTime());
  if (auto* stage = PlayerContext::Stage()) {
    barracks = stage->GetBarracks(Kestovar::PlayerRules::GetBarracksIndexByHero(HeroIndex));
  }
  // Must follow the bounds above: the stats are replayed up to Level, and the properties copy the
  // fields as they stand now.
  Create();
}

void HeroData::Create() {
  SetHeroStat();
  UpgradeCountProperty.Value(UpgradeCount);
  disposables_.Add(UpgradeCountProperty.Subscribe([this](const int& v) { UpgradeCount = v; }));
  LevelProperty.Value(Level);
  disposables_.Add(LevelProperty.Subscribe([this](const int& v) {
    Level = v;
    stats.level = v;
    upgradeStat.level = v;
  }));
  // SetHeroStat has already raised this counter several times; views start from 0.
  IsSpChange.Value(0);
  IsLockProperty.Value(IsLock);
  disposables_.Add(IsLockProperty.Changes().Subscribe([this](const bool& locked) {
    // Compared before IsLock is overwritten, because the old value is what tells an unlock from
    // other changes.
    const bool unlocked = IsLock && !locked;
    IsLock = locked;
    if (unlocked) {
      if (auto* stage = PlayerContext::Stage()) stage->NewHeroNotiList.push_back(HeroIndex);
    }
  }));
  CardCountProperty.Value(CardCount);
  disposables_.Add(CardCountProperty.Subscribe([this](const int& v) { CardCount = v; }));
}

// Rebuilds everything from the table row and the stored tiers. HeroSp starts again from the row's
// value, so a second call does not add the level and skill power twice.
void HeroData::SetHeroStat() {
  upgradeStat.HeroIndex = HeroIndex;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(HeroIndex) : nullptr;
  if (!row) engine::Debug::LogError("HeroData: no HeroBasic row " + std::to_string(HeroIndex));
  HeroSp = row ? row->sp() : 0;
  SpChanged();
  // A hero at level 4 has taken three level-ups, stored under 1, 2 and 3. They are replayed in
  // rising order because each step is worked out from the stats the earlier ones left.
  if (Level > 1) {
    stats.InitStat(HeroIndex);
    // Only levels the content has can have been taken; without the table none adds anything.
    const int lastLevel = std::min(Level - 1, LastLevel<Kestovar::HeroUpgrade>().value_or(0));
    if (lastLevel < Level - 1)
      engine::Debug::LogError("HeroData: hero " + std::to_string(HeroIndex) + " level " +
                              std::to_string(Level) + " has no HeroUpgrade rows past " +
                              std::to_string(lastLevel));
    // Failures are counted and reported once after the loop, so a badly damaged save does not log
    // a line for each level.
    int unusable = 0, firstUnusable = 0;
    for (int l = 1; l <= lastLevel; ++l) {
      const Tiers tiers = GetUpTier(l);
      if (!upgradeStat.SetUpStat(stats, l, tiers.atk, tiers.hp, tiers.hpr)) {
        // A damaged save: that level adds nothing, the others still count.
        if (unusable++ == 0) firstUnusable = l;
        continue;
      }
      ApplyUpStat(stats, HeroSp);
    }
    if (unusable == 1) {
      engine::Debug::LogError("HeroData: hero " + std::to_string(HeroIndex) +
                              " has no usable tiers for level " + std::to_string(firstUnusable));
    } else if (unusable > 1) {
      engine::Debug::LogError("HeroData: hero " + std::to_string(HeroIndex) + " has no usable tiers for " +
                              std::to_string(unusable) + " levels from level " +
                              std::to_string(firstUnusable));
    }
  } else if (stats.atk == -1) {
    // An attack of -1 marks stats not set up yet; a level 1 hero that already has them keeps them.
    stats.InitStat(HeroIndex);
  }
  if (row) {
    auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
    const auto& skillIds = row->hero_skill_idx();
    for (int i = 0; i < SkillLevelList.Count(); ++i) {
      const int skillLevel = SkillLevelList[i];
      if (skillLevel == 0 || i >= static_cast<int>(skillIds.size())) continue;
      auto skill = skills ? skills->GetData(skillIds[static_cast<size_t>(i)]) : nullptr;
      if (!skill) continue;
      // Each skill adds its level times its power: level 3 with 20 per level gives 60. The sum is
      // made in 64 bits and then clamped, so it cannot overflow.
      HeroSp = Saturate32(static_cast<int64_t>(HeroSp) + static_cast<int64_t>(skillLevel) * skill->add_sp());
      SpChanged();
    }
  }
  const auto now = TimeSystem::GetCurTime();
  if (recoveryTime > now && !HealsInstantly()) {
    const float left = static_cast<float>((recoveryTime - now).TotalSeconds());
    // The share still missing is the time left over the full recovery time: with 150 of 600
    // seconds left, the hero has 75% of its hit points. The cap at 1 keeps the result from going
    // below 0 when more time is left than a full recovery takes.
    CurHp = stats.hp * (1.0f - std::min(left / static_cast<float>(stats.hpr), 1.0f));
  } else {
    CurHp = stats.hp;
  }
}

// Adds cards, or takes them away when value is negative. Only the int range is checked here, not
// whether enough cards are held; IncreaseLevel checks that before it spends any.
void HeroData::IncreaseCard(int value) {
  // Worked out in 64 bits before anything changes, so a refused call leaves both the count and the
  // lock alone. The card that unlocks the hero is not counted.
  const int64_t total =
      static_cast<int64_t>(CardCountProperty.Value()) + value - (IsLock && value > 0 ? 1 : 0);
  if (total > std::numeric_limits<int32_t>::max() || total < std::numeric_limits<int32_t>::min()) {
    engine::Debug::LogError("HeroData.IncreaseCard: hero " + std::to_string(HeroIndex) + " cannot hold " +
                            std::to_string(total) + " cards; refused");
    return;
  }
  // A locked hero is unlocked only by a positive amount; 0 or less changes the count and leaves
  // the lock.
  if (value <= 0 || !IsLock) {
    CardCountProperty.Value(CardCountProperty.Value() + value);
    Kestovar::PlayerSignals::RedDotEntryChanged.Invoke(Category::HeroOnChange, HeroIndex);
    return;
  }
  // The first card of a locked hero is spent on unlocking it.
  if (value > 1) CardCountProperty.Value(CardCountProperty.Value() + value - 1);
  // Five cards for a locked hero leave four, already counted by now. This write runs the
  // subscription from Create, which clears IsLock and lists the hero as new.
  IsLockProperty.Value(false);
  if (auto* stage = PlayerContext::Stage()) stage->UpdateHeroHp();
  Kestovar::PlayerSignals::RedDotEntryLit.Invoke(Category::NewHero, HeroIndex);
}

// Takes the level-up if the cards suffice. The price comes from the row of the level being
// reached. Attack, hit points and recovery time are not raised here; ApplyUpStat does that from
// the chosen tiers.
void HeroData::IncreaseLevel(int value) {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto row = table ? table->GetData(LevelProperty.Value() + value) : nullptr;
  // Past the last level there is nothing to take.
  if (!row) return;
  if (CardCountProperty.Value() < row->need_card()) return;
  IncreaseCard(-row->need_card());
  const int cap = PlayerContext::Define("upgrade_default_value");
  if (UpgradeCountProperty.Value() < cap) {
    UpgradeCountProperty.Value(UpgradeCountProperty.Value() + value);
  } else {
    // Reaching the cap does not stop the level-up here; CanUpgrade is where the cap is tested.
    UpgradeCountProperty.Value(cap);
  }
  LevelProperty.Value(LevelProperty.Value() + value);
  // Sent after the level property is written, so Level already holds the new level through its
  // subscription.
  PlayerContext::SendEvent("m_hero_upgrade", {KvParameter("stage", PlayerContext::LastPlayMainStageNum()),
                                              KvParameter("hero_idx", HeroIndex), KvParameter("lv", Level)});
}

bool HeroData::CanUpgrade() const {
  if (IsLock) return false;
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto row = table ? table->GetData(Level + 1) : nullptr;
  // At the last level there is no next row, so the answer is false however many cards are held.
  return row && CardCount >= row->need_card() && CheckUpgradeCount();
}

bool HeroData::CheckUpgradeCount() const {
  return UpgradeCount < PlayerContext::Define("upgrade_default_value");
}

int HeroData::GetLeftUpCount() const {
  return PlayerContext::Define("upgrade_default_value") - UpgradeCount;
}

// Answers -1 for a locked hero or one without a next level, and 0 when enough cards are held. With
// 10 needed and 7 held it is 3.
int HeroData::GetRequiredCardCount() const {
  if (IsLock) return -1;
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto row = table ? table->GetData(Level + 1) : nullptr;
  if (!row) return -1;
  return std::max(row->need_card() - CardCount, 0);
}

void HeroData::SetTutorialUpgrade() {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  auto row = table ? table->GetData(Level + 1) : nullptr;
  // Tops up only what is missing, through IncreaseCard so that its range check and signals apply.
  if (row && CardCount < row->need_card()) IncreaseCard(row->need_card() - CardCount);
}

// Brings the recovery flag and the hit points up to the current time, and raises the change
// counter even if neither moved.
bool HeroData::CheckRecovery() {
  const auto now = TimeSystem::GetCurTime();
  IsRecoveryNow.Value(!HealsInstantly() && recoveryTime.Ticks() != 0 && !(recoveryTime < now));
  if (IsRecoveryNow.Value()) {
    const float left = static_cast<float>((recoveryTime - now).TotalSeconds());
    CurHp = stats.hp * (1.0f - std::min(left / static_cast<float>(stats.hpr), 1.0f));
  } else {
    CurHp = stats.hp;
  }
  SpChanged();
  return IsRecoveryNow.Value();
}

// Takes the hit points left and sets when the hero is whole again. With 250 of 1000 left and a
// full recovery of 600 seconds, 0.75 is missing, which makes 450 seconds. At 0 or less the full
// time is due and CurHp shows 1.
void HeroData::SetRecovery(float hp) {
  const auto now = TimeSystem::GetCurTime();
  if (HealsInstantly()) {
    CurHp = stats.hp;
    recoveryTime = now;
    IsRecoveryNow.Value(false);
    SpChanged();
    return;
  }
  float missing = 1.0f;
  if (hp <= 0) {
    CurHp = 1;
  } else {
    CurHp = hp;
    missing = 1.0f - engine::SafeDivF(hp, stats.hp, 1.0f);
  }
  const int64_t seconds = engine::TruncToLong(static_cast<double>(missing * static_cast<float>(stats.hpr)));
  recoveryTime = now.AddTicks(seconds * engine::TimeSpan::TicksPerSecond);
  SpChanged();
  // Less than one whole second is cut to 0 and does not start a recovery.
  if (seconds > 0) IsRecoveryNow.Value(true);
}

// Sets the result from origin instead of adding to the current stats, so repeating it with the
// same origin does not pile up.
void HeroData::ApplyUpStat(const BaseStat& origin, int originSp) {
  stats = origin.Apply(upgradeStat.atk, upgradeStat.hp, upgradeStat.hpr);
  HeroSp = originSp + upgradeStat.SpAdd;
  SpChanged();
}

void HeroData::ApplyUpStat() {
  // Starts from the current stats, so unlike the other form each call adds the pending step once
  // more.
  const BaseStat origin = stats;
  ApplyUpStat(origin, HeroSp);
}

// With -1 the tiers go under the current level, so this must run before the level rises. The step
// from 4 to 5 belongs under 4, where SetHeroStat looks for it.
void HeroData::SetUpgradeTier(int lv) {
  const int level = lv == -1 ? Level : lv;
  upAtkTierList[level] = upgradeStat.AtkTier;
  upHpTierList[level] = upgradeStat.HpTier;
  upHprTierList[level] = upgradeStat.HprTier;
}

// The three lists are read separately, since a damaged save may hold a level in one and not in
// another.
HeroData::Tiers HeroData::GetUpTier(int idx) const {
  Tiers tiers;
  engine::TryGetValue(upAtkTierList, idx, tiers.atk);
  engine::TryGetValue(upHpTierList, idx, tiers.hp);
  engine::TryGetValue(upHprTierList, idx, tiers.hpr);
  return tiers;
}

void HeroData::PadLevels(int idx) {
  while (SkillLevelList.Count() <= idx) SkillLevelList.Add(0);
}

void HeroData::PadUnlocks(int idx) {
  if (static_cast<int>(SkillUnlockList.size()) <= idx)
    SkillUnlockList.resize(static_cast<size_t>(idx) + 1, false);
}

int HeroData::GetSkillLevel(int idx) {
  // A read beyond the end answers the default: red dots and panels ask, and must not change the save.
  if (idx < 0 || idx >= SkillLevelList.Count()) return 0;
  return SkillLevelList[idx];
}

// The sp given should match what SetHeroStat adds for one level of this skill, or the combat power
// will differ after the next rebuild.
void HeroData::SkillLevelUp(int idx, int sp) {
  if (idx < 0) return;
  PadLevels(idx);
  SkillLevelList.Set(idx, SkillLevelList[idx] + 1);
  HeroSp += sp;
  SpChanged();
}

void HeroData::ResetSkillLevel(int idx, int sp) {
  if (idx < 0) return;
  PadLevels(idx);
  SkillLevelList.Set(idx, 0);
  // Added as given, so the caller passes a negative number to take the skill's power away.
  HeroSp += sp;
  SpChanged();
}

bool HeroData::GetSkillUnlock(int idx) {
  if (idx < 0 || idx >= static_cast<int>(SkillUnlockList.size())) return false;
  return SkillUnlockList[static_cast<size_t>(idx)];
}

void HeroData::SkillUnlock(int idx) {
  if (idx < 0) return;
  PadUnlocks(idx);
  SkillUnlockList[static_cast<size_t>(idx)] = true;
}

void HeroData::Save() {
  PlayerContext::RequestSave();
}

// The copy goes through the constructor, so its stats, combat power and hit points are derived
// again rather than copied.
std::shared_ptr<IReadOnlyData> HeroData::Clone() const {
  std::vector<int> levels(SkillLevelList.begin(), SkillLevelList.end());
  return std::make_shared<HeroData>(HeroIndex, Level, CardCount, recoveryTime.Ticks(), UpgradeCount, IsLock,
                                    upAtkTierList, upHpTierList, upHprTierList, levels, SkillUnlockList);
}
