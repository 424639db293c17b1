/*
 * Checks the asset catalog and the data tables against each other without booting the game. Each
 * test makes its own ShippedContent, reads names or row counts from the tables, and compares them
 * with what the catalog has registered or with the stage built from its template. The expected
 * sizes come from the tables, so a new era or foothold row without matching stage parts fails
 * here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "core/GameStart.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroFoothold.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "village/ClickCallback.h"
#include "village/InGameBarracks.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksLab.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBarracksUpgrade.h"
#include "village/InGameFire.h"
#include "village/InGameHeroSlot.h"
#include "village/InGamePath.h"
#include "village/InGameStage.h"

// The shipped content against the shipped templates: what the tables name is registered, and the
// stage has a look for every era.

namespace {

struct ShippedContent {
  ShippedContent() {
    GameStart::RegisterAssets(h.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
    tables->Load();
  }
  engine::testing::Harness h;
  std::shared_ptr<Kestovar::Tables> tables;
};

TEST(VillageContentTest, EveryUnitAndHeroModelTheTablesNameIsRegistered) {
  ShippedContent c;
  auto units = c.tables->GetTable<Kestovar::BarracksUnit>();
  auto heroes = c.tables->GetTable<Kestovar::HeroBasic>();
  ASSERT_TRUE(units && heroes);
  // A missing model does not stop the loop, so one run reports the row index of each gap.
  for (const auto& row : units->DataList()) EXPECT_TRUE(c.h.catalog().Has(row->unit_prefab())) << row->idx();
  for (const auto& row : heroes->DataList()) EXPECT_TRUE(c.h.catalog().Has(row->prefab())) << row->idx();
}

TEST(VillageContentTest, TheStageHasALookForEveryEraAndAPathForEveryFloorOnBothSides) {
  ShippedContent c;
  const size_t eras = c.tables->GetTable<Kestovar::Era>()->DataList().size();
  auto object = c.h.catalog().BuildNow("StageBG_01", nullptr);
  InGameStage* stage = object->GetComponent<InGameStage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_GE(stage->eraObjectList.size(), eras);
  for (const auto& floor : stage->barracksArr) EXPECT_GE(floor->eraObjList.size(), eras);
  EXPECT_GE(stage->barracksLab->eraObjList.size(), eras);
  EXPECT_GE(stage->barracksUpgrade->eraObjList.size(), eras);
  ASSERT_NE(stage->ingameFire.get(), nullptr);
  // Era n shows entry n - 1, era 2 being entry 1, so the array must be at least as long as the era
  // table; a longer one passes.
  EXPECT_GE(stage->ingameFire->eraObjectArr.size(), eras);
  // One path per floor root for each of the two grounds: three roots need six paths, 0 to 2 for
  // the army and 3 to 5 for the subjugation ground.
  EXPECT_EQ(stage->SlotPathList.size(), 2 * stage->BarracksRoots.size());
  for (const auto& path : stage->SlotPathList) EXPECT_GT(path->GetPathIndexMax(), 1);
}

TEST(VillageContentTest, EachGroundHasAFootholdForEveryFootholdRowWithEveryPartInPlace) {
  ShippedContent c;
  const size_t rows = c.tables->GetTable<Kestovar::HeroFoothold>()->DataList().size();
  // Pins the row count, since the size checks below compare only against rows: with an empty table
  // and empty slot lists the loop would otherwise pass without looking at one slot.
  ASSERT_EQ(rows, 5u);
  auto object = c.h.catalog().BuildNow("StageBG_01", nullptr);
  InGameStage* stage = object->GetComponent<InGameStage>();
  ASSERT_NE(stage, nullptr);
  // The order matters: index 1 must stay the subjugation ground, because the loop expects
  // bSubjugation exactly when g is 1.
  const std::vector<engine::Ref<InGameHeroSlot>>* grounds[] = {&stage->barracksEnd->heroSlotList,
                                                               &stage->barracksSubjEnd->heroSlotList};
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    ASSERT_EQ(grounds[g]->size(), rows);
    for (const auto& ref : *grounds[g]) {
      ASSERT_TRUE(ref);
      const InGameHeroSlot& slot = *ref;
      EXPECT_EQ(slot.bSubjugation, g == 1);
      EXPECT_TRUE(slot.bottomRender);
      EXPECT_TRUE(slot.heroTrans && slot.uiTrans && slot.dialogTrans);
      EXPECT_TRUE(slot.openSlotObj && slot.nextSlotObj && slot.openParticle && slot.redDotObj &&
                  slot.effectObj);
      ASSERT_TRUE(slot.healAnim);
      EXPECT_TRUE(slot.healAnim->HasState(0, "Effect_Heal"));
      EXPECT_NE(slot.GetComponent<ClickCallback>(), nullptr);
    }
  }
}

}  // namespace
