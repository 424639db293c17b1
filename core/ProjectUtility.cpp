#include "core/ProjectUtility.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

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

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;

using Kestovar::Config;

namespace {

bool IsTutorialActive(const std::string& key) {
  auto* root = GameRoot::Instance();
  return root && root->IsTutorialActive(key);
}

int CurrentEra() {
  auto* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 0;
}

// Table integers in thousandths, in single precision.
float Scaled(int value) { return static_cast<float>(value) * 0.001f; }

// Weight k of the combat-power formula: Sp row base + k; a missing row weighs nothing.
float Weight(int base, int k) {
  auto table = PlayerContext::Table<Kestovar::Sp>();
  auto row = table ? table->GetData(base + k) : nullptr;
  return row ? Scaled(row->value()) : 0.0f;
}

// The weighted formula of ranged and tanker lines and of grade-1 monsters, before the correction:
// (A x W2 x W6) / (S x W1) + H x W3 / hpDivisor + R x W4 + V x W5.
float WeightedTerm(int base, float A, float H, float S, float R, float V, float hpDivisor = 1.0f) {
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

int N(float value) { return engine::RoundHalfEvenToInt(static_cast<double>(value)); }

// Sum of the monsters of a stage; a count list shorter than the monster list ends the sum there.
int StageMonsterSum(const std::vector<int32_t>& monsters, const std::vector<int32_t>& counts, const char* what) {
  int sum = 0;
  for (size_t i = 0; i < monsters.size(); ++i) {
    if (i >= counts.size()) {
      engine::Debug::LogWarning(engine::Format("{0}: {1} monsters but {2} counts; the rest is not counted", what,
                                               static_cast<int>(monsters.size()), static_cast<int>(counts.size())));
      break;
    }
    sum += ProjectUtility::GetMonsterSp(monsters[i], counts[i]);
  }
  return sum;
}

std::string Localized(const std::string& key) {
  auto table = PlayerContext::Table<Kestovar::Localize>();
  return table ? Kestovar::LocalizeExtention::GetString(*table, key) : std::string();
}

// The rune price of the next level of skill slot `position` for a hero of that grade; none when
// the grade has no column for that slot.
std::optional<int> SkillRunePrice(const Kestovar::HeroSkillUpgradeData& row, int grade, int position) {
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

int64_t WholeSeconds(engine::TimeSpan span) { return span.Ticks() / engine::TimeSpan::TicksPerSecond; }

}  // namespace

// ---------------------------------------------------------------- rewards and costs

std::shared_ptr<engine::Sprite> ProjectUtility::GetRewardIconImg(Config::RewardType type, int idx) {
  auto* config = Config::Instance();
  switch (type) {
    case Config::RewardType::Currency:
      return config ? config->GetCurrencyImg(static_cast<Config::CurrencyID>(idx)) : nullptr;
    case Config::RewardType::Hero: {
      auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
      auto row = heroes ? heroes->GetData(idx) : nullptr;
      if (!row) {
        engine::Debug::LogWarning(engine::Format("no HeroBasic row {0} for a reward icon", idx));
        return nullptr;
      }
      return config ? config->GetHeroCardImg(row->shop_icon()) : nullptr;
    }
    case Config::RewardType::Item:
      return GetItemImg(idx);
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> ProjectUtility::GetItemImg(int idx) {
  auto items = PlayerContext::Table<Kestovar::Item>();
  auto row = items ? items->GetData(idx) : nullptr;
  auto* config = Config::Instance();
  if (!row || !config) return nullptr;
  if (auto sprite = config->GetDynamicImg(row->icon())) return sprite;
  return config->GetDynamicShop(row->icon());
}

std::string ProjectUtility::GetRewardString(int type, int idx) {
  std::string key;
  switch (static_cast<Config::RewardType>(type)) {
    case Config::RewardType::Item: {
      auto table = PlayerContext::Table<Kestovar::Item>();
      auto row = table ? table->GetData(idx) : nullptr;
      if (row) key = row->name();
      break;
    }
    case Config::RewardType::Hero: {
      auto table = PlayerContext::Table<Kestovar::HeroBasic>();
      auto row = table ? table->GetData(idx) : nullptr;
      if (row) key = row->name();
      break;
    }
    case Config::RewardType::Currency: {
      auto table = PlayerContext::Table<Kestovar::Currency>();
      auto row = table ? table->GetData(idx) : nullptr;
      if (row) key = row->name();
      break;
    }
    default:
      return std::string();
  }
  if (key.empty()) {
    engine::Debug::LogWarning(engine::Format("no name for the reward {0}/{1}", type, idx));
    return std::string();
  }
  return Localized(key);
}

bool ProjectUtility::CheckCost(int type, int idx, const engine::BigInteger& cost, bool insufficientPopup) {
  auto* mode = PlayerContext::Mode();
  auto* user = PlayerContext::UserData();
  if (!mode || !user) return false;
  auto& screens = RewardScreens::Current();
  switch (static_cast<Config::RewardType>(type)) {
    case Config::RewardType::Item: {
      for (const auto& item : mode->ItemData()) {
        if (item && item->ItemID == idx) return cost <= item->Count;
      }
      return false;
    }
    case Config::RewardType::Hero: {
      auto* stage = PlayerContext::Stage();
      auto hero = stage ? stage->GetHero(idx) : nullptr;
      if (!hero) return false;
      if (cost <= hero->CardCount) return true;
      if (insufficientPopup && screens.OpenInsufficientHero) screens.OpenInsufficientHero(idx);
      return false;
    }
    case Config::RewardType::Currency:
      break;
    default:
      return false;
  }
  bool enough = false;
  switch (static_cast<Config::CurrencyID>(idx)) {
    case Config::CurrencyID::Money:
      // Gold is earned, never bought: no popup.
      return mode->Money().Value() >= cost;
    case Config::CurrencyID::Material:
      enough = cost <= mode->Material().Value();
      break;
    case Config::CurrencyID::Cash:
      enough = cost <= user->Cash.Value();
      break;
    case Config::CurrencyID::Rune:
      enough = user->Rune.Value() >= cost;
      break;
    default:
      return false;
  }
  if (enough) return true;
  // The popup takes a 32-bit amount; a larger cost shows as the largest one.
  if (insufficientPopup && screens.OpenInsufficient) screens.OpenInsufficient(idx, cost.ToInt32Saturating());
  return false;
}

void ProjectUtility::ConsumeCashLog(int consumeCash, LogCostCashType idx, bool inShop) {
  auto& screens = RewardScreens::Current();
  int stage = PlayerContext::LastPlayMainStageNum();
  if (screens.IsSubjugationPage && screens.IsSubjugationPage()) stage = SUBJUGATION_LOG_STAGE;
  std::vector<KvParameter> args;
  args.emplace_back("stage", stage);
  args.emplace_back("purchase_popup_type", std::string(inShop ? "shop" : "popup"));
  args.emplace_back("puchase_idx", static_cast<int>(idx));
  args.emplace_back("use_gem_count", consumeCash);
  PlayerContext::SendEvent("m_use_gem", args);
}

bool ProjectUtility::IsSkipAds() {
  auto* root = GameRoot::Instance();
  return root && root->adsFree && root->adsFree();
}

void ProjectUtility::PlayGoodsEffect(engine::Vector3 startPos, int rewardType, int rewardIdx,
                                     const engine::BigInteger& value, bool isCenterStart, std::function<void()> OnEnd,
                                     float delay, const std::string& viewText, bool ispopup, bool reward,
                                     bool underOrder, bool showText) {
  auto& screens = RewardScreens::Current();
  engine::Vector3 start = startPos;
  if (isCenterStart) {
    std::optional<engine::Vector3> centre;
    if (screens.ScreenCentre) {
      centre = screens.ScreenCentre();
    } else if (auto* camera = engine::Camera::main()) {
      centre = engine::Vector3{static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2), 0};
    }
    start = centre.value_or(engine::Vector3{0, 0, 0});
  }
  auto* root = GameRoot::Instance();
  const engine::Vector3 end = root ? root->GetRewardEndPos(rewardType, rewardIdx, ispopup) : engine::Vector3{0, 0, 0};
  const bool currency = rewardType == static_cast<int>(Config::RewardType::Currency);
  std::function<void()> landing = OnEnd;
  if (reward) {
    if (auto* user = PlayerContext::UserData()) user->SetReward(rewardType, rewardIdx, value);
    // The top bar keeps the old amount until the icons land. Without an open top bar there is
    // nothing to hold back: the grant stands and only the caller's action runs at landing.
    if (currency && screens.HoldBackCurrency && screens.HoldBackCurrency(rewardIdx, -value)) {
      landing = [OnEnd] {
        if (OnEnd) OnEnd();
        auto& current = RewardScreens::Current();
        if (current.ReturnDisplayMoney) current.ReturnDisplayMoney();
      };
    }
  }
  if ((!reward || !currency) && rewardType == static_cast<int>(Config::RewardType::Item) &&
      rewardIdx == static_cast<int>(Config::ItemID::QuestCoin)) {
    auto* config = Config::Instance();
    FlySpriteEffect(config ? config->GetDynamicImg("Dynamic_Icon_QuestCoin") : nullptr, start, start, end, OnEnd, 1,
                    delay, false);
    return;
  }
  GoodsGetEffect(start, start, end, rewardType, rewardIdx, value, landing, delay, viewText, reward, underOrder,
                 showText);
}

namespace {

// Creates one flying icon under the UI root and hands its GoodEffect to start. An icon that fails
// to load or lacks its component runs the landing action at once, so a held-back counter is
// always released.
void SpawnGoodsEffect(bool underOrder, std::function<void()> landing, std::function<void(GoodEffect&)> start) {
  auto handle = engine::Assets::InstantiateAsync(ProjectUtility::GOODS_EFFECT_ADDRESS);
  const bool queued = handle.valid() && handle.Completed([underOrder, landing, start](auto done) {
    engine::GameObject* object = done.Result().get();
    GoodEffect* effect = object ? object->GetComponent<GoodEffect>() : nullptr;
    if (!effect) {
      engine::Debug::LogWarning(object ? "the flying icon has no GoodEffect" : "the flying icon did not load");
      if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
      if (landing) landing();
      return;
    }
    auto& screens = RewardScreens::Current();
    engine::Transform* parent = screens.UIRoot ? screens.UIRoot() : nullptr;
    if (parent) object->transform().SetParent(parent, false);
    if (underOrder) {
      if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) canvas->sortingOrder(9999);
    }
    start(*effect);
  }) != 0;
  if (!queued) {
    engine::Debug::LogWarning("the flying icon could not be requested");
    if (landing) landing();
  }
}

}  // namespace

void ProjectUtility::GoodsGetEffect(engine::Vector3 worldStartPos, engine::Vector3 worldMiddlePos,
                                    engine::Vector3 worldEndPos, int goodsType, int goodsIdx,
                                    const engine::BigInteger& goodsCnt, std::function<void()> OnEnd, float delay,
                                    const std::string& viewText, bool isreward, bool underOrder, bool showText) {
  SpawnGoodsEffect(underOrder, OnEnd, [=](GoodEffect& effect) {
    effect.Set(worldStartPos, worldMiddlePos, worldEndPos, goodsType, goodsIdx, goodsCnt, OnEnd, delay, viewText,
               isreward, showText);
  });
}

void ProjectUtility::FlySpriteEffect(std::shared_ptr<engine::Sprite> spr, engine::Vector3 worldStartPos,
                                     engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos,
                                     std::function<void()> OnEnd, int value, float delay, bool underOrder) {
  SpawnGoodsEffect(underOrder, OnEnd, [=](GoodEffect& effect) {
    effect.SetSprite(spr, worldStartPos, worldMiddlePos, worldEndPos, value, OnEnd, delay);
  });
}

void ProjectUtility::ShowSubjugationReward(bool clearList) {
  auto* mode = PlayerContext::Mode();
  auto subjugation = mode ? mode->Subjugation() : nullptr;
  if (!subjugation || subjugation->ClearedStageList.empty()) return;
  auto table = PlayerContext::Table<Kestovar::SubjugationStage>();
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> sums;
  for (int stageIdx : subjugation->ClearedStageList) {
    auto row = table ? table->GetData(stageIdx) : nullptr;
    if (!row) continue;
    const auto& rewardType = row->clear_reward_type();
    const auto& rewardIdx = row->clear_reward_idx();
    const auto& rewardValue = row->clear_reward_value();
    const size_t count = std::min({rewardType.size(), rewardIdx.size(), rewardValue.size()});
    for (size_t i = 0; i < count; ++i) {
      size_t at = 0;
      while (at < types.size() && !(types[at] == rewardType[i] && idxs[at] == rewardIdx[i])) ++at;
      if (at == types.size()) {
        types.push_back(rewardType[i]);
        idxs.push_back(rewardIdx[i]);
        sums.emplace_back(0);
      }
      sums[at] += engine::BigInteger(rewardValue[i]);
    }
  }
  if (clearList) subjugation->ClearedStageList.clear();
  auto& screens = RewardScreens::Current();
  if (screens.OpenRewardInfo) {
    // Shown only: the rewards were granted when the stages were cleared.
    screens.OpenRewardInfo(types, idxs, sums, false);
  } else {
    engine::Debug::LogWarning("the subjugation rewards cannot be shown: no reward popup");
  }
}

// ---------------------------------------------------------------- combat power and economy

float ProjectUtility::GetSpCorrectionValue() {
  return static_cast<float>(PlayerContext::Define("sp_correction_value")) / 100.0f;
}

std::optional<BaseStat> ProjectUtility::GetUnitStat(const Kestovar::BarracksUnitData& td) {
  auto upgrades = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  if (!upgrades) return std::nullopt;
  auto* stage = PlayerContext::Stage();
  const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(td.barracks_idx()) : 0;
  BaseStat stat(Scaled(td.unit_atk()), Scaled(td.unit_hp()), 0);
  stat.level = 1;
  for (int key = 1; key <= level; ++key) {
    auto row = upgrades->GetData(key);
    if (!row) continue;
    stat.atk = stat.atk + stat.atk * Scaled(row->atk_incre());
    stat.hp = stat.hp + stat.hp * Scaled(row->hp_incre());
  }
  return stat;
}

int ProjectUtility::GetUnitBaseSp(const Kestovar::BarracksUnitData* td) {
  if (!td) return 0;
  const float A = Scaled(td->unit_atk()), H = Scaled(td->unit_hp()), S = Scaled(td->atk_speed());
  const float R = Scaled(td->unit_atk_range()), V = Scaled(td->unit_speed());
  const float C = GetSpCorrectionValue();
  if (td->barracks_idx() == 1) {
    float T = engine::SafeDivF(A, S) + H;
    T = T + R;
    T = T + V;
    return N(T * C);
  }
  // The laboratory and the unit cards show this one with only a thousandth of the hit points.
  const int base = td->barracks_idx() == 2 ? 0 : 100;
  return N(WeightedTerm(base, A, H, S, R, V, 1000.0f) * C);
}

int ProjectUtility::GetUnitSp(int uid, int count) {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto td = table ? table->GetData(uid) : nullptr;
  if (!td) return 0;
  auto stat = GetUnitStat(*td);
  if (!stat) return 0;
  const float A = stat->atk, H = stat->hp, S = Scaled(td->atk_speed());
  const float R = Scaled(td->unit_atk_range()), V = Scaled(td->unit_speed());
  const float C = GetSpCorrectionValue();
  if (td->barracks_idx() == 1) {
    float T = H + engine::SafeDivF(A, S);
    T = T + R;
    T = T + V;
    T = T * C;
    const float factor = 1.0f + static_cast<float>(PlayerContext::Define("melee_unit_sp_value")) * -0.01f;
    return N(factor * T) * count;
  }
  const int base = td->barracks_idx() == 2 ? 0 : 100;
  return N(WeightedTerm(base, A, H, S, R, V) * C) * count;
}

int ProjectUtility::GetHeroSp(int hid, bool useCurHp) {
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(hid) : nullptr;
  if (!hero) return 0;
  if (!useCurHp) return hero->HeroSp;
  // A hero without hit points in its stats counts nothing rather than an undefined share.
  const float share = engine::SafeDivF(hero->CurHp, hero->stats.hp);
  return N(share * static_cast<float>(hero->HeroSp));
}

int ProjectUtility::GetMonsterSp(int mid, int count) {
  auto table = PlayerContext::Table<Kestovar::BattleMonster>();
  auto row = table ? table->GetData(mid) : nullptr;
  if (!row) return 0;
  const float A = Scaled(row->atk()), H = Scaled(row->hp()), S = Scaled(row->atk_speed());
  const float R = Scaled(row->atk_range()), V = Scaled(row->speed());
  const float C = GetSpCorrectionValue();
  const int P = row->sp() != -1 ? row->sp() : 0;
  float T = 0;
  if (row->grade() == 1 && row->property_type() == 1) {
    T = engine::SafeDivF(A, S) + H;
    T = T + R;
    T = T + V;
    T = T * C;
  } else if (row->grade() == 1) {
    T = WeightedTerm(row->property_type() == 2 ? 1000 : 1100, A, H, S, R, V) * C;
  } else {
    auto abilities = PlayerContext::Table<Kestovar::Ability>();
    auto ability = abilities ? abilities->GetData(row->ability_idx()) : nullptr;
    const float F = ability && ability->target_value() != -999 ? static_cast<float>(ability->target_value()) : 1.0f;
    T = engine::SafeDivF(F * A, S) + H;
    T = T + R;
    T = T + V;
    T = T * C;
  }
  return (N(T) + P) * count;
}

int ProjectUtility::GetTotalSP() {
  auto* stage = PlayerContext::Stage();
  if (!stage) return 0;
  // One evaluation per unit id, however big the army.
  engine::Dictionary<int, int> counts;
  for (const auto& unit : stage->UnitList) {
    if (!unit || unit->IsHero()) continue;
    ++counts[unit->idx];
  }
  int sum = 0;
  for (const auto& [uid, count] : counts) sum += GetUnitSp(uid, count);
  for (int hero : stage->HeroSlot) {
    if (hero != -1) sum += GetHeroSp(hero, true);
  }
  return sum;
}

int ProjectUtility::GetTotalSPSubjugation() {
  auto* mode = PlayerContext::Mode();
  auto subjugation = mode ? mode->Subjugation() : nullptr;
  if (!subjugation) return 0;
  engine::Dictionary<int, int> counts;
  for (int uid : subjugation->UnitList) ++counts[uid];
  int sum = 0;
  for (const auto& [uid, count] : counts) sum += GetUnitSp(uid, count);
  for (int hero : subjugation->HeroSlot) {
    if (hero != -1) sum += GetHeroSp(hero, true);
  }
  return sum;
}

int ProjectUtility::GetMonsterStageSp(int number, int sub) {
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  auto row = table ? table->GetData({number, sub}) : nullptr;
  if (!row) return -1;
  return StageMonsterSum(row->monster_idx(), row->appear_value(), "BattleStage");
}

int ProjectUtility::GetMonsterStageSpSubjugation(int chapter, int stageIdx) {
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  auto chapters = PlayerContext::Table<Kestovar::SubjugationChapter>();
  auto row = stages ? stages->GetData(stageIdx) : nullptr;
  auto chapterRow = chapters ? chapters->GetData(chapter) : nullptr;
  if (!row || !chapterRow) return -1;
  const int sum = StageMonsterSum(row->monster_idx(), row->appear_value(), "SubjugationStage");
  return N(Scaled(chapterRow->increase_value()) * static_cast<float>(sum));
}

int ProjectUtility::GetUnitAttackValue(float atk, int id) {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = table ? table->GetData(id) : nullptr;
  if (!row) return 0;
  return N(engine::SafeDivF(atk, Scaled(row->atk_speed())));
}

int ProjectUtility::GetHeroAttackValue(float atk, int id) {
  (void)id;
  return N(atk);
}

float ProjectUtility::GetSkillStatValue(int hid, int skill_type) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(hid) : nullptr;
  if (!row || !hero || !skills) return 0;
  for (int skillIdx : row->hero_skill_idx()) {
    auto skill = skills->GetData(skillIdx);
    if (!skill || skill->skill_type() != skill_type) continue;
    return Scaled(skill->upgrade_value()) * static_cast<float>(hero->GetSkillLevel(skill->order() - 1));
  }
  return 0;
}

engine::BigInteger ProjectUtility::GetUnitPrice(const Kestovar::BarracksUnitData* td, int bid) {
  if (!td) return engine::BigInteger(0);
  auto* stage = PlayerContext::Stage();
  const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(bid) : 0;
  const int32_t each = engine::SafeDiv(td->product_cost(), PlayerContext::Define("barracks_production_cost_divide"));
  return engine::BigInteger(each) * engine::BigInteger(level);
}

engine::BigInteger ProjectUtility::GetStageMoneyReward() {
  auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto* stage = PlayerContext::Stage();
  if (!barracks || !stage) return engine::BigInteger(0);
  engine::BigInteger sum(0);
  for (const auto& row : barracks->DataList()) {
    // A line with nothing researched yet has no unit to price and adds nothing.
    auto unit = GetUnitDataByIndex(row->idx());
    sum += GetUnitPrice(unit.get(), row->idx());
  }
  return sum * engine::BigInteger(stage->MAX_UNIT);
}

engine::BigInteger ProjectUtility::GetMaxReward() {
  auto table = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  auto* stage = PlayerContext::Stage();
  if (!table || table->DataList().empty() || !stage || !stage->UpgradeData) return engine::BigInteger(0);
  int K = std::max({stage->UpgradeData->GetLevel(1), stage->UpgradeData->GetLevel(2), stage->UpgradeData->GetLevel(3)});
  const int last = table->DataList().back()->level();
  engine::BigInteger sum(0);
  for (int pass = 0; pass < 8; ++pass) {
    K = std::min(K + 1, last);
    if (auto row = table->GetData(K)) sum += row->cost();
  }
  return sum;
}

int ProjectUtility::PercentCalculation(int partvalue, float totalvalue) {
  const float share = engine::SafeDivF(static_cast<float>(partvalue), totalvalue);
  return engine::TruncToInt(static_cast<double>(share * 100.0f));
}

std::shared_ptr<Kestovar::BarracksUnitData> ProjectUtility::GetUnitDataByIndex(int barracksIndex) {
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!stage || !stage->UpgradeData || !table) return nullptr;
  auto ids = stage->UpgradeData->GetResearchCompList(barracksIndex);
  if (ids.empty()) return nullptr;
  // The last two digits are the unit's rank in its line, the hundreds its column.
  std::stable_sort(ids.begin(), ids.end(), [](int a, int b) {
    if (a % 100 != b % 100) return a % 100 > b % 100;
    return a / 100 > b / 100;
  });
  return table->GetData(ids.front());
}

