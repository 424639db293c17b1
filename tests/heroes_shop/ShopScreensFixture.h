#pragma once
// ShopFixture with the shipped templates and a UI root, so that the shop's screens open through the
// screen manager; a colour registry, the texts the shop shows, and helpers for the currency-shop and
// gacha tables.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/Config.h"
#include "core/GameStart.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Currency.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/Item.h"
#include "data/tables/Localize.h"
#include "data/tables/RandomHero.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/ShopPackage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "sdk/testing/ScriptedAds.h"
#include "tests/heroes_shop/ShopFixture.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

class ShopScreensFixture : public ShopFixture {
 protected:
  ShopScreensFixture() {
    GameStart::RegisterAssets(h.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    uiRoot = engine::GameObject::CreateUI("UIRoot");
    uiRoot->AddComponent<engine::ui::Canvas>();
    root.UISystem().UIRootT(&uiRoot->transform());
    // The start-up's UI step connects the reward list to this manager.
    Kestovar::SharedPopups::InstallHooks(root.UISystem());
    config = std::make_shared<Kestovar::Config>();
    config->TextColorDefines = {{"CardRank_Normal", {0.5f, 0.5f, 0.5f, 1}},
                                {"CardRank_Rare", {0, 0.5f, 1, 1}},
                                {"CardRank_Unique", {1, 0.8f, 0, 1}}};
    config->ImageColorDefines = {{"CardRank_Normal", {0.2f, 0.2f, 0.2f, 1}},
                                 {"CardRank_Rare", {0, 0.2f, 1, 1}},
                                 {"CardRank_Unique", {1, 0.4f, 0, 1}}};
    config->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
    Text("str_hero_grade_1", "Normal");
    Text("str_hero_grade_2", "Rare");
    Text("str_hero_grade_3", "Unique");
    Text("str_gacha_type_desc", "Summon x{0}");
    Text("str_gacha_free_cooltime", "Free in {0}");
    Text("str_confirmation_gacha_notice", "{0} in {1}");
    Text("str_confirmation_gacha_notice_next", "Next: {0}");
    Text("str_first_payment_tag", "x{0} first");
    Text("str_hero_card_lack_title", "No cards");
    CurrencyRow(2, "str_energy");
    CurrencyRow(3, "str_gem");
    Text("str_energy", "Energy");
    Text("str_gem", "Gems");
  }
  ~ShopScreensFixture() override {
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr);
  }

  void CurrencyRow(int idx, const std::string& name) {
    auto row = std::make_shared<Kestovar::CurrencyData>();
    row->idx(idx);
    row->name(name);
    AddRow<Kestovar::Currency>(row, std::to_string(idx));
  }
  void ItemRow(int idx, int gemValue, const std::string& name = "") {
    auto row = std::make_shared<Kestovar::ItemData>();
    row->idx(idx);
    row->gem_value(gemValue);
    row->name(name);
    row->icon("Dynamic_Icon_Item" + std::to_string(idx));
    AddRow<Kestovar::Item>(row, std::to_string(idx));
  }
  struct CurrencyRowSpec {
    int idx, group, order, rewardType, rewardIdx, value;
    int costType = 1, costIdx = 3, cost = 0, bonus = 0;
    std::string product;
  };
  std::shared_ptr<Kestovar::ShopCurrencyData> ShopRow(const CurrencyRowSpec& s) {
    auto row = std::make_shared<Kestovar::ShopCurrencyData>();
    row->idx(s.idx);
    row->group(s.group);
    row->order(s.order);
    row->reward_type(s.rewardType);
    row->reward_idx(s.rewardIdx);
    row->reward_value(s.value);
    row->cost_type(s.costType);
    row->cost_idx(s.costIdx);
    row->cost_value(s.cost);
    row->first_bonus_rate(s.bonus);
    row->product_id(s.product);
    return AddRow<Kestovar::ShopCurrency>(row, std::to_string(s.idx));
  }
  // A paid gem row (group 1) of `gems` gems.
  std::shared_ptr<Kestovar::ShopCurrencyData> GemRow(int idx, int gems, int order = 0, int bonus = 0) {
    return ShopRow({idx, 1, order, 1, 3, gems, 1, 9999, 99, bonus, "gem_" + std::to_string(idx)});
  }
  // The row's first-purchase bonus used up.
  void BoughtBefore(int shopRow) { user().AddRecordCount(96, 1, {std::to_string(shopRow)}); }
  int PromotionCount(int shopRow) { return user().GetRecordCount(96, {std::to_string(shopRow)}); }

