#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/UnitDialogEffect.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HarnessOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"
#include "village/InGameArrow.h"
#include "village/InGameBarracks.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBeggar.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameHeroSlotUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"
#include "village/PopupEraUpgradeStart.h"

// The game as it ships, booted into the village from a returning player's save.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ShippedOptions;

GameRoot& Root() {
  return *GameRoot::Instance();
}

// The returning player holds an army of 47 units and a subjugation army of three.
std::string ReturningPlayersSave(const std::function<void(UserDataSystem&)>& more = {}) {
  return Kestovar::testing::ReturningPlayersSave([&](UserDataSystem& user) {
    StageData& stage = *user.CurMode->StageData();
    for (int i = 0; i < 47; ++i) stage.UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
    for (int uid : {1101, 2101, 3101}) user.CurMode->Subjugation()->UnitList.Add(uid);
    if (more) more(user);
  });
}

TEST(VillageBootTest, AReturningPlayersVillageShowsItsFloorsItsArmyAndEndsTheLaunchChain) {
  const std::string saved = ReturningPlayersSave();
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, saved));

  InGameTycoon* village = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        village = Root().InGameSystem().GetInGame<InGameTycoon>();
        return village && village->activeObjs.size() == 43;
      },
      10));
  InGameStage& stage = *village->curInGameStage;
  // The first floor open, the others under their forests.
  EXPECT_TRUE(stage.barracksArr[0]->IsOpen());
  for (int order : {1, 2}) {
    EXPECT_TRUE(stage.barracksArr[order]->IsHide());
    EXPECT_TRUE(stage.barracksArr[order]->forestObj->activeSelf());
  }
  // The saved army stands on its grounds; the pool was filled once.
  EXPECT_EQ(stage.barracksEnd->GroundUnitCount(), 40);
  EXPECT_EQ(stage.barracksSubjEnd->GroundUnitCount(), 3);
  EXPECT_EQ(h.FindAll("InGameBeggar").size(), 80u);
  // The pager may move the camera; the launch chain ran and the overlay went.
  ASSERT_NE(Root().UISystem().GetUI<HUDBottom>(), nullptr);
  EXPECT_TRUE(Root().UISystem().GetUI<HUDBottom>()->WaitComplete);
  EXPECT_TRUE(Root().InGameSystem().firstInit);
  ASSERT_TRUE(h.StepUntil([&] { return !Root().Loading->gameObject().activeInHierarchy(); }, 5));
  // The camera glides to the first floor; the bounds then hold the view inside the village, with
  // the camera back on the village's middle line while no finger is down, and the floor in view.
  h.StepSeconds(2.5);
  const engine::Camera& view = *village->MainCamera();
  const engine::Vector3 camera = view.transform().position();
  const engine::Vector3 floor = stage.barracksArr[0]->transform().position();
  EXPECT_LE(std::fabs(camera.x - floor.x), view.orthographicSize * view.aspect());
  EXPECT_LE(std::fabs(camera.y - floor.y), view.orthographicSize);
  EXPECT_NEAR(camera.y, 0, 0.05f);
  // The walkers wander.
  InGameBeggar& walker = *village->activeObjs.front();
  const engine::Vector3 before = walker.transform().position();
  h.StepSeconds(3);
  EXPECT_EQ(walker.CurState(), InGameBeggar::State::Idle);
  EXPECT_NE(walker.transform().position(), before);
  // A unit the floor produces runs its path to the ground.
  ASSERT_TRUE(stage.barracksArr[0]->CreateProduct());
  InGameBeggar* runner = village->activeObjs.back().get();
  h.Step(2);
  EXPECT_EQ(runner->CurState(), InGameBeggar::State::Run);
  EXPECT_TRUE(h.StepUntil([&] { return runner->CurState() != InGameBeggar::State::Run; }, 5));
}

// Boots the shipped game from that save into the village and steps until the walkers stand.
InGameTycoon* BootIntoVillage(GameHarness& h, const std::string& saved) {
  EXPECT_TRUE(BootFromSave(h, saved));
  InGameTycoon* village = nullptr;
  EXPECT_TRUE(h.StepUntil(
      [&] {
        village = Root().InGameSystem().GetInGame<InGameTycoon>();
        return village && village->activeObjs.size() == 43;
      },
      10));
  return village;
}