int ProjectUtility::GetBarracksIndexByHero(int heroIdx) {
  return PlayerRules::GetBarracksIndexByHero(heroIdx);
}

int ProjectUtility::GetHeroProperty(int heroIdx) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto hero = heroes ? heroes->GetData(heroIdx) : nullptr;
  return hero ? hero->property_type() : 0;
}

// ---------------------------------------------------------------- gates and red dots

bool ProjectUtility::IsContentsOpen(ContentsOpenType contentsType) {
  return PlayerRules::IsContentsOpen(contentsType);
}

int ProjectUtility::IsStartTutorial(int stageNum, int stageSub) {
  if (stageSub != -1) return -1;
  auto table = PlayerContext::Table<Kestovar::ContentsOpen>();
  if (!table) return -1;
  for (const auto& row : table->DataList()) {
    if (row->idx() >= 100 && row->idx() <= 10000) continue;
    if (row->stage() == -1) continue;
    if (row->stage() == stageNum) return row->idx();
  }
  return -1;
}

bool ProjectUtility::HasAttendanceGetable() {
  if (!IsContentsOpen(ContentsOpenType::EraOpenTuto)) return false;
  auto* mode = PlayerContext::Mode();
  auto attendance = mode ? mode->AttendanceData() : nullptr;
  if (!attendance) return false;
  // Milestone rewards first, then the daily ones; each answers from its own collected list.
  if (auto monthly = PlayerContext::Table<Kestovar::MonthlyAttendance>()) {
    for (const auto& row : monthly->DataList()) {
      if (row->day() <= attendance->attCount && !attendance->IsRewarded(row->day(), false)) return true;
    }
  }
  if (auto daily = PlayerContext::Table<Kestovar::DailyAttendance>()) {
    for (const auto& row : daily->DataList()) {
      if (row->day() <= attendance->attCount && !attendance->IsRewarded(row->day(), true)) return true;
    }
  }
  return false;
}