  void HeroRow(int idx, int grade, const std::string& name = "") {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->name(name.empty() ? "hero_" + std::to_string(idx) : name);
    if (name.empty()) Text("hero_" + std::to_string(idx), "Hero " + std::to_string(idx));
    row->icon("Body_" + std::to_string(idx));
    row->shop_icon("Card_" + std::to_string(idx));
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // The shop's two hero draws, on tickets 101 (worth 30 gems) and 102 (worth 50), one ticket a draw
  // and five for five, both of the one normal hero 10101; their free draws come back in an hour.
  void TwoDraws() {
    ItemRow(101, 30);
    ItemRow(102, 50);
    HeroRow(10101, 1);
    Odds(1, {1}, {100});
    Gacha(1, 1, 101, {1, 5});
    Gacha(2, 1, 102, {1, 5});
    stage().normalFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
    stage().specialFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
  }
  // What the hero detail popups read: their texts, the upgrade counts, the recovery time, the colour
  // of gains and the cards levels 2 and 3 need (10 and 15).
  void HeroPopupTables() {
    Text("str_upgrade_count", "Left {0}");
    Text("str_max", "MAX");
    Define("upgrade_default_value", 10);
    Define("hero_hp_recovery_defult_time", 600);
    config->TextColorDefines.push_back({"SP_Plus", {0, 1, 0, 1}});
    config->Load();
    for (int level = 2; level <= 3; ++level) {
      auto row = std::make_shared<Kestovar::HeroUpgradeData>();
      row->level(level);
      row->need_card(5 * level);
      AddRow<Kestovar::HeroUpgrade>(row, std::to_string(level));
    }
  }
  // A hero row of that grade with 100 attack, 1000 hit points and no ability.
  void FighterRow(int idx, int grade) {
    HeroRow(idx, grade);
    auto row = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->GetData(idx);
    row->atk(100);
    row->hp(1000);
    row->ability_idx(-1);
  }
  // The player's record of hero idx at that level with those cards, created.
  std::shared_ptr<HeroData> OwnedHero(int idx, int level, int cards, bool locked = false) {
    auto record = std::make_shared<HeroData>(idx, level, cards, 0, 0, locked, HeroData::TierList{},
                                             HeroData::TierList{}, HeroData::TierList{}, std::vector<int>{},
                                             std::vector<bool>{});
    stage().HeroState[idx] = record;
    record->Create();
    return record;
  }
  void Odds(int idx, std::vector<int32_t> grades, std::vector<int32_t> rates) {
    auto row = std::make_shared<Kestovar::RandomHeroData>();
    row->idx(idx);
    row->grade(std::move(grades));
    row->rate(std::move(rates));
    AddRow<Kestovar::RandomHero>(row, std::to_string(idx));
  }
  void Gacha(int idx, int odds, int ticket, std::vector<int32_t> prices, int guaranteeGrade = 3,
             int count = 9) {
    auto row = std::make_shared<Kestovar::ShopHeroGachaData>();
    row->idx(idx);
    row->hero_rand_idx(odds);
    row->cost_ticket_idx(ticket);
    row->cost_ticket_value(std::move(prices));
    row->confirmation_grade(guaranteeGrade);
    row->confirmation_count(count);
    AddRow<Kestovar::ShopHeroGacha>(row, std::to_string(idx));
  }
  // A hero package (type 3) whose first reward is a card of the hero.
  void HeroPackage(int idx, int hero) {
    auto row = std::make_shared<Kestovar::ShopPackageData>();
    row->idx(idx);
    row->type(3);
    row->reward_type({2});
    row->reward_idx({hero});
    row->reward_value({1});
    AddRow<Kestovar::ShopPackage>(row, std::to_string(idx));
  }
  void Tickets(int id, int count) { user().SetReward(3, id, engine::BigInteger(count)); }
  int TicketCount(int id) {
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == id) return item->CountProperty.Value();
    return 0;
  }
  void Gems(int n) { user().Cash.Value(n); }
  int Gems() { return user().Cash.Value(); }
  int64_t Now() { return TimeSystem::GetCurTime().Ticks(); }

  // Opens the screen T through the manager and steps until it has loaded.
  template <class T>
  T& Open(std::function<void(T&)> init = {}) {
    T* loaded = nullptr;
    root.UISystem().OpenUI<T>([&](T& screen) {
      loaded = &screen;
      if (init) init(screen);
    });
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    return *loaded;
  }
  // The cached screen T when it is shown, else null.
  template <class T>
  T* Shown() {
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  int EventCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(events->begin(), events->end(), [&](const auto& e) { return e.name == name; }));
  }
  const RecordingAnalytics::Sent* LastEvent(const std::string& name) const {
    for (auto it = events->rbegin(); it != events->rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text->text() : "<none>";
  }
  static bool On(const engine::GameObject* go) { return go && go->activeSelf(); }

  engine::Ref<engine::GameObject> uiRoot;
  std::shared_ptr<Kestovar::Config> config;
};