TEST(VillageBootTest, TheSlottedHeroesOfAReturningPlayerStandOnTheirFootholdsWithTheirBars) {
  const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
    StageData& stage = *user.CurMode->StageData();
    for (int hero : {10101, 10202, 10703}) stage.GetHero(hero)->IsLock = false;
    stage.activeHeroSlot.Value(2);
    while (stage.HeroSlot.Count() < 5) stage.HeroSlot.Add(-1);
    stage.HeroSlot.Set(0, 10202);
    stage.HeroSlot.Set(1, 10101);
  });
  GameHarness h(ShippedOptions());
  InGameTycoon* village = BootIntoVillage(h, saved);
  ASSERT_NE(village, nullptr);
  InGameBarracksEnd& ground = *village->curInGameStage->barracksEnd;
  ASSERT_EQ(ground.heroSlotList.size(), 5u);
  // The bars and the button stand in the village's world, drawn over its buildings.
  engine::ui::Canvas& world = *Root().UISystem().WorldCanvas();
  EXPECT_EQ(world.renderMode(), engine::ui::RenderMode::WorldSpace);
  EXPECT_EQ(world.sortingLayerName(), "InGame");
  struct Expect {
    int hero;
    const char* plate;
  } expected[] = {{10202, "Bottom_Hero_Stand_3"}, {10101, "Bottom_Hero_Stand_2"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    InGameHeroSlot& slot = *ground.heroSlotList[i];
    EXPECT_TRUE(slot.gameObject().activeInHierarchy());
    EXPECT_EQ(slot.heroIdx, expected[i].hero);
    ASSERT_TRUE(slot.heroObject);
    EXPECT_TRUE(slot.heroAnim);
    ASSERT_TRUE(slot.slotUI);
    EXPECT_TRUE(slot.slotUI->gameObject().activeInHierarchy());
    ASSERT_TRUE(slot.bottomRender->sprite);
    EXPECT_EQ(slot.bottomRender->sprite->name, expected[i].plate);
  }
  // The third offers itself with the "+" button; an idle hero sits in no slot, so the empty ones
  // light their dots once the hero tick has run.
  InGameHeroSlot& next = *ground.heroSlotList[2];
  EXPECT_TRUE(next.AddMode());
  ASSERT_TRUE(ground.addButton);
  EXPECT_TRUE(ground.addButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(ground.heroSlotList[3]->gameObject().activeSelf());
  h.StepSeconds(1.5);
  EXPECT_TRUE(next.redDotObj->activeSelf());
  EXPECT_FALSE(ground.heroSlotList[0]->redDotObj->activeSelf());
}

TEST(VillageBootTest, ASecondAfterTheStageTheArrowsAreDrawnOverEveryOtherWidget) {
  GameHarness h(ShippedOptions());
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  ASSERT_TRUE(h.BootToLoadComplete());
  Root().UISystem().LoadFloatingUI<InGameArrow>();
  h.Step(2);
  Root().InitGameType();
  Root().ChangeGameType(GameType::Main);
  InGameTycoon* village = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        village = Root().InGameSystem().GetInGame<InGameTycoon>();
        return village && village->curInGameStage;
      },
      5));
  h.Step(3);
  engine::Transform& canvas = Root().UISystem().WorldCanvas()->transform();
  engine::GameObject* arrows = Root().UISystem().FloatingContainer<InGameArrow>();
  ASSERT_NE(arrows, nullptr);
  EXPECT_NE(arrows->transform().GetSiblingIndex(), canvas.childCount() - 1);
  h.StepSeconds(1.0);
  EXPECT_EQ(arrows->transform().GetSiblingIndex(), canvas.childCount() - 1);
}

}  // namespace