bool ProjectUtility::HasGetableDailyQuest() {
  auto* mode = PlayerContext::Mode();
  auto quests = mode ? mode->QuestData() : nullptr;
  auto table = PlayerContext::Table<Kestovar::QuestDaily>();
  if (!quests || !table) return false;
  for (const auto& [key, entry] : quests->DailyQuestValue) {
    if (!entry || entry->receive) continue;
    auto row = table->GetData(key);
    if (row && entry->prop.Value() >= row->quest_value()) return true;
  }
  return false;
}

bool ProjectUtility::HasFarmNoti() {
  if (IsTutorialActive("1")) return false;
  auto* mode = PlayerContext::Mode();
  auto* stage = PlayerContext::Stage();
  if (!mode || !stage || !stage->FarmState) return false;
  const int material = mode->Material().Value();
  const int era = CurrentEra();
  if (auto farms = PlayerContext::Table<Kestovar::Farm>()) {
    auto next = farms->GetData(stage->FarmState->NextOrder);
    if (next && material >= next->cost_value() && era >= next->era_gourp()) return true;
  }
  auto upgrades = PlayerContext::Table<Kestovar::FarmUpgrade>();
  auto level = upgrades ? upgrades->GetData(stage->FarmState->Level + 1) : nullptr;
  if (!level) return false;
  return material >= level->cost_value() && era >= level->era_gourp();
}

