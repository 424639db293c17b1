/*
 * Answers feature gates, the hero-to-barracks match and record counter names from the tables and
 * the player's records. IsContentsOpen relies on IsClearTuto for gates tied to a tutorial and
 * otherwise combines a ContentsOpen row with stage progress. Missing player data, tables or rows
 * lead to a closed gate or -1, so callers need no check of their own.
 */
#include "data/player/PlayerRules.h"

#include <algorithm>

#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/HeroBasic.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::StageKey;

namespace {

// Gives null for a number without a member, which GetRecordCountText turns into digits. The texts
// become counter keys, so changing one changes the key.
const char* RecordCountName(int key) {
  using K = Kestovar::ConfigEnums::RecordCountKeys;
  switch (static_cast<K>(key)) {
    case K::None:
      return "None";
    case K::BuyInAppCountTotal:
      return "BuyInAppCountTotal";
    case K::PromotionPurchased:
      return "PromotionPurchased";
    case K::NormalHeroGachaCnt:
      return "NormalHeroGachaCnt";
    case K::RareHeroGachaCnt:
      return "RareHeroGachaCnt";
    case K::NormalGemFarmingCnt:
      return "NormalGemFarmingCnt";
    case K::FIX_HERO_GET:
      return "FIX_HERO_GET";
    case K::FIX_HERO_GET_SECOND:
      return "FIX_HERO_GET_SECOND";
    case K::HeroPackage10103:
      return "HeroPackage10103";
    case K::HeroPackage10203:
      return "HeroPackage10203";
    case K::HeroPackage10303:
      return "HeroPackage10303";
    case K::HeroPackage10403:
      return "HeroPackage10403";
    case K::HeroPackage10503:
      return "HeroPackage10503";
    case K::HeroPackage10603:
      return "HeroPackage10603";
    case K::HeroPackage10703:
      return "HeroPackage10703";
    case K::HeroPackage10803:
      return "HeroPackage10803";
    case K::HeroPackage10903:
      return "HeroPackage10903";
  }
  return nullptr;
}

}  // namespace

bool PlayerRules::IsClearTuto(const std::string& key) {
  auto* userData = PlayerContext::UserData();
  if (!userData) return false;
  const auto& cleared = userData->Tutorial;
  return std::find(cleared.begin(), cleared.end(), key) != cleared.end();
}

bool PlayerRules::IsContentsOpen(ContentsOpenType contentsType) {
  const int value = static_cast<int>(contentsType);
  // These four gates use their own number as the tutorial key, so 3 asks for "3", and the table
  // plays no part.
  if (value >= 1 && value <= 4) return IsClearTuto(std::to_string(value));
  if (contentsType == ContentsOpenType::Review) return IsClearTuto("review");
  auto table = PlayerContext::Table<Kestovar::ContentsOpen>();
  auto row = table ? table->GetData(value) : nullptr;
  auto* stage = PlayerContext::Stage();
  // Handled before the null check below because clearing tutorial "11" opens this gate even
  // without a row or stage. Otherwise the row's value is an era threshold: a value of 3 opens it
  // from era 3 on.
  if (contentsType == ContentsOpenType::OpenSubjugation) {
    if (IsClearTuto("11")) return true;
    return row && stage && stage->EraState && stage->EraState->CurrentEra >= row->value();
  }
  if (!row || !stage) return false;
  // Here the row's value selects the condition instead: 0 and 2 need an entry for the stage in
  // stageState, 1 needs the stage cleared, and other values keep the gate closed.
  switch (row->value()) {
    case 0:
    case 2:
      return stage->stageState.ContainsKey(StageKey{row->stage(), -1});
    case 1:
      return stage->IsClearStage(row->stage(), -1);
    default:
      return false;
  }
}

int PlayerRules::GetBarracksIndexByHero(int heroIdx) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto hero = heroes ? heroes->GetData(heroIdx) : nullptr;
  if (!hero || !barracks) return -1;
  for (const auto& row : barracks->DataList()) {
    if (row->property_type() == hero->property_type()) return row->idx();
  }
  return -1;
}

std::string PlayerRules::GetRecordCountText(Kestovar::ConfigEnums::RecordCountKeys key,
                                            const std::vector<std::string>& objs) {
  const int value = static_cast<int>(key);
  const char* name = RecordCountName(value);
  // Only the first entry of objs is used; an empty list leaves the key ending in the underscore.
  // The name cannot be null here, since the switch covers this member.
  if (key == Kestovar::ConfigEnums::RecordCountKeys::PromotionPurchased) {
    return std::string(name) + "_" + (objs.empty() ? std::string() : objs.front());
  }
  return name ? std::string(name) : std::to_string(value);
}
