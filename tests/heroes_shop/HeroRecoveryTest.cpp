/*
 * Exercises the recovery popup and its potion button against a small hand-made table set, with a
 * simulated clock that the tests step forward. The fixture's constructor defines the price
 * constants, one hero and three potions. A test then wounds the hero, hands out potions or gems,
 * opens the popup and presses its handlers directly. Results are read back from the hero record,
 * the shown texts, the recorded analytics events, the quest totals and the recorded sounds.
 * Wounding comes before opening, because the popup is expected to show the hero's state as soon as
 * it is open.
 */
#include <gtest/gtest.h>

#include "data/tables/Potion.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "heroes_shop/ItemPotionBtn.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupInsufficient.h"
#include "screens/HUDBottom.h"
#include "tests/heroes_shop/ShopScreensFixture.h"

// The recovery popup: the gem price, potions that move the recovery end earlier with their half-
// second animation, a gem recovery that ends it, and the stand-alone potion button.

namespace {

constexpr int kHero = 10101;
constexpr int64_t kSecond = engine::TimeSpan::TicksPerSecond;

class HeroRecoveryTest : public ShopScreensFixture {
 protected:
  // The recording sound player replaces the shared instance before a popup can play anything. The
  // raw pointer outlives the local shared_ptr, so it stays valid just as long as the singleton
  // keeps its own reference.
  HeroRecoveryTest() {
    auto s = std::make_shared<RecordingSound>();
    sound = s.get();
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(s);
    Define("hero_hp_recovery_gem_max_cost", 240);
    Define("hero_hp_recovery_defult_time", 480);
    Define("hero_hp_time_recovery_gem_min_cost", 5);
    Define("upgrade_default_value", 10);
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(kHero);
    row->grade(1);
    row->atk(50);
    row->hp(1000);
    row->sp(300);
    row->shop_icon("Card_10101");
    AddRow<Kestovar::HeroBasic>(row, std::to_string(kHero));
    // The order matters to the tests: the popup's index 0 is potion 301 (60 s) and index 1 is
    // potion 302 (300 s).
    for (auto [id, seconds] : {std::pair{301, 60}, std::pair{302, 300}, std::pair{303, 600}}) {
      auto potion = std::make_shared<Kestovar::PotionData>();
      potion->idx(id);
      potion->recovery_time(seconds);
      AddRow<Kestovar::Potion>(potion, std::to_string(id));
    }
    Text("str_max", "MAX");
    hero = OwnedHero(kHero, 1, 0);
  }
  // The hero's recovery ends `seconds` from now.
  void Wounded(double seconds) {
    // Fractions of a second survive as ticks, since the product is cut to a whole number only
    // after the multiplication. CheckRecovery has to follow the new end time, because tests read
    // the hero's recovery flag as well as the time. A negative argument would give an end that has
    // already passed.
    hero->recoveryTime = TimeSystem::GetCurTime().AddTicks(static_cast<int64_t>(seconds * kSecond));
    hero->CheckRecovery();
  }
  // Goes negative once the end lies in the past, which is why a finished recovery is checked with
  // "at most zero" and not with equality.
  double SecondsLeft() { return static_cast<double>(hero->recoveryTime.Ticks() - Now()) / kSecond; }
  // Reward kind 3 with a potion's id puts that many of the potion in the player's stock.
  void Potions(int id, int count) { user().SetReward(3, id, engine::BigInteger(count)); }
  PopupHeroRecovery& OpenPopup() {
    return Open<PopupHeroRecovery>([](PopupHeroRecovery& p) { p.Init(kHero); });
  }
  // A missing key gives -999, a value distinct from the -1 that a test expects as a real
  // parameter, so an absent parameter cannot pass as a match.
  static int64_t IntParam(const RecordingAnalytics::Sent& sent, const std::string& key) {
    for (const auto& p : sent.args)
      if (p._key == key) return p._value;
    return -999;
  }
  // Counts exact key matches since the fixture was built; nothing here clears the list, so a test
  // that loops over cases sees the count grow.
  int Played(const std::string& key) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), key));
  }

  std::shared_ptr<HeroData> hero;
  RecordingSound* sound = nullptr;
};

TEST_F(HeroRecoveryTest, TheGemPriceIsSinglePrecisionRoundedHalfToEvenWithAFloor) {
  struct Case {
    int max, seconds, min;
    double left;
    int price;
  };
  // The price is max / seconds * left, rounded, then raised to the minimum. With 240 / 480 a
  // second costs half a gem: 25 s gives 12.5 and rounds to 12, 27 s gives 13.5 and rounds to 14,
  // and 3 s gives 1.5, which the floor lifts to 5. A negative time and a zero recovery length also
  // end at the floor. The maximum is no cap: 4800 s costs 2400.
  for (const Case& c : {Case{240, 480, 5, 25, 12}, Case{240, 480, 5, 27, 14}, Case{240, 480, 5, 3, 5},
                        Case{300, 600, 10, 101, 50}, Case{300, 600, 10, 103, 52}, Case{300, 600, 10, 5, 10},
                        Case{240, 480, 5, -30, 5}, Case{240, 480, 5, 4800, 2400}, Case{240, 0, 5, 100, 5}}) {
    EXPECT_EQ(PopupHeroRecovery::RecoveryPrice(c.max, c.seconds, c.min, c.left), c.price)
        << c.max << "/" << c.seconds << " with " << c.left << " s";
  }
}