bool ProjectUtility::HasResearchableUnit() {
  auto* mode = PlayerContext::Mode();
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!mode || !stage || !stage->UpgradeData || !table) return false;
  const auto& upgrades = *stage->UpgradeData;
  const int era = CurrentEra();
  const engine::BigInteger money = mode->Money().Value();
  for (const auto& row : table->DataList()) {
    if (upgrades.IsResearchComplete(row->idx())) continue;
    if (era < row->open_era_idx()) continue;
    if (row->open_cost() > money) continue;
    if (row->idx() % 10 <= row->unit_horizontal() || upgrades.IsResearchComplete(row->idx() - 1)) return true;
  }
  return false;
}

bool ProjectUtility::CanRuneUpgrade() {
  auto* user = PlayerContext::UserData();
  auto* stage = PlayerContext::Stage();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  auto prices = PlayerContext::Table<Kestovar::HeroSkillUpgrade>();
  if (!user || !stage || !heroes || !skills || !prices) return false;
  const engine::BigInteger runes = user->Rune.Value();
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    auto row = heroes->GetData(hid);
    if (!row) continue;
    const auto& skillList = row->hero_skill_idx();
    for (size_t i = 0; i < skillList.size(); ++i) {
      auto skill = skills->GetData(skillList[i]);
      if (!skill) continue;
      const int position = static_cast<int>(i);
      // A skill behind a prerequisite counts once it is unlocked, like any other; its gem unlock
      // is not a rune offer.
      if (skill->unlock_need_skill_idx() != -1 && !hero->GetSkillUnlock(position)) continue;
      auto next = prices->GetData(hero->GetSkillLevel(position) + 1);
      if (!next) continue;
      auto price = SkillRunePrice(*next, row->grade(), position);
      if (price && runes >= *price) return true;
    }
  }
  return false;
}

