/*
 * Looks up reward icons and names, checks costs, reports gem spending, and grants rewards while an
 * icon flies to the place that shows them. Screens are reached through the optional callbacks of
 * RewardScreens::Current(), each tested before use. A flight runs from PlayGoodsEffect, which
 * fixes both ends, grants the reward and builds the landing action, through GoodsGetEffect or
 * FlySpriteEffect to SpawnGoodsEffect, which loads the icon. The grant comes before the flight,
 * while the displayed amount may be held back until landing. Every way out of a flight therefore
 * has to run the landing action or pass it on, or the display would stay behind the records.
 */
#include "core/IGoodsCounter.h"
#include "core/ProjectUtilityShared.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;

// ---------------------------------------------------------------- rewards and costs

std::shared_ptr<engine::Sprite> ProjectUtility::GetRewardIconImg(Config::RewardType type, int idx) {
  // The type decides what idx means: a currency id, a HeroBasic row or an Item row. Callers must
  // accept a null sprite, which stands for a missing configuration, a missing row or another type.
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
  // The same icon name is tried in two picture sets, the general one first; the result of the shop
  // set is returned as it is, null included.
  if (auto sprite = config->GetDynamicImg(row->icon())) return sprite;
  return config->GetDynamicShop(row->icon());
}

// Works in two steps: the row's name is a localisation key, and Localized turns it into text. A
// known type whose row is missing or has an empty name logs a warning, while an unknown type
// returns empty text silently.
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

