#pragma once
// The village stage of GroundFixture with what the bonus widgets read: a farm with hired farmers,
// the flying-ad and booster tuning and their texts, the flying-ad content open, and the scripted
// advertisement client behind the platform facade.
#include <memory>
#include <string>

#include "core/RewardScreens.h"
#include "data/player/BoostData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/tables/ContentsOpen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "sdk/Services.h"
#include "sdk/Settings.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/village/GroundFixture.h"
#include "ui/UISystem.h"

class BonusFixture : public GroundFixture {
 protected:
  BonusFixture() {
    settings = sdk::Settings::Load();
    scripted.Install(settings);
    if (!stage().FarmState)
      stage().FarmState = std::make_shared<FarmData>(1, 1, -1, 0, false, false, false, 0, 0);
    stage().FarmState->Create();
    if (!mode().FlyAdsData()) mode().FlyAdsData(std::make_shared<FlyAdsData>());
    mode().FlyAdsData()->Init();
    if (!mode().BoostData()) mode().BoostData(std::make_shared<BoostData>());
    Define("showup_time", 120);
    Define("flying_time", 30);
    Define("reward_gold_value", 300);
    Define("booster_max_limit_time", 14400);
    Define("booster_increment_time", 1800);
    Define("profit_booster_increment_value", 250);
    Define("speed_booster_increment_value", 199);
    Text("str_booster_btn", "+{0} min");
    Text("str_free", "Free");
    Text("str_profit_booster_title", "Farm Booster");
    Text("str_profit_booster_desc", "Farm gold x{0}");
    Text("str_speed_booster_desc", "Farm speed x{0}");
    Text("str_toast_no_ads", "No video");
    Text("str_confirm", "OK");
    auto open = std::make_shared<Kestovar::ContentsOpenData>();
    open->idx(1005);
    open->stage(1);
    open->value(0);
    AddRow<Kestovar::ContentsOpen>(open, "1005");
    ClearedStage(1);
    // Reward flights hold the top bar's counter back; the test bar notes each hold.
    auto& screens = Kestovar::RewardScreens::Current();
    savedHold = screens.HoldBackCurrency;
    screens.HoldBackCurrency = [this](int idx, const engine::BigInteger& amount) {
      heldBack.push_back({idx, amount});
      return true;
    };
  }
  ~BonusFixture() override { Kestovar::RewardScreens::Current().HoldBackCurrency = savedHold; }

  // Replaces a tuning value the fixture set.
  void Tune(const std::string& key, int value) {
    auto table = tables->GetTable<Kestovar::Define>();
    auto row = table ? table->GetData(key) : nullptr;
    if (row)
      row->value(value);
    else
      Define(key, value);
  }
  FarmData& farm() { return *stage().FarmState; }
  // n farmers hired, each trip bringing `each` gold.
  void Farmers(int n, long long each) {
    farm().NextOrderProperty.Value(n + 1);
    farm().FarmEachMoney.Value(engine::BigInteger(each));
  }
  FlyADSystem& fly() { return root.FlyADSystem(); }
  BoostSystem& boost() { return root.BoostSystem(); }
  sdk::testing::ScriptedAds& ads() { return scripted.ads(); }
  int AdShows() { return ads().CountCalls("ShowRewarded"); }
  void AdsFree(bool on) { root.ShopSystem().IsAdsFree.Value(on); }
  // The object of the template at address under the UI root, with its component T.
  template <class T>
  T& Place(const char* address) {
    placed = h.catalog().BuildNow(address, root.UISystem().UIRootT());
    T* component = placed ? placed->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr);
    return *component;
  }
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
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text->text() : "<none>";
  }
  static bool On(const engine::GameObject* go) { return go && go->activeSelf(); }

  struct Held {
    int idx;
    engine::BigInteger amount;
  };
  sdk::Settings settings;
  sdk::testing::ScriptedSdk scripted;
  engine::Ref<engine::GameObject> placed;
  std::vector<Held> heldBack;
  std::function<bool(int, const engine::BigInteger&)> savedHold;
};