TEST_F(HeroRecoveryTest, APotionOfMoreThanTheTimeLeftEndsTheRecoveryWithinHalfASecond) {
  // Thirty seconds left against a potion of sixty, so the new end falls before the present moment.
  Wounded(30);
  Potions(301, 3);
  PopupHeroRecovery& p = OpenPopup();
  EXPECT_EQ(TextOf(p.potionCountTextArr[0]), "1/3");
  EXPECT_EQ(TextOf(p.potionCountTextArr[1]), "1/0");
  // With none in stock the count reads "1/0", and the button must be off.
  EXPECT_FALSE(p.potionBtnArr[1]->interactable());
  EXPECT_LT(p.curHpSlider->value(), 1.0f);
  p.OnClickPotion(0);
  // Stock, effect, analytics and quest change in the press itself; the clock has not been stepped
  // yet. The end time and the bar follow during the animation.
  EXPECT_EQ(TextOf(p.potionCountTextArr[0]), "1/2");
  EXPECT_TRUE(On(p.recoveryEffect.get()));
  ASSERT_NE(LastEvent("m_use_potion"), nullptr);
  EXPECT_EQ(IntParam(*LastEvent("m_use_potion"), "stage"), -1);  // not on the village page
  EXPECT_EQ(LastEvent("m_use_potion")->Param("hero"), std::to_string(kHero));
  EXPECT_EQ(LastEvent("m_use_potion")->Param("idx"), "301");
  EXPECT_EQ(quests->Total(DailyQuestType::HeroRecovery), 1);
  h.StepSeconds(0.5);
  EXPECT_LE(SecondsLeft(), 0.0);
  EXPECT_FLOAT_EQ(p.curHpSlider->value(), 1.0f);
  EXPECT_EQ(TextOf(p.curHpText), "MAX");
  // Nothing left to shorten: a further potion is kept.
  h.StepSeconds(0.2);
  p.OnClickPotion(0);
  EXPECT_EQ(TextOf(p.potionCountTextArr[0]), "1/2");
}

TEST_F(HeroRecoveryTest, TwoQuickPotionsAddUp) {
  // 150 s is more than the two potions' 120 s together, so the second press still finds time to
  // shorten.
  Wounded(150);
  Potions(301, 2);
  PopupHeroRecovery& p = OpenPopup();
  const int64_t end = hero->recoveryTime.Ticks();
  p.OnClickPotion(0);
  h.StepSeconds(0.1);
  // Pressed 0.1 s into the first potion's animation, when the end has moved just part of the way.
  // The second potion must build on the first one's target; starting from the half-moved value
  // would lose most of the first potion's 60 s.
  p.OnClickPotion(0);
  h.StepSeconds(0.6);
  EXPECT_EQ(hero->recoveryTime.Ticks(), end - 120 * kSecond);
  EXPECT_EQ(quests->Total(DailyQuestType::HeroRecovery), 2);
}

TEST_F(HeroRecoveryTest, ClosingDuringTheAnimationLeavesTheEndAtItsTarget) {
  Wounded(400);
  Potions(302, 1);
  PopupHeroRecovery& p = OpenPopup();
  const int64_t end = hero->recoveryTime.Ticks();
  p.OnClickPotion(1);
  h.Step(3);
  // Three frames in, the end is still later than its target, which proves that the animation is
  // really cut short by the next step.
  EXPECT_GT(hero->recoveryTime.Ticks(), end - 300 * kSecond);
  p.gameObject().SetActive(false);
  EXPECT_EQ(hero->recoveryTime.Ticks(), end - 300 * kSecond);
  // A further second shows that no leftover animation moves the end again after the popup is
  // inactive.
  h.StepSeconds(1);
  EXPECT_EQ(hero->recoveryTime.Ticks(), end - 300 * kSecond);
}

TEST_F(HeroRecoveryTest, AWholeHeroShowsAFullBarAndNoCountdown) {
  Potions(301, 1);
  PopupHeroRecovery& p = OpenPopup();
  EXPECT_FLOAT_EQ(p.curHpSlider->value(), 1.0f);
  EXPECT_EQ(TextOf(p.curHpText), "MAX");
  // Long enough for a running countdown to overwrite "MAX" if one had been started for a hero that
  // is not recovering.
  h.StepSeconds(1.5);
  EXPECT_EQ(TextOf(p.curHpText), "MAX");
  p.OnClickPotion(0);
  EXPECT_EQ(EventCount("m_use_potion"), 0);
  // The least price is still shown, but nothing is bought with it.
  Gems(100);
  p.OnClickRecovery();
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(EventCount("m_use_gem"), 0);
}

