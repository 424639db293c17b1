#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "data/player/BaseStat.h"
#include "data/player/PlayerRules.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Color.h"
#include "engine/system/DateTime.h"
#include "engine/system/Random.h"
#include "engine/system/Vector3.h"

namespace engine {
class Sprite;
}
namespace Kestovar {
class IGoodsCounter;
class AbilityData;
class BarracksUnitData;
class BattleStageData;
class QuestData;
}  // namespace Kestovar

// What a gem payment was for, sent with the "m_use_gem" event.
enum class LogCostCashType : int {
  HeroRecovery = 0,
  BattleRevival = 1,
  HeroUpgradeStatReset = 2,
  BuyHeroCard = 3,
  OfflineBonusMax = 4,
  BuyEnergy1 = 5,
  BuyEnergy2 = 6,
  BuyEnergy3 = 7,
  HeroGachaNormalOne = 8,
  HeroGachaNormalFive = 9,
  HeroGachaRareOne = 10,
  HeroGachaRareFive = 11,
  SubjugationRecovery = 12,
  DailyShopReset = 13,
  DailyShopGold = 14,
  DailyShopPotionS = 15,
  DailyShopPotionR = 16,
  DailyShopPotionL = 17,
  DailyShopEnergy = 18,
  DailyShopScrollN = 19,
  DailyShopScrollR = 20,
  DailyShopSubjSkip = 21,
  SubjugationAGradeRevival = 22,
  SubjugationSGradeRevival = 23,
  DailyShopSToken = 24,
  ShopBuySkipTicket1 = 25,
  ShopBuySkipTicket2 = 26,
  ShopBuySkipTicket3 = 27,
  ShopBuyPotionSmall = 28,
  ShopBuyPotionRegular = 29,
  ShopBuyPotionLarge = 30,
  HeroRuneReset = 31,
  None = 99999,
};

// Game-wide helpers: rewards and costs, flying reward icons, combat power and the economy,
// feature gates, red-dot conditions, game-time helpers and rich texts. None keeps state.
class ProjectUtility {
 public:
  using ContentsOpenType = ::ContentsOpenType;

  // The game-clock ticks, as decimal text, of the last chapter end or new game.
  static constexpr std::string_view SAVE_STAGE_CLEAR_TIME_KEY =
      Kestovar::PlayerRules::SAVE_STAGE_CLEAR_TIME_KEY;
  static constexpr std::string_view SAVE_MAX_TOGGLE = "save_max_toggle";
  static constexpr int HERO_GRADE_S = 3;
  static constexpr int HERO_GRADE_A = 2;
  static constexpr int HERO_GRADE_B = 1;
  // The flying-icon template.
  static constexpr std::string_view GOODS_EFFECT_ADDRESS = "UI/Component/GoodsEffect";
  // Stage number sent with gem spending made on the subjugation page.
  static constexpr int SUBJUGATION_LOG_STAGE = 99999;

  // ---- Rewards and costs
  static std::shared_ptr<engine::Sprite> GetRewardIconImg(Kestovar::Config::RewardType type, int idx);
  static std::shared_ptr<engine::Sprite> GetItemImg(int idx);
  // The localised name of the reward's row; empty for a missing row or an unknown type.
  static std::string GetRewardString(int type, int idx);
  // Whether the player holds at least cost; a shortfall of energy, gems, runes or hero cards opens
  // the insufficient popup when asked (never for gold).
  static bool CheckCost(int type, int idx, const engine::BigInteger& cost, bool insufficientPopup = true);
  static void ConsumeCashLog(int consumeCash, LogCostCashType idx, bool inShop);
  static bool IsSkipAds();
  static void GotoShop(Kestovar::Config::CurrencyID currencyID) { (void)currencyID; }

  // Icons fly from startPos (the screen centre when isCenterStart) to where the reward is shown;
  // with reward the reward is granted first and the top bar holds the old amount until landing.
  static void PlayGoodsEffect(engine::Vector3 startPos, int rewardType, int rewardIdx,
                              const engine::BigInteger& value, bool isCenterStart = true,
                              std::function<void()> OnEnd = {}, float delay = 0,
                              const std::string& viewText = "", bool ispopup = false, bool reward = true,
                              bool underOrder = false, bool showText = true);
  // The same flight aimed at a counter of a screen over the top bar: it lands on goods' icon, and a
  // granted currency pauses goods (not the top bar) until then.
  static void PlayGoodsEffect(Kestovar::IGoodsCounter& goods, engine::Vector3 startPos, int rewardType,
                              int rewardIdx, const engine::BigInteger& value, bool isCenterStart = true,
                              std::function<void()> OnEnd = {}, float delay = 0,
                              const std::string& viewText = "", bool ispopup = false, bool reward = true,
                              bool underOrder = false, bool showText = true);
  // One flying icon of a reward.
  static void GoodsGetEffect(engine::Vector3 worldStartPos, engine::Vector3 worldMiddlePos,
                             engine::Vector3 worldEndPos, int goodsType, int goodsIdx,
                             const engine::BigInteger& goodsCnt, std::function<void()> OnEnd = {},
                             float delay = 0, const std::string& viewText = "", bool isreward = true,
                             bool underOrder = false, bool showText = true);
  // One flying icon of a given picture.
  static void FlySpriteEffect(std::shared_ptr<engine::Sprite> spr, engine::Vector3 worldStartPos,
                              engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos,
                              std::function<void()> OnEnd = {}, int value = -1, float delay = 0,
                              bool underOrder = false);
  // The summed clear rewards of the subjugation stages cleared since the list was last emptied.
  static void ShowSubjugationReward(bool clearList);