// Only compares and never deducts; the caller pays afterwards. A cost equal to the holding is
// enough. Without a mode or user data the answer is false and no popup opens.
bool ProjectUtility::CheckCost(int type, int idx, const engine::BigInteger& cost, bool insufficientPopup) {
  auto* mode = PlayerContext::Mode();
  auto* user = PlayerContext::UserData();
  if (!mode || !user) return false;
  auto& screens = RewardScreens::Current();
  switch (static_cast<Config::RewardType>(type)) {
    case Config::RewardType::Item: {
      // The first entry with this id decides. An item without an entry fails even for a cost of 0,
      // and a shortage of items opens no popup.
      for (const auto& item : mode->ItemData()) {
        if (item && item->ItemID == idx) return cost <= item->Count;
      }
      return false;
    }
    case Config::RewardType::Hero: {
      auto* stage = PlayerContext::Stage();
      // A hero the stage does not know fails before the popup is considered; only a known hero
      // with too few cards can open it.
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
  // Gold returns directly from its case and an unknown currency returns false, so only material,
  // cash and rune reach the popup below.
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

// Reports a payment and does not make it; the gems have to be taken elsewhere.
void ProjectUtility::ConsumeCashLog(int consumeCash, LogCostCashType idx, bool inShop) {
  auto& screens = RewardScreens::Current();
  int stage = PlayerContext::LastPlayMainStageNum();
  // Spending on the subjugation page is filed under its own number, so it is not counted towards
  // the last main stage played. Without the callback the main stage number is kept.
  if (screens.IsSubjugationPage && screens.IsSubjugationPage()) stage = SUBJUGATION_LOG_STAGE;
  std::vector<KvParameter> args;
  args.emplace_back("stage", stage);
  args.emplace_back("purchase_popup_type", std::string(inShop ? "shop" : "popup"));
  args.emplace_back("puchase_idx", static_cast<int>(idx));
  args.emplace_back("use_gem_count", consumeCash);
  PlayerContext::SendEvent("m_use_gem", args);
}

// Without a root or without the adsFree callback the answer is false, so ads are not skipped by
// default.
bool ProjectUtility::IsSkipAds() {
  auto* root = GameRoot::Instance();
  return root && root->adsFree && root->adsFree();
}

namespace {

// Where a flight starts: the main camera's pixel centre when asked, else the given point.
engine::Vector3 FlightStart(engine::Vector3 startPos, bool isCenterStart) {
  if (!isCenterStart) return startPos;
  auto& screens = RewardScreens::Current();
  std::optional<engine::Vector3> centre;
  // The callback takes precedence; the camera is consulted only when no callback is set.
  if (screens.ScreenCentre) {
    centre = screens.ScreenCentre();
  } else if (auto* camera = engine::Camera::main()) {
    // Half the pixel size in each direction: a 1080 by 1920 camera gives (540, 960, 0).
    centre = engine::Vector3{static_cast<float>(camera->pixelWidth() / 2),
                             static_cast<float>(camera->pixelHeight() / 2), 0};
  }
  // With neither a callback nor a main camera the flight starts at the origin.
  return centre.value_or(engine::Vector3{0, 0, 0});
}

}  // namespace

void ProjectUtility::PlayGoodsEffect(engine::Vector3 startPos, int rewardType, int rewardIdx,
                                     const engine::BigInteger& value, bool isCenterStart,
                                     std::function<void()> OnEnd, float delay, const std::string& viewText,
                                     bool ispopup, bool reward, bool underOrder, bool showText) {
  auto& screens = RewardScreens::Current();
  const engine::Vector3 start = FlightStart(startPos, isCenterStart);
  auto* root = GameRoot::Instance();
  const engine::Vector3 end =
      root ? root->GetRewardEndPos(rewardType, rewardIdx, ispopup) : engine::Vector3{0, 0, 0};
  const bool currency = rewardType == static_cast<int>(Config::RewardType::Currency);
  // The landing action is the caller's own unless a currency is held back below.
  std::function<void()> landing = OnEnd;
  if (reward) {
    // Granting now rather than at landing means the reward does not depend on the icon loading or
    // the flight finishing. With 100 held and 50 granted, the records already say 150 while -50 is
    // passed to the display to keep it at 100.
    if (auto* user = PlayerContext::UserData()) user->SetReward(rewardType, rewardIdx, value);
    // The top bar keeps the old amount until the icons land. Without an open top bar there is
    // nothing to hold back: the grant stands and only the caller's action runs at landing.
    if (currency && screens.HoldBackCurrency && screens.HoldBackCurrency(rewardIdx, -value)) {
      // Captures the caller's action alone and asks for the current screens again at landing,
      // because they may have changed during the flight. The caller's action runs first, so it
      // still sees the display held back.
      landing = [OnEnd] {
        if (OnEnd) OnEnd();
        auto& current = RewardScreens::Current();
        if (current.ReturnDisplayMoney) current.ReturnDisplayMoney();
      };
    }
  }
  // Quest coins fly as a plain picture with a fixed value of 1, whatever amount was granted. An
  // item holds back no currency, so OnEnd can be passed directly as the landing action. The
  // caller's underOrder, viewText and showText have no influence on this flight.
  if ((!reward || !currency) && rewardType == static_cast<int>(Config::RewardType::Item) &&
      rewardIdx == static_cast<int>(Config::ItemID::QuestCoin)) {
    auto* config = Config::Instance();
    FlySpriteEffect(config ? config->GetDynamicImg("Dynamic_Icon_QuestCoin") : nullptr, start, start, end,
                    OnEnd, 1, delay, false);
    return;
  }
  // The start point is also given as the middle point.
  GoodsGetEffect(start, start, end, rewardType, rewardIdx, value, landing, delay, viewText, reward,
                 underOrder, showText);
}

void ProjectUtility::PlayGoodsEffect(Kestovar::IGoodsCounter& goods, engine::Vector3 startPos, int rewardType,
                                     int rewardIdx, const engine::BigInteger& value, bool isCenterStart,
                                     std::function<void()> OnEnd, float delay, const std::string& viewText,
                                     bool ispopup, bool reward, bool underOrder, bool showText) {
  (void)ispopup;
  const engine::Vector3 start = FlightStart(startPos, isCenterStart);
  const engine::Vector3 end = goods.GetIconPos();
  std::function<void()> landing = OnEnd;
  if (reward) {
    // The counter keeps the old amount from before the grant until the icon lands; it is a
    // component, so a counter whose screen has gone by then is simply not released.
    engine::Ref<engine::Component> counter(dynamic_cast<engine::Component*>(&goods));
    // Only a counter that is an engine component is paused. For another kind the reference is
    // empty, so nothing could find it again at landing to release it, and it simply shows the new
    // amount at once.
    if (rewardType == static_cast<int>(Config::RewardType::Currency) && counter) {
      // Has to come before SetReward below; otherwise the counter could show the new amount before
      // the icon arrives.
      goods.SetPause(true);
      // Releases the counter before the caller's action, the reverse of the top-bar flight, so
      // OnEnd already finds it running.
      landing = [OnEnd, counter] {
        if (auto* target = dynamic_cast<Kestovar::IGoodsCounter*>(counter.get())) target->SetPause(false);
        if (OnEnd) OnEnd();
      };
    }
    if (auto* user = PlayerContext::UserData()) user->SetReward(rewardType, rewardIdx, value);
  }
  GoodsGetEffect(start, start, end, rewardType, rewardIdx, value, landing, delay, viewText, reward,
                 underOrder, showText);
}

namespace {

// Creates one flying icon under the UI root and hands its GoodEffect to start. An icon that fails
// to load or lacks its component runs the landing action at once, so a held-back counter is
// always released.
void SpawnGoodsEffect(bool underOrder, std::function<void()> landing,
                      std::function<void(GoodEffect&)> start) {
  // Loading may finish after this function has returned, so the callback holds its own copies of
  // landing and start. The originals stay usable for the case at the end where no callback was
  // registered.
  auto handle = engine::Assets::InstantiateAsync(ProjectUtility::GOODS_EFFECT_ADDRESS);
  // An invalid handle, or a zero from Completed, means that the callback will not come; queued is
  // then false and the landing action runs below instead.
  const bool queued = handle.valid() && handle.Completed([underOrder, landing, start](auto done) {
    engine::GameObject* object = done.Result().get();
    GoodEffect* effect = object ? object->GetComponent<GoodEffect>() : nullptr;
    if (!effect) {
      engine::Debug::LogWarning(object ? "the flying icon has no GoodEffect"
                                       : "the flying icon did not load");
      // Destroy is the fallback for an instance that Assets does not take back.
      if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
      if (landing) landing();
      return;
    }
    auto& screens = RewardScreens::Current();
    engine::Transform* parent = screens.UIRoot ? screens.UIRoot() : nullptr;
    if (parent) object->transform().SetParent(parent, false);
    // The sorting order is changed only on request and only when the icon has a Canvas; otherwise
    // the template's own order stays.
    if (underOrder) {
      if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) canvas->sortingOrder(9999);
    }
    // Runs last, when the parent and order are settled. From here on the landing action is the
    // effect's responsibility, through the copy that start passes to it.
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
                                    const engine::BigInteger& goodsCnt, std::function<void()> OnEnd,
                                    float delay, const std::string& viewText, bool isreward, bool underOrder,
                                    bool showText) {
  // OnEnd travels twice: to SpawnGoodsEffect for an icon that cannot fly and into Set for one that
  // can, and a flight uses just one of them. The capture by value also copies goodsCnt and
  // viewText, which arrive as references and may be gone when the icon has loaded.
  SpawnGoodsEffect(underOrder, OnEnd, [=](GoodEffect& effect) {
    effect.Set(worldStartPos, worldMiddlePos, worldEndPos, goodsType, goodsIdx, goodsCnt, OnEnd, delay,
               viewText, isreward, showText);
  });
}

void ProjectUtility::FlySpriteEffect(std::shared_ptr<engine::Sprite> spr, engine::Vector3 worldStartPos,
                                     engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos,
                                     std::function<void()> OnEnd, int value, float delay, bool underOrder) {
  // Follows the same double route for OnEnd. The captured shared pointer keeps the picture alive
  // while the icon loads.
  SpawnGoodsEffect(underOrder, OnEnd, [=](GoodEffect& effect) {
    effect.SetSprite(spr, worldStartPos, worldMiddlePos, worldEndPos, value, OnEnd, delay);
  });
}

// Adds up the clear rewards of all listed stages into one line per pair of type and index. The
// three vectors run in parallel: position i in each describes the same line. An empty list returns
// without opening a popup.
void ProjectUtility::ShowSubjugationReward(bool clearList) {
  auto* mode = PlayerContext::Mode();
  auto subjugation = mode ? mode->Subjugation() : nullptr;
  if (!subjugation || subjugation->ClearedStageList.empty()) return;
  auto table = PlayerContext::Table<Kestovar::SubjugationStage>();
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> sums;
  for (int stageIdx : subjugation->ClearedStageList) {
    auto row = table ? table->GetData(stageIdx) : nullptr;
    // A stage without a row contributes nothing and the others still count. If no stage has a row,
    // the popup is opened with empty lists.
    if (!row) continue;
    const auto& rewardType = row->clear_reward_type();
    const auto& rewardIdx = row->clear_reward_idx();
    const auto& rewardValue = row->clear_reward_value();
    // The shortest column sets the count, so columns of uneven length are never read past their
    // end; surplus entries are left out.
    const size_t count = std::min({rewardType.size(), rewardIdx.size(), rewardValue.size()});
    for (size_t i = 0; i < count; ++i) {
      // Searches for the line with the same type and index; reaching the end means the pair is new
      // and gets a line starting at 0. Lines keep the order of first appearance: for one type,
      // rewards of index 1 x 100, index 2 x 5 and index 1 x 50 become 150 and 5.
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
  // Emptied only after the sums are complete, since the loop reads this list. Without clearList
  // the same stages are summed again at the next call.
  if (clearList) subjugation->ClearedStageList.clear();
  auto& screens = RewardScreens::Current();
  if (screens.OpenRewardInfo) {
    // Shown only: the rewards were granted when the stages were cleared.
    screens.OpenRewardInfo(types, idxs, sums, false);
  } else {
    engine::Debug::LogWarning("the subjugation rewards cannot be shown: no reward popup");
  }
}