TEST_F(HeroRecoveryTest, TheCountdownFollowsTheClock) {
  Wounded(100);
  PopupHeroRecovery& p = OpenPopup();
  const std::string before = TextOf(p.curHpText);
  // The check is for a changed text and not for an exact one, so it does not depend on the
  // countdown's format.
  h.StepSeconds(2.1);
  EXPECT_NE(TextOf(p.curHpText), before);
  EXPECT_NE(TextOf(p.curHpText), "MAX");
}

TEST_F(HeroRecoveryTest, GemsEndTheRecoveryAndLogByThePage) {
  struct Case {
    bool village;
    const char* kind;
  };
  // The plain case has to come first: the HUD opened for the second case is not closed again in
  // the loop, and it is what changes the logged kind from "12" to "0".
  for (const Case& c : {Case{false, "12"}, Case{true, "0"}}) {
    SCOPED_TRACE(c.village);
    if (c.village) Open<HUDBottom>().uiState = static_cast<int>(HUDBottom::BottomUIState::InGame);
    Wounded(25);
    Gems(100);
    PopupHeroRecovery& p = OpenPopup();
    // 25 s at half a gem a second is 12.5, rounded to the even 12, which leaves 88 of the 100
    // gems.
    EXPECT_EQ(TextOf(p.gemPriceText), "12");
    const int daily = quests->Total(DailyQuestType::HeroRecovery);
    p.OnClickRecovery();
    EXPECT_EQ(Gems(), 88);
    ASSERT_NE(LastEvent("m_use_gem"), nullptr);
    EXPECT_EQ(LastEvent("m_use_gem")->Param("puchase_idx"), c.kind);
    EXPECT_EQ(LastEvent("m_use_gem")->Param("use_gem_count"), "12");
    EXPECT_FALSE(hero->IsRecoveryNow.Value());
    EXPECT_FLOAT_EQ(hero->CurHp, hero->stats.hp);
    // The sound list runs on across both cases, hence one healing sound after the first and two
    // after the second. The quest total is compared with its value before the press for the same
    // reason.
    EXPECT_EQ(Played("effect_vorel_healing"), c.village ? 2 : 1);
    EXPECT_EQ(quests->Total(DailyQuestType::HeroRecovery), daily + 1);
    // The popup must be gone before the next case wounds the hero and opens it again.
    EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupHeroRecovery>() == nullptr; }, 2));
  }
}

TEST_F(HeroRecoveryTest, TooFewGemsOnlyPlayTheButtonSoundBesideTheInsufficientPopup) {
  Wounded(25);
  // One gem short of the price of 12. Gems, recovery and quest must stay as they were.
  Gems(11);
  PopupHeroRecovery& p = OpenPopup();
  p.OnClickRecovery();
  EXPECT_EQ(Gems(), 11);
  EXPECT_EQ(Played("ui_vorel_basic_btn"), 1);
  EXPECT_EQ(Played("effect_vorel_healing"), 0);
  EXPECT_TRUE(hero->IsRecoveryNow.Value());
  EXPECT_EQ(quests->Total(DailyQuestType::HeroRecovery), 0);
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
}

// ---- the stand-alone potion button

TEST_F(HeroRecoveryTest, APotionButtonAsksItsHostAndHandsOverThePotionsTime) {
  Wounded(200);
  Potions(302, 1);
  ItemPotionBtn& button = ItemPotionBtn::Build(*uiRoot, {0, 0});
  button.Init(kHero, 302);
  EXPECT_EQ(TextOf(button.titleText), "5m");
  EXPECT_EQ(TextOf(button.countText), "1/1");
  int64_t handed = 0;
  // At this point a receiver is set but CheckPotion is still empty, so the first press covers the
  // missing callback and the second one a callback that refuses.
  button.UsePotion = [&](int64_t ticks) { handed = ticks; };
  // Without the host's consent nothing is used.
  button.OnClickPotion();
  EXPECT_EQ(TextOf(button.countText), "1/1");
  button.CheckPotion = [] { return false; };
  button.OnClickPotion();
  EXPECT_EQ(handed, 0);
  button.CheckPotion = [] { return true; };
  button.OnClickPotion();
  // The button passes on the potion's full time in ticks, 300 s here, whatever the hero has left.
  // The test's receiver just stores it.
  EXPECT_EQ(handed, 300 * kSecond);
  EXPECT_EQ(TextOf(button.countText), "1/0");
  EXPECT_TRUE(On(button.efcObj.get()));
  // One event and one quest step after three presses: the two without consent left no trace.
  EXPECT_EQ(EventCount("m_use_potion"), 1);
  EXPECT_EQ(quests->Total(DailyQuestType::HeroRecovery), 1);
  // None left.
  handed = 0;
  // Consent is still given here, so it is the empty stock that stops the press. Resetting the
  // variable first makes a second hand-over visible.
  button.OnClickPotion();
  EXPECT_EQ(handed, 0);
}

}  // namespace