  // ---- Combat power and economy
  static float GetSpCorrectionValue();
  static std::optional<BaseStat> GetUnitStat(const Kestovar::BarracksUnitData& td);
  static int GetUnitBaseSp(const Kestovar::BarracksUnitData* td);
  static int GetUnitSp(int uid, int count);
  static int GetHeroSp(int hid, bool useCurHp);
  static int GetMonsterSp(int mid, int count);
  static int GetTotalSP();
  static int GetTotalSPSubjugation();
  static int GetMonsterStageSp(int number, int sub);
  static int GetMonsterStageSpSubjugation(int chapter, int stageIdx);
  static int GetUnitAttackValue(float atk, int id);
  static int GetHeroAttackValue(float atk, int id);
  static float GetSkillStatValue(int hid, int skill_type);
  // 0 for no row: a line with nothing researched has no price.
  static engine::BigInteger GetUnitPrice(const Kestovar::BarracksUnitData* td, int bid);
  static engine::BigInteger GetStageMoneyReward();
  static engine::BigInteger GetMaxReward();
  static engine::BigInteger CurFacilitySumValue() { return engine::BigInteger(0); }
  static int PercentCalculation(int partvalue, float totalvalue);
  static std::shared_ptr<Kestovar::BarracksUnitData> GetUnitDataByIndex(int barracksIndex);
  // The first barracks whose kind is the hero's kind; -1 when none.
  static int GetBarracksIndexByHero(int heroIdx);
  // 0 when the hero has no row.
  static int GetHeroProperty(int heroIdx);
  // The colour of a unit line: ranged (2), tanker (3), else melee; white without the configuration.
  static engine::Color GetBarracksColor(int type);

  // ---- Gates and red dots
  // Whether the feature is open for the player now.
  static bool IsContentsOpen(ContentsOpenType contentsType);
  static int IsStartTutorial(int stageNum, int stageSub);
  static bool HasAttendanceGetable();
  static bool HasGetableDailyQuest();
  static bool HasFarmNoti();
  static bool HasResearchableUnit();
  static bool CanRuneUpgrade();
  static bool IsUpgradeLimit(int prop, int lv);

  // ---- Game time
  static int64_t GetDiffTimeByStageStartTime();
  static int RemainCalculatetime(engine::DateTime starttime, int limittime);
  static double GetHighRecoveryTime();

  // ---- Lists and look-ups
  // The items in random order; the given list is left empty.
  template <class T>
  static std::vector<T> ListRandomSorting(std::vector<T>& list) {
    std::vector<T> result;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
      result.push_back(list[pick]);
      list.erase(list.begin() + pick);
    }
    return result;
  }
  static std::string GetHeroDialogText(int hid);
  static int GetHiddenStageName(int num, int sub);
  static std::string GetLastEraNameKey(int idx);
  static bool IsFireStage(const Kestovar::BattleStageData* td);
  static bool IsBigIntQuest(int type);
  // The target saturated to the 32-bit range.
  static int GetQuestMaxValue(const Kestovar::QuestData& td);
  static engine::BigInteger FindPrevQuestValue(int curOrder, int curType) {
    (void)curOrder;
    (void)curType;
    return engine::BigInteger(0);
  }
  // The key text of a record counter: the member name ("PromotionPurchased_<product>" for 96),
  // or the decimal digits of a number without a member.
  static std::string GetRecordCountText(Kestovar::Config::RecordCountKeys key,
                                        const std::vector<std::string>& objs);
  static void SlowGraphic(bool isOn);

  // ---- Rich texts
  static std::string GetColoredText(const std::string& color, const std::string& str);
  static std::string GetColoredText(engine::Color color, const std::string& str);
  static std::string GetHeroGradeText(Kestovar::Config::HeroGrade grade);
  // min(lv, max); coloured as maxed once lv reaches max.
  static std::string GetUnitUpgradeText(int lv, int max);
  static std::string GetManagerTypeName(Kestovar::Config::ManagerType manager_type);
  static std::string GetHeroSkillDesc(const Kestovar::AbilityData& atd);
};

namespace Kestovar {
// A gain written beside a value ("(+12)" and the like) in the colour of strength gains, "SP_Plus"
// (white without the game's looks).
std::string GainText(const std::string& text);
}  // namespace Kestovar
