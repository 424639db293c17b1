#pragma once
// The daily-dungeon screens over the battle field's fixture: heroes that may enter (grade 2 or 3),
// the three reward rows with their piece items, readable texts for the keys the screens write, the
// HUD parts the page hides, and on request the village with its camera and a stage that holds the
// dungeon field and a ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/InGameDungeon.h"
#include "core/Config.h"
#include "data/player/DungeonData.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "screens/HUD.h"
#include "screens/HUDQuest.h"
#include "tests/support/BattleFixture.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

class DungeonScreensFixture : public BattleFixture {
 protected:
  // The piece items of the three kinds and their exchange rewards (gems, energy, a scroll item).
  static constexpr int kNormalPiece = 11, kMiddlePiece = 12, kBossPiece = 13;
  static constexpr int kItem = 3, kCurrency = 1;

  // The village mode of these tests: registered by hand, it loads nothing itself.
  class BedVillage : public InGameTycoon {
   public:
    void Load() override {}
    void LoadUI() override {}
  };

  DungeonScreensFixture() {
    engine::Time::timeScale(1);
    auto hud = engine::GameObject::CreateUI("HUDRoot");
    hud->AddComponent<engine::ui::Canvas>();
    root.UISystem().SetHudUI(&hud->transform());
    hudRoot = hud;
    Kestovar::SharedPopups::InstallHooks(root.UISystem());
    // The shipped registry, so that the screens' pictures can be told apart.
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
    Define("daily_dungeon_admission_time", 3600);
    Define("daily_dungeon_additional_admission_time", 1800);
    Define("daily_dungeon_hero_regen_time", 10);
    for (const auto& [key, words] : std::vector<std::pair<std::string, std::string>>{
             {"str_daily_dungeon_time_remaining", "Left"},
             {"str_daily_dungeon_wave", "Wave {0}"},
             {"str_daily_dungeon_exit_warning_name", "Leave?"},
             {"str_daily_dungeon_exit_warning_desc", "Points stay."},
             {"str_daily_dungeon_training_time", "Trained"},
             {"str_daily_dungeon_additional_entry_desc", "Watch for {0} more?"},
             {"str_confirm", "OK"},
             {"str_cancel", "Cancel"}})
      Text(key, words);
  }
  ~DungeonScreensFixture() override {
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr);
    engine::Time::timeScale(1);
  }

  // A hero row of that grade, owned and unlocked unless asked otherwise, of that combat power.
  std::shared_ptr<HeroData> Candidate(int idx, int grade, int sp, bool unlocked = true) {
    Hero(idx, 1, "Hero_10101", 0);
    auto row = tables->GetTable<Kestovar::HeroBasic>()->GetData(idx);
    row->grade(grade);
    // Pictures the shipped atlases hold.
    row->icon(grade == 3 ? "Hero_10103" : "Hero_10102");
    row->face_icon(grade == 3 ? "Hero_Face_10103" : "Hero_Face_10102");
    auto hero = OwnHero(idx, 100);
    hero->HeroSp = sp;
    hero->IsLock = !unlocked;
    hero->IsLockProperty.Value(!unlocked);
    return hero;
  }
  // n heroes that may enter, 40001 upwards, the later ones stronger.
  std::vector<int> Candidates(int n, int first = 40001) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      Candidate(first + i, 2 + i % 2, 100 + 10 * i);
      out.push_back(first + i);
    }
    return out;
  }
  void RewardRow(int idx, int pieceItem, int needPoint, int exchangeType, int exchangeIdx, int needPiece) {
    auto row = std::make_shared<Kestovar::DailyDungeonRewardData>();
    row->idx(idx);
    row->reward_type(kItem);
    row->reward_idx(pieceItem);
    row->need_point(needPoint);
    row->exchange_reward_type(exchangeType);
    row->exchange_reward_idx(exchangeIdx);
    row->exchange_need_piece(needPiece);
    AddRow<Kestovar::DailyDungeonReward>(row, std::to_string(idx));
  }
  // The three rows: 10, 100 and 1000 points a piece, 5, 4 and 3 pieces an exchange.
  void RewardRows() {
    RewardRow(1, kNormalPiece, 10, kCurrency, 3, 5);
    RewardRow(2, kMiddlePiece, 100, kCurrency, 2, 4);
    RewardRow(3, kBossPiece, 1000, kItem, 21, 3);
  }
  std::shared_ptr<ItemData> Item(int itemId) {
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == itemId) return item;
    return nullptr;
  }
  int Held(int itemId) {
    auto item = Item(itemId);
    return item ? item->CountProperty.Value() : -1;
  }
  DungeonData& dungeon() { return *mode().DungeonData(); }

  // The village with its camera, and a stage holding the dungeon field at (60, -20) and a ground.
  void Village() {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().position({1, 2, -10});
    auto& cam = cameraObject->AddComponent<engine::Camera>();
    camera = &cameraObject->AddComponent<PanAndZoom>();
    camera->cam = &cam;
    village = &engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    village->ingameCamera = camera;
    root.InGameSystem().RegisteInGame(village);
    auto stageObject = engine::GameObject::Create("StageBG_01");
    villageStage = &stageObject->AddComponent<InGameStage>();
    field = &InGameDungeon::Build(*stageObject, {60, -20, 0});
    villageStage->ingameDungeon = field;
    ground = &engine::GameObject::Create("BarracksEnd", &stageObject->transform())
                  ->AddComponent<InGameBarracksEnd>();
    villageStage->barracksEnd = ground;
    village->curInGameStage = villageStage;
  }
  // The top bar and the quest widget, open as in the village.
  void OpenHud() {
    root.UISystem().OpenUI<HUD>();
    root.UISystem().OpenUI<HUDQuest>();
    ASSERT_TRUE(h.StepUntil(
        [&] {
          return root.UISystem().GetUI<HUD>() != nullptr && root.UISystem().GetUI<HUDQuest>() != nullptr;
        },
        2));
  }
  template <class T>
  T* Open(std::function<void(T&)> setUp = {}, std::function<void()> close = {}) {
    T* screen = nullptr;
    root.UISystem().OpenUI<T>(
        [&screen, setUp](T& s) {
          screen = &s;
          if (setUp) setUp(s);
        },
        std::move(close));
    EXPECT_TRUE(h.StepUntil([&] { return screen != nullptr; }, 5));
    return screen;
  }
  template <class T>
  T* Shown() {
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }

  engine::Ref<engine::GameObject> hudRoot;
  std::shared_ptr<Kestovar::Config> config;
  PanAndZoom* camera = nullptr;
  BedVillage* village = nullptr;
  InGameStage* villageStage = nullptr;
  InGameDungeon* field = nullptr;
  InGameBarracksEnd* ground = nullptr;
};
