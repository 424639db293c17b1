/*
 * Runs the level-up popup frame by frame with fixed rates and a recorded reel sound, so that
 * random rolls and timing become predictable. A test usually sets the rates, creates a hero, opens
 * the popup and lets it settle; the level-up happens during that show, and a re-roll or a close
 * follows. Rates are changed between rolls to make a new result differ from the old one. The reels
 * stand for attack, hit points and recovery, in that order, and their results are read from the
 * hero's record. Tests that loop over cases close the popup and start the next case with a fresh
 * hero.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/tables/HeroUpgrade.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "heroes_shop/ItemHeroUpgradeSlot.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupInsufficient.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The level-up popup: the level-up at the show, the three reels and their timing, locks with
// their advertisement, paid and tutorial re-rolls, and how the roll settles however it closes.

namespace {

constexpr int kHero = 10101;
// Frames of 0.01 s are fine enough for the reel stops to be measured within a few hundredths of a
// second.
constexpr float kDelta = 0.01f;

// Hands out a real source for the reel sound, so a test sees whether it still plays.
class ReelSound : public RecordingSound {
 public:
  ReelSound() {
    holder = engine::GameObject::Create("ReelSound");
    source = &holder->AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "effect_vorel_slot_start";
    // Longer than the slowest roll here, so a source that is no longer playing was stopped and did
    // not simply run out.
    clip->length = 5;
    source->clip(clip);
  }
  // The key is recorded for each sound, but a source comes back for the reel sound alone; other
  // keys give null. The start is taken in unscaled time, the zero point for the timing test.
  engine::AudioSource* PlaySound(const std::string& key) override {
    RecordingSound::PlaySound(key);
    if (key != "effect_vorel_slot_start") return nullptr;
    startedAt = engine::Time::unscaledTime();
    source->Play();
    return source.get();
  }
  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::AudioSource> source;
  double startedAt = -1;
};

class HeroUpgradeTest : public ShopScreensFixture {
 protected:
  HeroUpgradeTest() {
    auto s = std::make_shared<ReelSound>();
    sound = s.get();
    // The popup must find this player when it starts its reels, so it is installed before a popup
    // is opened.
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(s);
    h.SetFixedDelta(kDelta);
    Define("upgrade_default_value", 10);
    Define("hero_hp_recovery_defult_time", 480);
    Define("hero_upgrade_reset_gem_value", 10);
    Define("hero_upgrade_reset_gem_value_a", 20);
    Define("hero_upgrade_reset_gem_value_s", 50);
    Hero(kHero, 1);
    // Five level rows with mixed rates serve as the default; tests that need a certain tier
    // replace the rates of level 1.
    for (int level = 1; level <= 5; ++level) Upgrade(level, {50, 30, 20});
    Text("str_free", "Free");
    Text("str_upgrade_count", "Left {0}");
    // With tutorial 9 marked as done, a level-up rolls by the table and a re-roll costs gems. The
    // tutorial tests empty this record again.
    ClearTutorial("9");
  }

  void Hero(int idx, int grade, int property = 1) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->grade(grade);
    row->property_type(property);
    row->atk(50);
    row->hp(1000);
    row->sp(300);
    row->name("hero_" + std::to_string(idx));
    row->icon("Body_" + std::to_string(idx));
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
  }
  // Every grade's lists hold the same values: tier t gives attack {30, 20, 10}[t], hit points
  // {300, 200, 100}[t], recovery {60, 30, 0}[t] and combat power {25, 5, 1}[t].
  // A level's row; a second call for the same level changes the row already there.
  std::shared_ptr<Kestovar::HeroUpgradeData> Upgrade(int level, std::vector<int32_t> rate) {
    // A known level gets just new rates, on the row that is already in the table, so the next roll
    // uses them even while a popup is open. The returned row lets a caller change more fields,
    // such as the recovery values.
    if (auto it = rows.find(level); it != rows.end()) {
      it->second->rate(std::move(rate));
      return it->second;
    }
    auto up = std::make_shared<Kestovar::HeroUpgradeData>();
    up->level(level);
    up->need_card(10);
    up->rate(std::move(rate));
    const std::vector<int32_t> atk{30, 20, 10}, hp{300, 200, 100}, sp{25, 5, 1};
    up->b_melee_atk_upgrade_value(atk);
    up->b_melee_hp_upgrade_value(hp);
    up->a_melee_atk_upgrade_value(atk);
    up->a_melee_hp_upgrade_value(hp);
    up->s_sword_atk_upgrade_value(atk);
    up->s_sword_hp_upgrade_value(hp);
    up->b_sp_upgrade_value(sp);
    up->a_sp_upgrade_value(sp);
    up->s_sp_upgrade_value(sp);
    up->hpr_value({60, 30, 0});
    rows[level] = up;
    return AddRow<Kestovar::HeroUpgrade>(up, std::to_string(level));
  }
  // Rates that always give one tier (GetRandomTier draws 1 to 100).
  static std::vector<int32_t> Always(int tier) {
    // Draws run from 1 to 100, so 0 is below the lowest and 101 above the highest. Always(1) gives
    // {0, 101, 0}. The tier has to be 0, 1 or 2, since it indexes the list directly.
    std::vector<int32_t> rate{0, 0, 0};
    rate[tier] = 101;
    return rate;
  }
  // The default 25 cards pay one level-up of 10 and leave 15, enough for a second one.
  std::shared_ptr<HeroData> MakeHero(int idx = kHero, int level = 1, int cards = 25) {
    return OwnedHero(idx, level, cards);
  }

  // Opens the popup for the hero; the show has not played yet.
  PopupHeroUpgrade& OpenFor(int idx = kHero) {
    return Open<PopupHeroUpgrade>([idx](PopupHeroUpgrade& p) { p.Init(idx); });
  }
  // Steps until every reel has stopped and OK is usable.
  void Settle(PopupHeroUpgrade& p) {
    // A failed ASSERT leaves just this helper; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(h.StepUntil([&] { return p.okBtn->interactable(); }, 5));
  }
  // Reads the animator's state and not a flag of the slot, so it tells what is really on screen.
  static bool Rolling(const ItemHeroUpgradeSlot& s) { return s.slotAnim->CurrentState(0).IsName("Roll"); }

  ReelSound* sound = nullptr;
  std::map<int, std::shared_ptr<Kestovar::HeroUpgradeData>> rows;
};

// ---- the level-up at the show, OK afterwards

TEST_F(HeroUpgradeTest, TheShowLevelsUpBeforeOkAndOkPutsTheFinalRollOnTheOrigin) {
  Upgrade(1, Always(1));
  auto hero = MakeHero();
  // The wound is there to show that levelling up restores full hit points and ends the recovery.
  hero->SetRecovery(100);  // wounded
  const BaseStat origin = hero->stats;
  const int originSp = hero->HeroSp;
  PopupHeroUpgrade& p = OpenFor();
  // Opening alone does not raise the level; that happens while the show plays, before OK is
  // usable.
  EXPECT_EQ(hero->Level, 1);
  Settle(p);
  EXPECT_EQ(hero->Level, 2);
  EXPECT_EQ(hero->CardCount, 15);
  EXPECT_EQ(hero->UpgradeCount, 1);
  EXPECT_FLOAT_EQ(hero->CurHp, hero->stats.hp);
  EXPECT_FALSE(hero->IsRecoveryNow.Value());
  // Ten upgrades by upgrade_default_value, less the one just made.
  EXPECT_EQ(TextOf(p.upCountText), "Left 9");
  EXPECT_GE(notifications->Count(Category::HeroUpgrade), 1);
  EXPECT_EQ(hero->GetUpTier(1).atk, 1);
  // Tier 1 everywhere: +20 attack, +200 hit points, -30 s, +10 combat power.
  EXPECT_FLOAT_EQ(hero->stats.atk, origin.atk + 20);
  EXPECT_FLOAT_EQ(hero->stats.hp, origin.hp + 200);
  EXPECT_EQ(hero->stats.hpr, origin.hpr - 30);

  // The hero is at level 2 by now, yet the re-roll still reads the row of level 1, the level it
  // started from. That is why this row's rates are changed.
  Upgrade(1, Always(0));
  Gems(100);
  p.OnClickReset();
  Settle(p);
  int notified = 0;
  engine::rx::ScopedDisposable watch = hero->LevelProperty.Subscribe([&](int) { ++notified; });
  p.OnClickOkBtn();
  EXPECT_EQ(notified, 2);  // once at the subscription, once again with the same level
  EXPECT_EQ(hero->Level, 2);
  // 30 and not 20 + 30: the final roll replaces the earlier bonus and is put on the original
  // stats.
  EXPECT_FLOAT_EQ(hero->stats.atk, origin.atk + 30);
  EXPECT_FLOAT_EQ(hero->stats.hp, origin.hp + 300);
  EXPECT_EQ(hero->stats.hpr, origin.hpr - 60);
  // Combat power rises by 50, twice tier 0's value of 25, just as the 10 above is twice tier 1's
  // value of 5.
  EXPECT_EQ(hero->HeroSp, originSp + 50);
  EXPECT_EQ(hero->GetUpTier(1).hp, 0);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 2));
}

TEST_F(HeroUpgradeTest, AHeroThatCannotLevelUpGetsNoBonusAndOkOnlyCloses) {
  auto hero = MakeHero(kHero, 1, 9);  // one card short
  const BaseStat origin = hero->stats;
  PopupHeroUpgrade& p = OpenFor();
  // OK has to become usable even though no reel turns, or the player could not leave by it.
  ASSERT_TRUE(h.StepUntil([&] { return p.okBtn->interactable(); }, 3));
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(hero->CardCount, 9);
  EXPECT_FLOAT_EQ(hero->stats.atk, origin.atk);
  // -1 stands for a level without a recorded roll.
  EXPECT_EQ(hero->GetUpTier(1).atk, -1);
  EXPECT_FALSE(Rolling(*p.slotArr[0]));
  EXPECT_GE(log.Errors(), 1);
  p.OnClickOkBtn();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 2));
  EXPECT_FLOAT_EQ(hero->stats.atk, origin.atk);
}

TEST_F(HeroUpgradeTest, TheRecoveryBonusNeverExceedsTheRecoveryTimeBeforeTheLevelUp) {
  // The cap makes the bonus 480 and the remaining recovery time 0; without it the time would
  // become -120 s.
  Upgrade(1, Always(0))->hpr_value({600, 30, 0});  // 600 s off a 480 s recovery
  auto hero = MakeHero();
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  EXPECT_EQ(hero->upgradeStat.hpr, 480);
  EXPECT_EQ(hero->stats.hpr, 0);
}

// ---- reels

TEST_F(HeroUpgradeTest, ReelsStopByTheirPositionOnTheGameClock) {
  struct Case {
    float scale;
    std::array<float, 3> stops;
  };
  // The stops lie 0.2 s apart, starting at 0.5 s of game time. At half speed the same stops take
  // twice as long in real time: 1.0, 1.4 and 1.8 s.
  for (const Case& c : {Case{1.0f, {0.5f, 0.7f, 0.9f}}, Case{0.5f, {1.0f, 1.4f, 1.8f}}}) {
    SCOPED_TRACE(c.scale);
    MakeHero();
    h.SetTimeScale(c.scale);
    PopupHeroUpgrade& p = OpenFor();
    ASSERT_TRUE(h.StepUntil([&] { return Rolling(*p.slotArr[0]); }, 2));
    // Real time from the roll's start (its sound) to each reel's "Stop".
    std::array<double, 3> stoppedAt{-1, -1, -1};
    // The frame limit ends the loop if a reel never stops; its entry then stays at -1 and fails
    // the check below.
    for (int frame = 0; frame < 400 && stoppedAt[2] < 0; ++frame) {
      h.Step();
      for (int i = 0; i < 3; ++i)
        if (stoppedAt[i] < 0 && !Rolling(*p.slotArr[i]))
          stoppedAt[i] = engine::Time::unscaledTime() - sound->startedAt;
    }
    // The tolerance is three and a half frames, for the steps between a stop and the moment the
    // loop sees it.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(stoppedAt[i], c.stops[i], 0.035f) << "reel " << i;
    Settle(p);
    p.OnClickOkBtn();
    h.StepSeconds(1);
    h.SetTimeScale(1);
    // Dropping the record lets the next MakeHero start again at level 1 with full cards.
    stage().HeroState.erase(kHero);
  }
}

TEST_F(HeroUpgradeTest, OkWaitsForEveryReelAndTheFirstStopSilencesTheReelSound) {
  MakeHero();
  PopupHeroUpgrade& p = OpenFor();
  int allStopped = 0;
  p.onSlotStop = [&] { ++allStopped; };
  ASSERT_TRUE(h.StepUntil([&] { return sound->source->isPlaying(); }, 2));
  // The first reel has stopped while two still turn: the sound must be off already, but OK and the
  // callback have to wait for the last one.
  ASSERT_TRUE(h.StepUntil([&] { return p.slotStopedCount == 1; }, 2));
  EXPECT_FALSE(sound->source->isPlaying());
  EXPECT_FALSE(p.okBtn->interactable());
  EXPECT_EQ(allStopped, 0);
  Settle(p);
  EXPECT_EQ(allStopped, 1);
  EXPECT_TRUE(p.resetBtn->interactable());
  // The one-shot is cleared: a re-roll's stop does not raise it again.
  Gems(100);
  p.OnClickReset();
  Settle(p);
  EXPECT_EQ(allStopped, 1);
}

TEST_F(HeroUpgradeTest, AReelShowsItsTierWithIconEffectAndSound) {
  struct Case {
    int tier;
    const char* icon;
    bool good;
    const char* sound;
  };
  for (const Case& c : {Case{0, "Dynamic_Upgrade_Good", true, "effect_vorel_slot_result_3"},
                        Case{1, "Dynamic_Upgrade_Normal", false, "effect_vorel_slot_result_2"},
                        Case{2, "Dynamic_Upgrade_Bad", false, "effect_vorel_slot_result_1"}}) {
    SCOPED_TRACE(c.tier);
    Upgrade(1, Always(c.tier));
    MakeHero();
    // Cleared for each case, so that the count below holds this roll's sounds alone.
    sound->played.clear();
    PopupHeroUpgrade& p = OpenFor();
    Settle(p);
    ItemHeroUpgradeSlot& reel = *p.slotArr[0];
    EXPECT_EQ(reel.finalTier, c.tier);
    EXPECT_EQ(reel.tierIcon->sprite(), config->GetDynamicImg(c.icon));
    EXPECT_EQ(On(reel.goodEfcObj.get()), c.good);
    // Three, because the fixed rate gives all three reels the same tier and each plays its result.
    EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), c.sound), 3);
    EXPECT_TRUE(reel.lockBtn->interactable());
    p.OnClickOkBtn();
    h.StepSeconds(1);
    stage().HeroState.erase(kHero);
  }
}

// ---- locks

TEST_F(HeroUpgradeTest, ALockedReelKeepsItsResultThroughReRollsAndCountsAsStopped) {
  // Tier 0 is what the locked reel has to keep, so the re-rolls below use tiers 1 and 2.
  Upgrade(1, Always(0));
  auto hero = MakeHero();
  Gems(1000);
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  p.slotArr[1]->LockStat(true);  // ads-free below is not needed: LockStat is the lock itself
  const float hp = hero->upgradeStat.hp;
  for (int tier : {2, 1, 2}) {
    Upgrade(1, Always(tier));
    p.OnClickReset();
    // A couple of frames let the animators enter their roll state before it is read.
    h.Step(2);
    EXPECT_FALSE(Rolling(*p.slotArr[1]));
    EXPECT_TRUE(Rolling(*p.slotArr[0]));
    // The locked reel is counted as stopped from the start; otherwise the count could not reach
    // three and OK would stay off.
    EXPECT_EQ(p.slotStopedCount, 1);
    Settle(p);
    EXPECT_EQ(hero->upgradeStat.HpTier, 0);
    EXPECT_FLOAT_EQ(hero->upgradeStat.hp, hp);
    EXPECT_EQ(hero->upgradeStat.AtkTier, tier);
  }
  p.slotArr[0]->LockStat(true);
  EXPECT_TRUE(p.resetBtn->interactable());
  p.slotArr[2]->LockStat(true);
  // With all three locked there is nothing left to roll, so the paid button goes off. Releasing
  // one reel brings it back.
  EXPECT_FALSE(p.resetBtn->interactable());
  p.slotArr[2]->OnClickUnLock();
  EXPECT_TRUE(p.resetBtn->interactable());
}

TEST_F(HeroUpgradeTest, AReRollWhileReelsTurnCountsOnlyItsOwnStops) {
  MakeHero();
  Gems(1000);
  // An ads-free player locks at once, which keeps the advertisement out of the timing.
  shopSystem().IsAdsFree.Value(true);
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  p.slotArr[0]->OnClickLock();
  p.OnClickReset();
  h.StepSeconds(0.3);
  // Unlocking mid-roll turns the re-roll button on again, and it is used at once.
  p.slotArr[0]->OnClickUnLock();
  ASSERT_TRUE(p.resetBtn->interactable());
  p.OnClickReset();
  // The first roll's stops (0.4 and 0.6 s from here) do not stop the second roll's reels early.
  h.StepSeconds(0.45);
  for (auto& slot : p.slotArr) EXPECT_TRUE(Rolling(*slot));
  ASSERT_TRUE(h.StepUntil([&] { return p.okBtn->interactable(); }, 5));
  for (auto& slot : p.slotArr) EXPECT_FALSE(Rolling(*slot));
  h.StepSeconds(1);
  // Late stops of the abandoned roll would push the count above three.
  EXPECT_EQ(p.slotStopedCount, 3);
}

TEST_F(HeroUpgradeTest, TheFirstLockOfAReelInAVisitAsksOneAdvertisement) {
  MakeHero();
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  ItemHeroUpgradeSlot& reel = *p.slotArr[0];
  EXPECT_TRUE(On(reel.adsIconObj.get()));
  // The first advertisement is closed early and gives no reward, so the reel must stay open and
  // ask again at the next press.
  scripted.ads().rewardedShows.push_back(sdk::testing::AdShow::CloseWithoutReward());
  reel.OnClickLock();
  h.StepSeconds(1);
  EXPECT_FALSE(reel.IsLock());
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 1);
  reel.OnClickLock();
  ASSERT_TRUE(h.StepUntil([&] { return reel.IsLock(); }, 2));
  EXPECT_TRUE(reel.watchedAD);
  EXPECT_TRUE(On(reel.lockObj.get()));
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 2);
  reel.OnClickUnLock();
  reel.OnClickLock();
  EXPECT_TRUE(reel.IsLock());
  // The reel remembers its watched advertisement: unlocking and locking again shows no further
  // one.
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 2);
  // Another reel has watched nothing yet.
  p.slotArr[1]->OnClickLock();
  h.StepSeconds(1);
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 3);
}

TEST_F(HeroUpgradeTest, LocksDuringATutorialOrOfAnAdsFreePlayerAreImmediate) {
  MakeHero();
  {
    // A running tutorial alone makes the lock immediate here. It is cleared before the second
    // half, so that there the ads-free state is the sole reason.
    tutorial->active = "5";
    PopupHeroUpgrade& p = OpenFor();
    Settle(p);
    p.slotArr[0]->OnClickLock();
    EXPECT_TRUE(p.slotArr[0]->IsLock());
    p.OnClickOkBtn();
    h.StepSeconds(1);
    tutorial->active.clear();
  }
  stage().HeroState.erase(kHero);
  MakeHero();
  shopSystem().IsAdsFree.Value(true);
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  EXPECT_FALSE(On(p.slotArr[2]->adsIconObj.get()));
  EXPECT_TRUE(On(p.slotArr[2]->noAdsIconObj.get()));
  p.slotArr[2]->OnClickLock();
  EXPECT_TRUE(p.slotArr[2]->IsLock());
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 0);
}

// ---- re-roll

TEST_F(HeroUpgradeTest, AReRollPaysTheGradesPrice) {
  struct Case {
    int grade;
    int price;
    const char* letter;
  };
  int hero = 20000;
  // Grade 7 has no price of its own and falls back to the lowest one, both in gems and in the
  // logged letter. Each case uses a new hero id and so starts at level 1.
  for (const Case& c : {Case{1, 10, "B"}, Case{2, 20, "A"}, Case{3, 50, "S"}, Case{7, 10, "B"}}) {
    SCOPED_TRACE(c.grade);
    Hero(++hero, c.grade);
    auto record = MakeHero(hero);
    Gems(100);
    PopupHeroUpgrade& p = OpenFor(hero);
    EXPECT_EQ(p.cashPrice, c.price);
    EXPECT_EQ(TextOf(p.resetPriceText), std::to_string(c.price));
    Settle(p);
    p.OnClickReset();
    EXPECT_EQ(Gems(), 100 - c.price);
    ASSERT_NE(LastEvent("m_use_gem"), nullptr);
    EXPECT_EQ(LastEvent("m_use_gem")->Param("puchase_idx"), "2");
    EXPECT_EQ(LastEvent("m_use_gem")->Param("use_gem_count"), std::to_string(c.price));
    ASSERT_NE(LastEvent("m_h_upg_retry"), nullptr);
    EXPECT_EQ(LastEvent("m_h_upg_retry")->Param("h_grade"), c.letter);
    // The log carries the level after the level-up, although the roll itself reads the row of the
    // level before.
    EXPECT_EQ(LastEvent("m_h_upg_retry")->Param("lv"), "2");
    EXPECT_EQ(LastEvent("m_h_upg_retry")->Param("h_idx"), std::to_string(hero));
    Settle(p);
    p.OnClickOkBtn();
    h.StepSeconds(1);
  }
}

TEST_F(HeroUpgradeTest, AShortReRollOpensTheInsufficientPopupAndTakesNothing) {
  Upgrade(1, Always(1));
  auto hero = MakeHero();
  Gems(9);
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  // The better rates would turn tier 1 into tier 0 if a roll took place in spite of the missing
  // gem.
  Upgrade(1, Always(0));
  p.OnClickReset();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
  EXPECT_EQ(Gems(), 9);
  EXPECT_EQ(EventCount("m_h_upg_retry"), 0);
  EXPECT_EQ(hero->upgradeStat.AtkTier, 1);
  EXPECT_FALSE(Rolling(*p.slotArr[0]));
}

// ---- tutorial 9

TEST_F(HeroUpgradeTest, TheFirstLevelUpRunsTutorialNineWithItsScriptedRollsAndAFreeReRoll) {
  // Undoes the constructor's mark, so that this hero's level-up counts as the player's first.
  user().Tutorial.clear();
  auto hero = MakeHero();
  Gems(0);
  PopupHeroUpgrade& p = OpenFor();
  EXPECT_TRUE(p.runTuto);
  // The tutorial is marked as done as soon as the popup opens, not when it ends.
  EXPECT_TRUE(tutorial->IsClearTuto("9"));
  EXPECT_EQ(p.cashPrice, 0);
  EXPECT_EQ(TextOf(p.resetPriceText), "Free");
  // The scripted first roll gives hit points the best tier and the other two a lesser one,
  // whatever the table's rates say. That leaves something for the free re-roll to improve.
  EXPECT_EQ(hero->upgradeStat.HpTier, 0);
  EXPECT_TRUE(hero->upgradeStat.AtkTier == 1 || hero->upgradeStat.AtkTier == 2);
  EXPECT_TRUE(hero->upgradeStat.HprTier == 1 || hero->upgradeStat.HprTier == 2);
  Settle(p);
  tutorial->active = "9";
  p.slotArr[2]->OnClickLock();  // no advertisement during a tutorial
  const int lockedTier = hero->upgradeStat.HprTier;
  p.OnClickReset();
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(EventCount("m_use_gem"), 0);
  // The scripted re-roll lifts the unlocked reels to tier 0, while the locked recovery reel keeps
  // its earlier result.
  EXPECT_EQ(hero->upgradeStat.AtkTier, 0);
  EXPECT_EQ(hero->upgradeStat.HpTier, 0);
  EXPECT_EQ(hero->upgradeStat.HprTier, lockedTier);
  // The tutorial's values come from the row of the level before the level-up.
  EXPECT_FLOAT_EQ(hero->upgradeStat.atk, 30);
}

TEST_F(HeroUpgradeTest, APlayerWithARaisedHeroGetsTutorialNineMarkedClearedInstead) {
  user().Tutorial.clear();
  Hero(10102, 1);
  // Another hero already at level 2 proves that the player has levelled up before. The tutorial is
  // then skipped and the re-roll has its normal price of 10.
  MakeHero(10102, 2);
  MakeHero();
  PopupHeroUpgrade& p = OpenFor();
  EXPECT_FALSE(p.runTuto);
  EXPECT_TRUE(tutorial->IsClearTuto("9"));
  EXPECT_EQ(p.cashPrice, 10);
}

// ---- closing other than by OK

TEST_F(HeroUpgradeTest, AnyCloseSettlesTheRollAndNextInitDropsLeftOverLocks) {
  Upgrade(1, Always(2));
  auto hero = MakeHero();
  const BaseStat origin = hero->stats;
  Gems(100);
  PopupHeroUpgrade& p = OpenFor();
  Settle(p);
  // Attack is held at tier 2 while the re-roll takes the other reels to tier 0, so the two results
  // can be told apart after the close.
  p.slotArr[0]->LockStat(true);
  Upgrade(1, Always(0));
  p.OnClickReset();
  Settle(p);
  p.Hide();  // as the back key closes the top popup
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupHeroUpgrade>() == nullptr; }, 2));
  EXPECT_FALSE(hero->upgradeStat.lockAtk);
  EXPECT_FLOAT_EQ(hero->stats.hp, origin.hp + 300);   // the re-roll's tier 0, put on the origin once
  EXPECT_FLOAT_EQ(hero->stats.atk, origin.atk + 10);  // the locked tier 2
  EXPECT_EQ(hero->GetUpTier(1).hp, 0);

  // A lock left in the record (a quit mid-visit) does not carry into the next level-up.
  hero->upgradeStat.lockHp = true;
  // The hero, now at level 2 with 15 cards, can level up once more. The lock must be gone right
  // after opening, before the new roll has played.
  PopupHeroUpgrade& again = OpenFor();
  EXPECT_FALSE(hero->upgradeStat.lockHp);
  EXPECT_FALSE(again.slotArr[1]->IsLock());
}

}  // namespace
