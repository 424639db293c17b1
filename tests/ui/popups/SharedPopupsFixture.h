/*
 * Gives popup tests a working UI without a real scene. The constructor registers the popup assets,
 * puts a canvas under the screen manager and turns the reward screens' currency hooks into lines
 * in a string log. A test then adds the table rows or sprites it needs, opens a popup and reads
 * the popup, the log or the error count. The hooks and the config instance are shared by the whole
 * process, so the destructor puts both back. A small helper class marks heroes as new.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/RewardScreens.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "tests/support/PlayerFixture.h"
#include "ui/popups/SharedPopups.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

// Marks heroes as new the way the hero screens do, without a hero record behind them.
class NewHeroMarks : public GameNotificationSystem {
 public:
  // Adds a new entry on every call, also for a hero already marked. The flag is switched on
  // through the list, because the list owns the entry by then.
  void Mark(int hid) {
    auto& list = notifications[static_cast<int>(Category::NewHero)];
    list.push_back(std::make_unique<NotificationData>(Category::NewHero, hid, -1));
    list.back()->on.Value(true);
  }
};

// The player fixture with the shared popups registered, a screen manager on a UI root, and the
// top bar's hold-back hooks recorded.
class SharedPopupsFixture : public PlayerFixture {
 protected:
  SharedPopupsFixture() {
    Kestovar::SharedPopups::RegisterAssets(h.catalog());
    uiRoot = engine::GameObject::CreateUI("UIRoot");
    uiRoot->AddComponent<engine::ui::Canvas>();
    ui.SetMainUI(&uiRoot->transform());
    auto& s = Kestovar::RewardScreens::Current();
    // Logs a call as text, for example "hold 1 500" for index 1 and offset 500, and reports
    // success to the caller. Like the other hooks it captures this, so it must not outlive the
    // fixture.
    s.HoldBackCurrency = [this](int idx, const engine::BigInteger& offset) {
      calls.push_back("hold " + std::to_string(idx) + " " + offset.ToString());
      return true;
    };
    s.ReturnDisplayMoney = [this] { calls.push_back("release all"); };
    s.ReturnDisplayCurrency = [this](int type, int idx) {
      calls.push_back("release " + std::to_string(type) + " " + std::to_string(idx));
    };
  }
  // Runs before the members are destroyed, so no hook can write to calls once it is gone.
  ~SharedPopupsFixture() override {
    Kestovar::RewardScreens::Reset();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr);
  }

  // A registry whose dynamic and emblem atlases hold sprites of those names.
  void InstallSprites(const std::vector<std::string>& dynamic, const std::vector<std::string>& emblems) {
    // Each call installs a whole new config, so a second call replaces the sprites of the first
    // instead of adding to them.
    auto config = std::make_shared<Kestovar::Config>();
    auto atlas = [](const std::vector<std::string>& names) {
      auto a = std::make_shared<engine::SpriteAtlas>();
      for (const auto& n : names) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = n;
        a->Add(sprite);
      }
      return a;
    };
    config->DynamicAtlas = atlas(dynamic);
    config->EmblemAtlas = atlas(emblems);
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
  }

  // Steps once after the request and only then asks the manager for the popup, so the result is
  // what the manager holds after that frame.
  template <class T>
  T* Open(std::function<void(T&)> onLoad = {}, std::function<void()> onClose = {}) {
    ui.OpenUI<T>(std::move(onLoad), std::move(onClose));
    h.Step();
    return ui.GetUI<T>();
  }
  // Fills only the key and the ko column; the other languages of the row keep their defaults.
  void Text(const std::string& key, const std::string& ko) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->ko(ko);
    AddRow<Kestovar::Localize>(row, key);
  }
  // Without a name key, hero 7 gets "hero_7". The row is stored under its index as a string, here
  // "7".
  void Hero(int idx, int grade, const std::string& nameKey = "") {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->name(nameKey.empty() ? "hero_" + std::to_string(idx) : nameKey);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  int Errors() const { return h.CountLogs(engine::LogType::Error); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  engine::BigInteger Money() { return mode().Money().Value(); }

  engine::testing::Harness h;
  engine::Ref<engine::GameObject> uiRoot;
  Kestovar::UISystem ui;
  std::vector<std::string> calls;
};
