#include "battle_screens/PopupSubjugationBuff.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationBuff.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "ui/popups/PopupTemplateBuilder.h"

using Kestovar::PlayerContext;

namespace {

constexpr int kBuffAttack = 1, kBuffHp = 2, kBuffHeal = 3, kBuffCount = 4;
constexpr int kCharUnit = 1, kCharHero = 2;
constexpr int kAnyGrade = -999;

SubjugationData* Record() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// The hero's grade from its row, or 0 without one.
int GradeOf(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  return row ? row->grade() : 0;
}

int HpBonus(int hid) {
  return engine::RoundHalfEvenToInt(ProjectUtility::GetSkillStatValue(hid, PopupSubjugationBuff::kHpSkillType));
}

}  // namespace

void PopupSubjugationBuff::Init(bool ad, int stageNum, int stageSub, int openStart) {
  adComp = ad;
  stageChapter = stageNum;
  stageIdx = stageSub;
  if (openStart == 1) openAtStart = true;
  if (openStart == 0) openAtStart = false;
}

void PopupSubjugationBuff::ApplyBuffIdx(int buffIdx) {
  auto buffs = PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto row = buffs ? buffs->GetData(buffIdx) : nullptr;
  auto* record = Record();
  if (!row || !record) return;
  const int type = row->buff_type();
  if (type == kBuffAttack || type == kBuffHp) {
    record->BuffIdxs.push_back(buffIdx);
    return;
  }
  const bool anyGrade = row->property_type() == kAnyGrade;
  const int grade = row->property_type() - 3;
  if (row->character_type() == kCharHero && type == kBuffHeal) {
    HealHeroes(grade, anyGrade, row->buff_value());
  } else if (row->character_type() == kCharHero && type == kBuffCount) {
    BringHeroes(grade, anyGrade, row->buff_value());
  } else if (row->character_type() == kCharUnit && type == kBuffCount) {
    AddUnits(row->property_type(), row->buff_value());
  }
}

void PopupSubjugationBuff::HealHeroes(int grade, bool anyGrade, int percent) {
  auto* record = Record();
  auto* stage = PlayerContext::Stage();
  if (!record || !stage) return;
  for (int slot = 0; slot < record->HeroSlot.Count(); ++slot) {
    const int hid = record->HeroSlot[slot];
    const int g = GradeOf(hid);
    if (g == 0 || (!anyGrade && g != grade)) continue;
    auto hero = stage->GetHero(hid);
    if (!hero) continue;
    const int a = record->GetHeroHp(slot);
    if (a < 1) continue;
    const float statHp = hero->stats.hp;
    const int heal = engine::RoundHalfEvenToInt(
        (static_cast<float>(HpBonus(hid)) + statHp) * 0.01f * static_cast<float>(percent));
    const int healed = a + heal;
    record->SetHeroHp(slot, statHp < static_cast<float>(healed) ? engine::RoundHalfEvenToInt(statHp) : healed);
  }
}

void PopupSubjugationBuff::BringHeroes(int grade, bool anyGrade, int count) {
  auto* record = Record();
  auto* stage = PlayerContext::Stage();
  if (!record || !stage) return;
  std::vector<int> candidates;
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    const int g = GradeOf(hid);
    if (g == 0 || (!anyGrade && g != grade)) continue;
    const int slot = record->FindHeroIndex(hid);
    if (slot >= 0 && record->GetHeroHp(slot) > 0) continue;
    candidates.push_back(hid);
  }
  const int wanted = std::clamp(count, 0, kMaxBuffCount);
  std::vector<int> taken;
  if (static_cast<int>(candidates.size()) < wanted) {
    taken = candidates;
  } else {
    for (int i = 0; i < wanted; ++i) {
      const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
      taken.push_back(candidates[static_cast<size_t>(pick)]);
      candidates.erase(candidates.begin() + pick);
    }
  }
  for (int hid : taken) {
    const int slot = record->FindHeroIndex(hid);
    if (slot < 0) {
      record->AddHero(hid);
      continue;
    }
    auto hero = stage->GetHero(hid);
    record->SetHeroHp(slot, HpBonus(hid) + engine::RoundHalfEvenToInt(hero ? hero->stats.hp : 0.0f));
  }
}

void PopupSubjugationBuff::AddUnits(int barracks, int count) {
  auto* record = Record();
  auto unit = ProjectUtility::GetUnitDataByIndex(barracks);
  if (!record || !unit) return;
  const int copies = std::clamp(count, 0, kMaxBuffCount);
  for (int i = 0; i < copies; ++i) record->UnitList.Add(unit->idx());
}

void PopupSubjugationBuff::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSubjugationBuff",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupSubjugationBuff>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
