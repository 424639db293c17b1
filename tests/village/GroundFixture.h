#pragma once
// The village stage of VillageFixture with what its gathering grounds show: five village hero
// slots, the foothold rows, heroes with records, the sprites of the plates and backdrops and the
// texts of the toasts, and helpers to put walkers on the grounds.
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "data/player/HeroData.h"
#include "data/player/StageClearData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/tables/HeroFoothold.h"
#include "data/tables/Localize.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/system/Format.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameHeroSlot.h"

class GroundFixture : public VillageFixture {
 protected:
  GroundFixture() {
    for (int i = 0; i < 5; ++i) stage().HeroSlot.Add(-1);
    auto config = std::make_shared<Kestovar::Config>();
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    std::vector<std::string> names = {"Bottom_Hero_Stand_1", "Bottom_Hero_Stand_2", "Bottom_Hero_Stand_3",
                                      "Bottom_Hero_Stand_4"};
    for (int e = 1; e <= 8; ++e) names.push_back(engine::Format("Dynamic_Era_Back_{0:00}", e));
    for (const auto& name : names) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = name;
      atlas->Add(sprite);
    }
    config->DynamicAtlas = atlas;
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
    Text("str_max", "MAX");
  }
  ~GroundFixture() override { Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr); }

  void Foothold(int idx, int type, int value) {
    auto row = std::make_shared<Kestovar::HeroFootholdData>();
    row->idx(idx);
    row->open_type(type);
    row->open_value(value);
    AddRow<Kestovar::HeroFoothold>(row, std::to_string(idx));
  }
  // Five footholds opened by the eras 1 to 5.
  void EraFootholds() {
    for (int k = 1; k <= 5; ++k) Foothold(k, 3, k);
  }
  void Text(const std::string& key, const std::string& text) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->ko(text);
    row->en(text);
    AddRow<Kestovar::Localize>(row, key);
  }
  // A hero of that grade with its shipped model and one line, owned, with hp hit points that take
  // hpr seconds to recover from none.
  std::shared_ptr<HeroData> Hero(int idx, int grade, float hp = 1000, float hpr = 100) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->prefab("Hero_" + std::to_string(idx));
    row->speed(250);
    row->dialog({"str_line_" + std::to_string(idx)});
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    auto hero = std::make_shared<HeroData>(idx, 1, 1, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    hero->IsLock = false;
    hero->stats.hp = hp;
    hero->stats.hpr = hpr;
    hero->CurHp = hp;
    stage().HeroState[idx] = hero;
    return hero;
  }
  // A cleared record of main stage num.
  void ClearedStage(int num) {
    stage().stageState.Add({num, -1}, std::make_shared<StageClearData>(num, -1, true, 0));
  }
  SubjugationData& subj() { return *mode().Subjugation(); }

  InGameBarracksEnd& Ground(InGameStage& st) { return *st.barracksEnd; }
  InGameHeroSlot& Slot(InGameStage& st, int i) { return *st.barracksEnd->heroSlotList[i]; }
  // n army units of unit idx, all standing on the village ground after a rebuild.
  void ArmyOnGround(InGameStage& st, int n, int idx = 1101) {
    for (int i = 0; i < n; ++i) stage().UnitList.Add(std::make_shared<UnitData>(idx, 1, i));
    st.barracksEnd->RefreshUnitGround();
    const int expected = std::min(n, InGameBarracksEnd::GroundMaxUnit);
    EXPECT_TRUE(h.StepUntil([&] { return st.barracksEnd->GroundUnitCount() == expected; }, 2));
  }
  // The walkers of the village ground that are still out.
  int WalkersOut(const Kestovar::GatheringGround& ground) {
    int out = 0;
    for (const auto& ref : ground.groundUnitList)
      if (ref && ref->gameObject().activeSelf()) ++out;
    return out;
  }
  // Takes a stage down, so that the next one of the test stands alone.
  void Done(InGameStage& st) {
    engine::Destroy(&st.gameObject());
    h.Step(1);
  }
  int Played(const std::string& key) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), key));
  }
};