namespace {

// A returning player with three torches, booted into the village in a harness made here (after the
// save, which boots one of its own); none when the boot failed.
InGameFire* BonfireWithThreeTorches(std::unique_ptr<GameHarness>& game) {
  const std::string saved = ReturningPlayersSave(
      [](UserDataSystem& user) { user.CurMode->StageData()->EraState->EraItemProperty.Value(3); });
  game = std::make_unique<GameHarness>(ShippedOptions());
  GameHarness& h = *game;
  InGameTycoon* village = BootIntoVillage(h, saved);
  if (!village) return nullptr;
  InGameFire* fire = village->curInGameStage->ingameFire.get();
  EXPECT_TRUE(h.StepUntil([&] { return fire->progressUI.get() != nullptr; }, 5));
  return fire->progressUI ? fire : nullptr;
}

bool EraPopupShown() {
  auto* popup = Root().UISystem().GetUI<PopupEraUpgradeStart>();
  return popup && popup->gameObject().activeInHierarchy();
}

TEST(VillageBootTest, TheBonfireCountsTheTorchesAndItsEraUpRaisesTheEraOnceWithTheEmblemToTheTopBar) {
  std::unique_ptr<GameHarness> game;
  InGameFire* bonfire = BonfireWithThreeTorches(game);
  ASSERT_NE(bonfire, nullptr);
  GameHarness& h = *game;
  InGameFire& fire = *bonfire;
  EraData& era = *Root().UserData().CurMode->StageData()->EraState;
  EXPECT_EQ(fire.progressUI->count->text(), "3/2");
  EXPECT_TRUE(fire.progressUI->eraUpObject->activeSelf());
  // Two presses: one era.
  fire.progressUI->eraUpBtn->onClick.Invoke();
  fire.progressUI->eraUpBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil(EraPopupShown, 5));
  PopupEraUpgradeStart* popup = Root().UISystem().GetUI<PopupEraUpgradeStart>();
  EXPECT_EQ(era.CurrentEraProperty.Value(), 2);
  EXPECT_EQ(era.EraItemProperty.Value(), 1);
  EXPECT_TRUE(fire.isPlayEraAnimation);
  h.StepSeconds(PopupEraUpgradeStart::ShowLength + 0.2);
  // The announcement's event showed the village's new era.
  EXPECT_TRUE(fire.eraObjectArr[1]->activeSelf());
  popup->Hide();
  ASSERT_TRUE(h.StepUntil([&] { return !fire.isPlayEraAnimation; }, 5));
  EXPECT_EQ(era.CurrentEraProperty.Value(), 2);
  EXPECT_EQ(fire.progressUI->count->text(), "1/10");
}

// A walker's line that floats over the bonfire's era raise only speaks: the player's tap goes through
// it to the button.
TEST(VillageBootTest, ALineOverTheEraRaiseLetsItsTapThrough) {
  std::unique_ptr<GameHarness> game;
  InGameFire* fire = BonfireWithThreeTorches(game);
  ASSERT_NE(fire, nullptr);
  GameHarness& h = *game;
  ASSERT_TRUE(fire->progressUI->eraUpObject->activeSelf());
  ASSERT_TRUE(h.StepUntil([&] { return !Root().Loading->gameObject().activeInHierarchy(); }, 5));
  // The camera's glide to the first floor ends.
  h.StepSeconds(2.5);
  engine::ui::Button& raise = *fire->progressUI->eraUpBtn;
  UnitDialogEffect* line = nullptr;
  Root().EffectSystem().MultiPlay<UnitDialogEffect>(raise.transform().position(), [&](UnitDialogEffect* b) {
    b->SetText("str_line_10102", 5, nullptr);
    line = b;
  });
  ASSERT_TRUE(h.StepUntil([&] { return line && line->gameObject().activeInHierarchy(); }, 3));
  h.Step(2);
  const auto hits = h.HitsAt(h.ScreenPointOf(raise));
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits[0].gameObject && hits[0].gameObject->transform().IsChildOf(raise.transform()))
      << hits[0].gameObject->name();
  EXPECT_TRUE(h.Tap(raise));
  EXPECT_TRUE(h.StepUntil(EraPopupShown, 5));
}

}  // namespace