bool ProjectUtility::IsUpgradeLimit(int prop, int lv) {
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!stage || !stage->UpgradeData || !table) return true;
  for (const auto& row : table->DataList()) {
    if (row->barracks_idx() != prop) continue;
    if (stage->UpgradeData->IsResearchComplete(row->idx()) && row->barracks_upgrade_max_level() > lv) return false;
  }
  return true;
}

// ---------------------------------------------------------------- game time

int64_t ProjectUtility::GetDiffTimeByStageStartTime() {
  const std::string key(SAVE_STAGE_CLEAR_TIME_KEY);
  if (!engine::Preferences::HasKey(key)) return 0;
  int64_t ticks = 0;
  if (!engine::Parse::TryLong(engine::Preferences::GetString(key), ticks)) return 0;
  const engine::DateTime stored(ticks, engine::DateTimeKind::Local);
  return WholeSeconds(TimeSystem::GetCurTime() - stored);
}

int ProjectUtility::RemainCalculatetime(engine::DateTime starttime, int limittime) {
  const int64_t elapsed = WholeSeconds(TimeSystem::GetCurTime() - starttime);
  const int64_t remain = static_cast<int64_t>(limittime) - elapsed;
  return static_cast<int>(std::clamp<int64_t>(remain, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

double ProjectUtility::GetHighRecoveryTime() {
  auto* stage = PlayerContext::Stage();
  if (!stage) return -1;
  const HeroData* latest = nullptr;
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || !hero->IsRecoveryNow.Value()) continue;
    if (!latest || hero->recoveryTime > latest->recoveryTime) latest = hero.get();
  }
  if (!latest) return -1;
  return (latest->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
}

// ---------------------------------------------------------------- lists and look-ups

std::string ProjectUtility::GetHeroDialogText(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (!row || row->dialog().empty()) return std::string();
  const auto& dialog = row->dialog();
  return dialog[engine::Random::Range(0, static_cast<int>(dialog.size()))];
}

int ProjectUtility::GetHiddenStageName(int num, int sub) {
  (void)sub;
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  if (!table) return 0;
  std::vector<std::shared_ptr<Kestovar::BattleStageData>> hidden;
  for (const auto& row : table->DataList()) {
    if (row->stage_sub() != -1 && row->stage_num() < 10000) hidden.push_back(row);
  }
  std::stable_sort(hidden.begin(), hidden.end(),
                   [](const auto& a, const auto& b) { return a->stage_num() < b->stage_num(); });
  for (size_t i = 0; i < hidden.size(); ++i) {
    if (hidden[i]->stage_num() == num) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string ProjectUtility::GetLastEraNameKey(int idx) {
  auto table = PlayerContext::Table<Kestovar::Era>();
  if (table && !table->DataList().empty()) {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& row : table->DataList()) lowest = std::min(lowest, row->idx());
    // Search down to the lowest row, never past it.
    for (int key = idx - 1; key >= lowest; --key) {
      if (auto row = table->GetData(key)) return engine::Format("str_era_name_{0}", row->idx() + 1);
    }
  }
  engine::Debug::LogWarning(engine::Format("no era row at or below {0}", idx - 1));
  return engine::Format("str_era_name_{0}", idx);
}

bool ProjectUtility::IsFireStage(const Kestovar::BattleStageData* td) {
  if (!td) return false;
  const auto& types = td->clear_reward_type();
  const auto& idxs = td->clear_reward_idx();
  for (size_t i = 0; i < types.size() && i < idxs.size(); ++i) {
    if (types[i] == static_cast<int>(Config::RewardType::Item) && idxs[i] == static_cast<int>(Config::ItemID::EraItem))
      return true;
  }
  return false;
}

bool ProjectUtility::IsBigIntQuest(int type) {
  // Quest types 11 (gold earned) and 14 (gold spent) count gold.
  return type == 11 || type == 14;
}

int ProjectUtility::GetQuestMaxValue(const Kestovar::QuestData& td) { return td.quest_value().ToInt32Saturating(); }

std::string ProjectUtility::GetRecordCountText(Config::RecordCountKeys key, const std::vector<std::string>& objs) {
  return PlayerRules::GetRecordCountText(key, objs);
}

void ProjectUtility::SlowGraphic(bool isOn) {
  auto* user = PlayerContext::UserData();
  if (user) user->SlowGraphic = isOn;
  engine::Application::targetFrameRate(isOn ? 30 : 60);
  if (user) user->Save(false);
}

// ---------------------------------------------------------------- rich texts

std::string ProjectUtility::GetColoredText(const std::string& color, const std::string& str) {
  return "<color=" + color + ">" + str + "</color>";
}

std::string ProjectUtility::GetColoredText(engine::Color color, const std::string& str) {
  return "<color=#" + engine::ui::ColorUtility::ToHtmlStringRGB(color) + ">" + str + "</color>";
}

std::string ProjectUtility::GetHeroGradeText(Config::HeroGrade grade) {
  const char* key = nullptr;
  const char* colour = nullptr;
  switch (grade) {
    case Config::HeroGrade::Noraml: key = "str_manager_grade1"; colour = "CardRank_Normal"; break;
    case Config::HeroGrade::Rare: key = "str_manager_grade2"; colour = "CardRank_Rare"; break;
    case Config::HeroGrade::Unique: key = "str_manager_grade3"; colour = "CardRank_Unique"; break;
    default: return GetColoredText(engine::Color::white, std::string());
  }
  auto* config = Config::Instance();
  return GetColoredText(config ? config->GetTextColor(colour) : engine::Color::white, Localized(key));
}

std::string ProjectUtility::GetUnitUpgradeText(int lv, int max) {
  const std::string text = std::to_string(std::min(lv, max));
  if (lv < max) return text;
  auto* config = Config::Instance();
  return GetColoredText(config ? config->GetTextColor("Hero_Upgrade_Max") : engine::Color::white, text);
}

std::string ProjectUtility::GetManagerTypeName(Config::ManagerType manager_type) {
  const int value = static_cast<int>(manager_type);
  if (value < 1 || value > 4) return std::string();
  return Localized(engine::Format("str_manager_type{0}", value));
}

std::string ProjectUtility::GetHeroSkillDesc(const Kestovar::AbilityData& atd) {
  const std::string text = Localized(atd.desc());
  const std::string& key = atd.desc();
  const int power = atd.target_value() * atd.attack_value();
  const float first = static_cast<float>(atd.value_1()) * 0.001f;
  if (key == "str_ability_desc_101" || key == "str_ability_desc_201" || key == "str_ability_desc_301" ||
      key == "str_ability_desc_601" || key == "str_ability_desc_801" || key == "str_ability_desc_1001" ||
      key == "str_ability_desc_2001")
    return engine::Format(text, power, first);
  if (key == "str_ability_desc_701")
    return engine::Format(text, first, static_cast<float>(atd.value_2()) * 0.001f);
  if (key == "str_ability_desc_10001" || key == "str_ability_desc_10002") return engine::Format(text, power);
  return text;
}
