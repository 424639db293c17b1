/*
 * Tests the tower mini game, its bottom bar and the launching pad on the village fixture. Loading
 * goes through MiniGameSystem or straight through a hand-built tower, and the bar through the UI
 * system, with steps in between for what arrives later. The pad tests build their pad from a
 * template and measure its callbacks in harness time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "tests/village/VillageFixture.h"
#include "village/HudTowerBottom.h"
#include "village/LaunchingPad.h"
#include "village/MiniGameSystem.h"
#include "village/MiniGameTower.h"

namespace {

using MiniGameTest = VillageFixture;

TEST_F(MiniGameTest, OnlyTheTowerTypeStartsAMiniGame) {
  MiniGameSystem& games = root.MiniGameSystem();
  EXPECT_EQ(games.GetMiniGame<MiniGameTower>(), nullptr);
  // A type without a mini game must leave none loaded, with curType still reading Tower.
  games.LoadMiniGame(static_cast<MiniGameType>(7));
  h.Step(3);
  EXPECT_EQ(games.curType, MiniGameType::Tower);
  EXPECT_EQ(games.GetMiniGame<MiniGameTower>(), nullptr);

  games.LoadMiniGame(MiniGameType::Tower);
  h.Step(3);
  MiniGameTower* tower = games.GetMiniGame<MiniGameTower>();
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(games.CurMiniGame(), tower);
  ASSERT_EQ(tower->slot.size(), 4u);
  // The beggar index expected in each of the four places, in slot order.
  const std::vector<int> expected{14, 17, 23, 25};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tower->slot[i]->beggar->pickBeggarIdx, expected[i]);
    EXPECT_EQ(tower->slot[i]->beggar->dir, tower->slot[i]->thisDir);
  }
  EXPECT_NE(root.UISystem().GetUI<HudTowerBottom>(), nullptr);
}

TEST_F(MiniGameTest, ATowerWithFewerPlacesFillsThoseItHasAndWarns) {
  auto go = engine::GameObject::Create("SmallTower");
  // The object stays inactive while it is put together; Load is then called by hand.
  go->SetActive(false);
  auto& tower = go->AddComponent<MiniGameTower>();
  // Two places where a full tower has four: the first two beggars, 14 and 17, must still be
  // assigned.
  for (int i = 0; i < 2; ++i) {
    auto place = engine::GameObject::Create("Slot", &go->transform());
    auto& slot = place->AddComponent<TowerSlot>();
    slot.beggar = &place->AddComponent<MiniGameBeggar>();
    tower.slot.push_back(&slot);
  }
  const int warnings = h.CountLogs(engine::LogType::Warning);
  tower.Load();
  EXPECT_EQ(tower.slot[0]->beggar->pickBeggarIdx, 14);
  EXPECT_EQ(tower.slot[1]->beggar->pickBeggarIdx, 17);
  // One warning for the whole tower, not one for each missing place. Counting from the earlier
  // total ignores warnings logged before Load.
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), warnings + 1);
}

TEST_F(MiniGameTest, TheTowerBarsCanvasOrderAndItsSlideRecord) {
  HudTowerBottom* bar = nullptr;
  // The pointer is filled by the callback once the bar has opened, so it stays null until the
  // steps below have run.
  root.UISystem().OpenUI<HudTowerBottom>([&bar](HudTowerBottom& opened) { bar = &opened; });
  h.Step(3);
  ASSERT_NE(bar, nullptr);
  bar->ScreenTopOn(true);
  EXPECT_EQ(bar->canvas()->sortingOrder(), HudTowerBottom::TopOrder);
  EXPECT_TRUE(bar->IsScreenTopOn());
  bar->ScreenTopOn(false);
  EXPECT_EQ(bar->canvas()->sortingOrder(), HudTowerBottom::NormalOrder);
  EXPECT_FALSE(bar->IsScreenTopOn());

  // The bar is already in view, so asking it to appear again records the request but must not move
  // it, even half a second later.
  ASSERT_TRUE(bar->appear);
  const engine::Vector3 before = bar->appearTween->transform().localPosition();
  bar->ScreenAction(true);
  EXPECT_TRUE(bar->IsScreenAction());
  h.StepSeconds(0.5);
  EXPECT_EQ(bar->appearTween->transform().localPosition(), before);
}

// Supplies a pad with two pictures, a shot animation and two materials. The materials belong to
// the fixture, so tests can check that a picture holds the very same object and not just one of
// the same name.
class LaunchingPadTest : public VillageFixture {
 protected:
  // Built as a template is, so that the pad wakes with its pictures in place.
  LaunchingPad& Pad() {
    // The template callback fills the pad's fields during the build; originMat can only be taken
    // from the pictures if they are already attached.
    h.catalog().RegisterTemplate("TestPad", "TestPad", [this](engine::GameObject& go) {
      auto& pad = go.AddComponent<LaunchingPad>();
      for (int i = 0; i < 2; ++i) {
        auto picture = engine::GameObject::Create("Picture", &go.transform());
        auto& renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer.sharedMaterial(original);
        pad.targetSRs.push_back(&renderer);
      }
      auto& animation = go.AddComponent<engine::anim::Animation>();
      animation.clips.push_back(
          std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Pad_Shot", 0.5f, false, {}}));
      pad.ani = &animation;
      pad.grayScaleMat = grey;
    });
    auto go = h.catalog().BuildNow("TestPad", nullptr);
    return *go->GetComponent<LaunchingPad>();
  }
  std::shared_ptr<engine::Material> original = std::make_shared<engine::Material>("Sprite");
  std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>("Grey");
};

// The shots come at 0 and 0.1 seconds, the checks at 0.17 and 0.27. The first wait ends before
// 0.17 but already runs the second action, and the second wait runs it again, giving 2, 2. A new
// shot thus replaces the pending action without cancelling the earlier wait.
TEST_F(LaunchingPadTest, AShotCallsBackAMomentLaterAndANewerShotsActionWinsBothWaits) {
  LaunchingPad& pad = Pad();
  EXPECT_EQ(pad.originMat, original);
  // The pad hides itself once built, and Shot has to work from that state.
  EXPECT_FALSE(pad.gameObject().activeSelf());
  std::vector<int> calls;
  pad.Shot([&calls] { calls.push_back(1); });
  h.StepSeconds(0.1);
  EXPECT_TRUE(calls.empty());
  pad.Shot([&calls] { calls.push_back(2); });
  h.StepSeconds(0.07);
  EXPECT_EQ(calls, std::vector<int>{2});
  h.StepSeconds(0.1);
  EXPECT_EQ(calls, (std::vector<int>{2, 2}));
}

TEST_F(LaunchingPadTest, DisabledPicturesTurnGreyAndComeBack) {
  LaunchingPad& pad = Pad();
  pad.SetEnable(false);
  for (const auto& r : pad.targetSRs) EXPECT_EQ(r->sharedMaterial(), grey);
  // Coming back relies on the material remembered when the pad woke, since the pictures now hold
  // the grey one.
  pad.SetEnable(true);
  for (const auto& r : pad.targetSRs) EXPECT_EQ(r->sharedMaterial(), original);
}

}  // namespace
