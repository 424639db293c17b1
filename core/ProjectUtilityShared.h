#pragma once
// The includes and small helpers that the definitions of ProjectUtility share across its files
// (one file per section of the class). Only those files include it.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "core/ProjectUtility.h"

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/Utility.h"
#include "core/effects/GoodEffect.h"
#include "data/player/AttendanceData.h"
#include "data/player/DailyQuestValueData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Ability.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Currency.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/Item.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/MonthlyAttendance.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/Sp.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/generated/AbilityData.h"
#include "data/tables/generated/QuestData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Parse.h"
#include "engine/system/SafeMath.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorUtility.h"

namespace {


inline bool IsTutorialActive(const std::string& key) {
  auto* root = GameRoot::Instance();
  return root && root->IsTutorialActive(key);
}

inline int CurrentEra() {
  auto* stage = Kestovar::PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 0;
}

// Table integers in thousandths, in single precision.
inline float Scaled(int value) { return static_cast<float>(value) * 0.001f; }

// Weight k of the combat-power formula: Sp row base + k; a missing row weighs nothing.
inline float Weight(int base, int k) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::Sp>();
  auto row = table ? table->GetData(base + k) : nullptr;
  return row ? Scaled(row->value()) : 0.0f;
}

// The weighted formula of ranged and tanker lines and of grade-1 monsters, before the correction:
// (A x W2 x W6) / (S x W1) + H x W3 / hpDivisor + R x W4 + V x W5.
inline float WeightedTerm(int base, float A, float H, float S, float R, float V,
                          float hpDivisor = 1.0f) {
  float attack = A * Weight(base, 2);
  attack = attack * Weight(base, 6);
  const float speed = S * Weight(base, 1);
  float sum = engine::SafeDivF(attack, speed);
  float hp = H * Weight(base, 3);
  hp = hp / hpDivisor;
  sum = sum + hp;
  sum = sum + R * Weight(base, 4);
  sum = sum + V * Weight(base, 5);
  return sum;
}

inline int N(float value) { return engine::RoundHalfEvenToInt(static_cast<double>(value)); }

// Sum of the monsters of a stage; a count list shorter than the monster list ends the sum there.
inline int StageMonsterSum(const std::vector<int32_t>& monsters, const std::vector<int32_t>& counts,
                    const char* what) {
  int sum = 0;
  for (size_t i = 0; i < monsters.size(); ++i) {
    if (i >= counts.size()) {
      engine::Debug::LogWarning(engine::Format("{0}: {1} monsters but {2} counts; the rest is not counted",
                                               what, static_cast<int>(monsters.size()),
                                               static_cast<int>(counts.size())));
      break;
    }
    sum += ProjectUtility::GetMonsterSp(monsters[i], counts[i]);
  }
  return sum;
}

inline std::string Localized(const std::string& key) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::Localize>();
  return table ? Kestovar::LocalizeExtention::GetString(*table, key) : std::string();
}

// The rune price of the next level of skill slot `position` for a hero of that grade; none when
// the grade has no column for that slot.
inline std::optional<int> SkillRunePrice(const Kestovar::HeroSkillUpgradeData& row, int grade,
                                         int position) {
  if (grade == 1) {
    switch (position) {
      case 0: return row.b_need_currency_value_skill_1();
      case 1: return row.b_need_currency_value_skill_2();
      case 2: return row.b_need_currency_value_skill_3();
      default: return std::nullopt;
    }
  }
  if (grade == 2) {
    switch (position) {
      case 0: return row.a_need_currency_value_skill_1();
      case 1: return row.a_need_currency_value_skill_2();
      case 2: return row.a_need_currency_value_skill_3();
      default: return std::nullopt;
    }
  }
  switch (position) {
    case 0: return row.s_need_currency_value_skill_1();
    case 1: return row.s_need_currency_value_skill_2();
    case 2: return row.s_need_currency_value_skill_3();
    case 3: return row.s_need_currency_value_skill_4();
    case 4: return row.s_need_currency_value_skill_5();
    default: return std::nullopt;
  }
}

inline int64_t WholeSeconds(engine::TimeSpan span) {
  return span.Ticks() / engine::TimeSpan::TicksPerSecond;
}


}  // namespace
