// Battle units: stats, states and their animations, deaths, the two kinds with their rows, the big
// bar, the boss entrance and the potions.
#include <gtest/gtest.h>

#include "battle/InGameUnitHpUI.h"
#include "core/Animations.h"
#include "core/Config.h"
#include "data/tables/TableLoader.h"
#include "data/tables/validation/ContentValidator.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"
#include "village/InGameStage.h"

namespace {

// Sets up the two process-wide instances that units read, an animation registry and a colour
// config, and the helpers that the tests below share. Both instances are installed before a test
// body runs and cleared after it, so a test may build units at once and leaves nothing behind for
// the next fixture.
class BattleUnit : public BattleFixture {
 protected:
  BattleUnit() {
    // Short registry clips: the hero's death and two attack motions.
    auto clips = std::make_shared<Kestovar::Animations>();
    auto clip = [](const char* name, float length) {
      return std::make_shared<engine::AnimationClip>(engine::AnimationClip{name, length, false, {}});
    };
    // The lengths double as markers. 2.5 and 0.9 differ from each other and from the 0.5 expected
    // of a barracks unit's death, so a test that reads the length of the playing state can tell
    // which clip was put there.
    clips->AnimationDataList = {{"Unit_Death_Hero", clip("Unit_Death_Hero", 2.5f)},
                                {"Motion_X", clip("Motion_X", 0.9f)}};
    clips->Load();
    Kestovar::Animations::SetInstance(clips);
    // Pure green and pure red, so that the big bar test can compare exactly with {0, 1, 0, 1} for
    // the hero and {1, 0, 0, 1} for the boss.
    auto config = Kestovar::Config::FromJson(
        R"({"ImageColorDefines": [{"key_string": "ItemBattle_HPHero", "color": "#00FF00FF"},
                                  {"key_string": "ItemBattle_HPBoss", "color": "#FF0000FF"}]})");
    config->Load();
    Kestovar::Config::SetInstance(config);
  }
  ~BattleUnit() override {
    // The instances are static, so without this reset they would outlive the fixture and reach
    // tests that expect none.
    Kestovar::Animations::SetInstance(nullptr);
    Kestovar::Config::SetInstance(nullptr);
  }

  // Builds a fresh object on every call, so two calls with one address give two separate units.
  // The address must name a model that carries a T, because the component is dereferenced without
  // a check.
  template <class T>
  T& Model(const std::string& address) {
    auto object = h.catalog().BuildNow(address, nullptr);
    return *object->GetComponent<T>();
  }
  // A unit of the model with the stats given, initialised for the side.
  template <class T>
  T& Ready(const std::string& address, int idx, UnitBase::UnitType side, float hp = 10, float max = 10) {
    T& unit = Model<T>(address);
    // Stats go in before Init, which builds on them: the skill test starts from the attack of 10
    // and the range of 1 given here and finds the hero's bonuses added on top.
    unit.SetStat(1000, hp, max, 10, 1000, 1000);
    unit.Init(idx, side, &Field(), UnitBase::AttackType::Melee);
    return unit;
  }
  // Returns a copy of the state as it is now, so it has to be called again after each step to see
  // a change.
  static engine::StateInfo Playing(UnitBase& unit) { return unit.GetAnim()->CurrentState(0); }
};

// Range and scale are divided by 1000, so 1500 gives 1.5 and 1000 gives 1, while hit points and
// attack pass through unscaled. Move speed has a smaller factor: 0.05 comes from a column of 1000.
TEST_F(BattleUnit, SetStatScalesTheRowsThousandths) {
  auto& unit = Model<PlayerUnit>("Unit/Barracks_1_1");
  unit.SetStat(1500, 7, 9, 3, 1000, 1000);
  EXPECT_FLOAT_EQ(unit.range, 1.5f);
  EXPECT_FLOAT_EQ(unit.move_speed, 0.05f);
  EXPECT_FLOAT_EQ(unit.scale, 1);
  EXPECT_FLOAT_EQ(unit._hp, 7);
  EXPECT_FLOAT_EQ(unit._maxHp, 9);
  EXPECT_FLOAT_EQ(unit.atk, 3);
  EXPECT_EQ(unit.transform().localScale(), (engine::Vector3{1, 1, 1}));
}

// Repeating the current state must return before both the turn towards the target and the restart
// of the clip, even when the change is forced. The test makes each of the two visible if it
// happened.
TEST_F(BattleUnit, AChangeToTheCurrentStateChangesNothing) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player);
  auto& enemy = Ready<MonsterUnit>("Monster/Melee_1", kMelee, UnitBase::UnitType::Monster);
  enemy.transform().position({5, 0, 0});
  unit.target = &enemy;
  // The second argument forces the change at once; without it the new state would wait for the
  // idle clip to end.
  unit.ChangeState(UnitBase::UnitState::Attack, true);
  h.Step(3);
  // A negative x scale means facing right.
  EXPECT_LT(unit.transform().localScale().x, 0);  // faces the target on its right
  const float before = Playing(unit).normalizedTime;
  EXPECT_GT(before, 0);
  // The target jumps to the left side, so a change that was really carried out would turn the unit
  // and make its x scale positive.
  enemy.transform().position({-5, 0, 0});
  unit.ChangeState(UnitBase::UnitState::Attack, true);
  h.Step();
  EXPECT_LT(unit.transform().localScale().x, 0);
  // A restart would put the time back near zero, below the value taken after three steps.
  EXPECT_GT(Playing(unit).normalizedTime, before);  // not restarted
}

// An unforced change is only reserved: bReservationAni stays true and the old clip plays on until
// its end. Going from Idle to Run is the exception and takes effect straight away, with no
// reservation left.
TEST_F(BattleUnit, AChangeWaitsForTheEndOfTheClipUnlessItIsARunFromIdle) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player);
  h.Step(2);
  unit.ChangeState(UnitBase::UnitState::Attack);
  h.Step(3);
  EXPECT_TRUE(unit.bReservationAni);
  EXPECT_TRUE(Playing(unit).IsName("Idle"));
  // Jumps to the end of the idle clip, so the reserved attack can start without stepping through
  // the whole length.
  unit.GetAnim()->FinishState();
  h.Step(3);
  EXPECT_FALSE(unit.bReservationAni);
  EXPECT_TRUE(Playing(unit).IsName("Attack"));

  // A second unit is needed because the first has left Idle, and the exception holds only from
  // there.
  auto& runner = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player);
  h.Step(2);
  runner.ChangeState(UnitBase::UnitState::Run);
  h.Step();
  EXPECT_FALSE(runner.bReservationAni);
  EXPECT_TRUE(Playing(runner).IsName("Run"));
}

// Clear resets the logical state to Wait but does not touch the animator, so uState and the
// playing clip differ afterwards: Wait against Run.
TEST_F(BattleUnit, ClearPlaysNothing) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player);
  unit.ChangeState(UnitBase::UnitState::Run, true);
  h.Step(2);
  unit.Clear();
  h.Step(2);
  EXPECT_EQ(unit.uState, UnitBase::UnitState::Wait);
  EXPECT_TRUE(Playing(unit).IsName("Run"));
}

// The attack motion is replaced by name for both kinds of unit, but only the hero gets the
// registry's death clip of 2.5. The barracks unit keeps a death of 0.5.
TEST_F(BattleUnit, AHeroTakesItsOwnDeathClipAndEveryUnitItsMotion) {
  struct Case {
    const char* address;
    int idx;
    float deathLength;
  };
  for (const Case& c : {Case{"Hero_10101", kHero, 2.5f}, Case{"Unit/Barracks_1_1", kMeleeUnit, 0.5f}}) {
    SCOPED_TRACE(c.address);
    auto& unit = Ready<PlayerUnit>(c.address, c.idx, UnitBase::UnitType::Player);
    // Set before ChangeAttackMotion, which hands the speed to the animator in thousandths: 1250
    // becomes 1.25.
    unit.atk_speed = 1250;
    unit.ChangeAttackMotion("Motion_X");
    EXPECT_FLOAT_EQ(unit.GetAnim()->GetFloat("atk_speed"), 1.25f);
    unit.GetAnim()->Play("Attack", 0, 0);
    h.Step();
    EXPECT_FLOAT_EQ(Playing(unit).length, 0.9f);
    unit.GetAnim()->Play("Death", 0, 0);
    h.Step();
    EXPECT_FLOAT_EQ(Playing(unit).length, c.deathLength);
  }
}

// The sound follows the kind of unit, except that outDeath picks its own sound. With outDeath set,
// the animator also stays in Idle instead of playing Death. In each case the unit holds no bar
// afterwards.
TEST_F(BattleUnit, EachDeathPlaysItsClipAndTheSoundOfItsKind) {
  struct Case {
    const char* address;
    int idx;
    UnitBase::UnitType side;
    bool outDeath;
    const char* sound;
    const char* state;
  };
  const Case cases[] = {
      {"Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, false, "effect_vorel_battle_basic_death",
       "Death"},
      {"Hero_10101", kHero, UnitBase::UnitType::Player, false, "effect_vorel_battle_hero_death", "Death"},
      {"Monster/Boss_1", kBoss, UnitBase::UnitType::Monster, false, "effect_vorel_battle_mob_boss_death",
       "Death"},
      {"Monster/Melee_1", kMelee, UnitBase::UnitType::Monster, true, "effect_vorel_battle_big_death", "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The log is shared by the cases. Clearing it before the unit is built means the comparison
    // below also proves that building and Init play no sound, and that the death plays exactly
    // one.
    sound->played.clear();
    // The casts give both branches the common type UnitBase&, without which the conditional
    // expression would not compile.
    UnitBase& unit = c.side == UnitBase::UnitType::Player
                         ? static_cast<UnitBase&>(Ready<PlayerUnit>(c.address, c.idx, c.side))
                         : static_cast<UnitBase&>(Ready<MonsterUnit>(c.address, c.idx, c.side));
    h.Step(2);
    unit.outDeath = c.outDeath;
    unit.ChangeState(UnitBase::UnitState::Death);
    h.Step();
    EXPECT_EQ(sound->played, std::vector<std::string>{c.sound});
    EXPECT_TRUE(Playing(unit).IsName(c.state));
    EXPECT_EQ(unit.hpUI, nullptr);
  }
}

TEST_F(BattleUnit, TheLostHitPointsAreSixtyFourBitsAndWholeWhenDead) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, 7.5f, 10);
  EXPECT_EQ(unit.GetDeductionHP(), 2);  // 2.5 half to even
  // 2^34 left of 2^36: both exact in single precision, the difference far beyond an int.
  unit.SetStat(1000, 17179869184.0f, 68719476736.0f, 1, 1000, 1000);
  // 2^36 less 2^34 is three times 2^34.
  EXPECT_EQ(unit.GetDeductionHP(), 51539607552LL);
  unit.hp(0);
  // With no hit points left, the loss is the full maximum of 2^36.
  EXPECT_EQ(unit.GetDeductionHP(), 68719476736LL);
}

TEST_F(BattleUnit, AHerosSkillsTakeRangeUnroundedAndTheCountsHalfToEven) {
  struct Skill {
    int type;
    int value;
  };
  // Values are thousandths. Types 2, 3, 5, 8 and 9 are rounded to whole numbers with halves going
  // to the even one: 2.5 gives 2, 1.5 gives 2 and 3.5 gives 4. Types 4, 6 and 7 keep their
  // fraction: 1.3, 0.7 and 0.25.
  const Skill skills[] = {{2, 2500}, {3, 100400}, {4, 1300}, {5, 1500},
                          {6, 700},  {7, 250},    {8, 2500}, {9, 3500}};
  // The list starts with an id the loop does not add; 902 to 909 follow it.
  std::vector<int> ids{kHero * 10};
  for (const Skill& s : skills) {
    auto row = std::make_shared<Kestovar::HeroSkillData>();
    row->idx(900 + s.type);
    row->order(1);
    row->skill_type(s.type);
    row->upgrade_value(s.value);
    AddRow<Kestovar::HeroSkill>(row, std::to_string(900 + s.type));
    ids.push_back(900 + s.type);
  }
  // The skill list and the ownership must be in place before Ready, because the bonuses are
  // applied while the unit is being initialised.
  tables->GetTable<Kestovar::HeroBasic>()->GetData(kHero)->hero_skill_idx(ids);
  OwnHero(kHero, 500);
  auto& hero = Ready<PlayerUnit>("Hero_10101", kHero, UnitBase::UnitType::Player);
  EXPECT_TRUE(hero.bigHp);
  EXPECT_TRUE(hero.skipCollision);
  EXPECT_EQ(hero.UPType, UnitBase::UnitPropertyType::Hero);
  EXPECT_FLOAT_EQ(hero.atk, 12);          // 10 + 2.5 -> 2
  EXPECT_FLOAT_EQ(hero.atk_speed, 1100);  // 1000 + 100.4 -> 100
  EXPECT_FLOAT_EQ(hero.range, 2.3f);      // 1 + 1.3
  EXPECT_FLOAT_EQ(hero.target_cnt_add, 2);
  EXPECT_FLOAT_EQ(hero.atk_range_add, 0.7f);
  EXPECT_FLOAT_EQ(hero.damageDebuffAdd, 0.25f);
  EXPECT_FLOAT_EQ(hero.immune_add, 2);
  EXPECT_FLOAT_EQ(hero.instant_death_add, 4);
}

// A value with {0} is a template, filled once with Arrow for the projectile and once with Hit for
// the impact. Any other value is used whole: as projectile if it contains Arrow, as hit if it
// contains Hit, as both if it contains both, and otherwise the field stays empty. The plain effect
// columns are copied unchanged.
TEST_F(BattleUnit, EffectColumnsSplitIntoProjectileAndHit) {
  struct Case {
    const char* value;
    const char* projectile;
    const char* hit;
  };
  const Case cases[] = {
      {"x_{0}", "x_Arrow", "x_Hit"},
      {"FxHitArrow", "FxHitArrow", "FxHitArrow"},
      {"Fx_Hit", "", "Fx_Hit"},
      {"Fx_Arrow", "Fx_Arrow", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The table's own row is changed in place, so this has to happen before Ready, where the new
    // unit reads it.
    auto row = tables->GetTable<Kestovar::BattleMonster>()->GetData(kRanged);
    row->effect_projectile(c.value);
    row->effect_projectile_motion(c.value);
    row->effect_prefab("Effect/Hit/Slash");
    row->effect_motion("Effect_Hit_Slash");
    auto& unit = Ready<MonsterUnit>("Monster/Ranged_1", kRanged, UnitBase::UnitType::Monster);
    EXPECT_EQ(unit.effectProjectilePath, c.projectile);
    EXPECT_EQ(unit.effectProjectileMotionName, c.projectile);
    EXPECT_EQ(unit.effectProjectileHitPath, c.hit);
    EXPECT_EQ(unit.effectProjectileHitMotionName, c.hit);
    EXPECT_EQ(unit.effectPath, "Effect/Hit/Slash");
    EXPECT_EQ(unit.effectMotionName, "Effect_Hit_Slash");
  }
}

// Being big is decided apart from the role: the monster of the unknown grade keeps the role it
// had, yet still gets the big bar and skips collisions. The tanker is the one case here that is
// not big.
TEST_F(BattleUnit, MonsterRolesFollowTheGradeAndAnUnknownGradeKeepsTheRole) {
  struct Case {
    int idx;
    UnitBase::UnitPropertyType role;
    bool big;
  };
  const Case cases[] = {
      {kTanker, UnitBase::UnitPropertyType::Tanker, false},
      {kMiddleBoss, UnitBase::UnitPropertyType::MiddleBoss, true},
      {kBoss, UnitBase::UnitPropertyType::Boss, true},
      {kGrade4, UnitBase::UnitPropertyType::Range, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    // Built by hand instead of through Ready, because the role has to be set between building and
    // Init.
    auto& unit = Model<MonsterUnit>("Monster/Melee_1");
    // Range is none of the roles the known grades give, so a kept role can be told from an
    // assigned one.
    unit.UPType = UnitBase::UnitPropertyType::Range;
    unit.SetStat(1000, 10, 10, 1, 1000, 1000);
    unit.Init(c.idx, UnitBase::UnitType::Monster, &Field(), UnitBase::AttackType::Melee);
    EXPECT_EQ(unit.UPType, c.role);
    EXPECT_EQ(unit.bigHp, c.big);
    EXPECT_EQ(unit.skipCollision, c.big);
  }
}

// 432.7 of 500.9 must read 432/500; rounding to the nearest would give 433/501.
TEST_F(BattleUnit, TheBigBarFollowsTheAnchorWithTruncatedNumbersInTheColourOfItsSide) {
  struct Case {
    const char* address;
    int idx;
    UnitBase::UnitType side;
    engine::Color colour;
  };
  OwnHero(kHero, 500);
  const Case cases[] = {{"Hero_10101", kHero, UnitBase::UnitType::Player, {0, 1, 0, 1}},
                        {"Monster/Boss_1", kBoss, UnitBase::UnitType::Monster, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    UnitBase& unit =
        c.side == UnitBase::UnitType::Player
            ? static_cast<UnitBase&>(Ready<PlayerUnit>(c.address, c.idx, c.side, 432.7f, 500.9f))
            : static_cast<UnitBase&>(Ready<MonsterUnit>(c.address, c.idx, c.side, 432.7f, 500.9f));
    // The bar arrives some steps after Init, so the test waits for it up to a limit and stops here
    // if it never comes, before the pointer is used.
    ASSERT_TRUE(h.StepUntil([&] { return unit.hpUI != nullptr; }, 2));
    auto* bar = dynamic_cast<InGameUnitHpUIBig*>(unit.hpUI.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FollowTrans.get(), unit.HpUITF.get());
    EXPECT_EQ(bar->hpText->text(), "432/500");
    EXPECT_EQ(bar->sliderImg->color(), c.colour);
    EXPECT_TRUE(unit.immune);
  }
}

// The unit dies between asking for its bar and getting it. The bar must not be attached to a dead
// unit, nor stay visible with nobody to release it later.
TEST_F(BattleUnit, ABarThatArrivesAfterItsUnitDiedIsLetGoAtOnce) {
  auto& boss = Ready<MonsterUnit>("Monster/Boss_1", kBoss, UnitBase::UnitType::Monster);
  boss.hp(0);
  h.Step(3);
  EXPECT_EQ(boss.hpUI, nullptr);
  // Finding the object shows that the bar was really made; its being inactive shows that it was
  // put away and not destroyed.
  engine::GameObject* bars = root.UISystem().GetFloatingUI<InGameUnitHpUIBig>();
  ASSERT_NE(bars, nullptr);
  EXPECT_FALSE(bars->activeSelf());
}

// Init hides the look's children so that the boss is not seen standing before its entrance. The
// entrance then shows them, plays Appear and moves the unit to its parent's origin.
TEST_F(BattleUnit, ABigMonsterComesInByItsEntranceOneFrameAfterInit) {
  auto& boss = Model<MonsterUnit>("Monster/Boss_1");
  // A position away from zero, so that the reset by the entrance can be seen.
  boss.transform().localPosition({3, 4, 0});
  boss.SetStat(1000, 10, 10, 1, 1000, 1000);
  boss.Init(kBoss, UnitBase::UnitType::Monster, &Field(), UnitBase::AttackType::Melee);
  engine::Transform& look = boss.GetAnim()->transform();
  ASSERT_GT(look.childCount(), 0);
  EXPECT_FALSE(look.GetChild(0)->gameObject().activeSelf());
  h.Step(3);
  EXPECT_TRUE(look.GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(Playing(boss).IsName("Appear"));
  EXPECT_EQ(boss.transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

// The entrance is still pending when the object is destroyed, so the delayed step must notice that
// its unit is gone. There is no value to compare: the test passes by getting through the steps
// without a crash.
TEST_F(BattleUnit, ABigMonsterReleasedBeforeItsEntranceIsLeftAlone) {
  auto& boss = Model<MonsterUnit>("Monster/Boss_1");
  boss.SetStat(1000, 10, 10, 1, 1000, 1000);
  boss.Init(kBoss, UnitBase::UnitType::Monster, &Field(), UnitBase::AttackType::Melee);
  engine::Destroy(&boss.gameObject());
  h.Step(4);
  SUCCEED();
}

// ---- Potions

class BattlePotion : public BattleUnit {
 protected:
  // A hero with a maximum of 2400, so the missing hit points are 2400 less hp. The default hpr of
  // 600 makes the two potions worth 400 and 1200, the amounts that the tests below count with.
  PlayerUnit& Hero(float hp, int hpr = 600) {
    OwnHero(kHero, 2400, hpr);
    return Ready<PlayerUnit>("Hero_10101", kHero, UnitBase::UnitType::Player, hp, 2400);
  }
};

// With a recovery of zero or less there is no rate to work from, and each potion is worth the
// whole maximum of 2400.
TEST_F(BattlePotion, AnAmountIsTheRecoveryItsSecondsGive) {
  struct Case {
    int hpr;
    std::vector<int> amounts;
  };
  for (const Case& c : {Case{600, {400, 1200}}, Case{0, {2400, 2400}}, Case{-5, {2400, 2400}}}) {
    SCOPED_TRACE(c.hpr);
    PlayerUnit& hero = Hero(2400, c.hpr);
    EXPECT_EQ(hero.potionHpValue, c.amounts);
    EXPECT_EQ(hero.potionData.size(), 2u);
  }
}

// Both potion lists stay empty for such a hero, and ValidatePotion must cope with that even when
// the switch is on and hit points are missing.
TEST_F(BattlePotion, AHeroThePlayerDoesNotOwnHasNoPotions) {
  auto& hero = Ready<PlayerUnit>("Hero_10202", kHero2, UnitBase::UnitType::Player, 10, 2400);
  EXPECT_TRUE(hero.potionHpValue.empty());
  EXPECT_TRUE(hero.potionData.empty());
  engine::Preferences::SetInt("saveKeyBattleAutoPotion", 1);
  hero.ValidatePotion();
  EXPECT_FLOAT_EQ(hero.hp(), 10);
}

// Only a stored 1 counts as on; 2 does not. The hero lacks 500 and the held potion gives 400, so
// nothing but the switch keeps it from being drunk.
TEST_F(BattlePotion, OnlyTheSwitchOnLetsAPotionBeDrunk) {
  auto small = Potions(501, 2);
  // -1 stands for a key that was never written, so it has to come before the values that are
  // stored.
  for (int value : {-1, 0, 2}) {
    PlayerUnit& hero = Hero(1900);
    if (value >= 0) engine::Preferences::SetInt("saveKeyBattleAutoPotion", value);
    hero.ValidatePotion();
    EXPECT_FLOAT_EQ(hero.hp(), 1900) << value;
    EXPECT_EQ(small->CountProperty.Value(), 2);
  }
}

// Potions are tried in list order and not by best fit: 400 and 1200 are both below the 2000
// missing, and the small one goes first. Each call drinks one at most, taking the hero from 400 to
// 800 and then to 2000.
TEST_F(BattlePotion, TheFirstHeldPotionBelowTheMissingHitPointsIsDrunkOneACall) {
  engine::Preferences::SetInt("saveKeyBattleAutoPotion", 1);
  auto small = Potions(501, 1);
  auto big = Potions(502, 1);
  PlayerUnit& hero = Hero(400);  // 2000 missing
  hero.ValidatePotion();
  EXPECT_FLOAT_EQ(hero.hp(), 800);
  EXPECT_EQ(small->CountProperty.Value(), 0);
  // The plain count and the observable property must drop together.
  EXPECT_EQ(small->Count, 0);
  EXPECT_EQ(big->CountProperty.Value(), 1);
  // The small one is gone: the big one, still below the 1600 missing, comes next.
  hero.ValidatePotion();
  EXPECT_FLOAT_EQ(hero.hp(), 2000);
  EXPECT_EQ(big->CountProperty.Value(), 0);
  hero.ValidatePotion();
  EXPECT_FLOAT_EQ(hero.hp(), 2000);
}

// The comparison is strict: a potion of 400 against 400 missing is not drunk, although it would
// fit exactly.
TEST_F(BattlePotion, APotionNotBelowTheMissingHitPointsIsPassedOver) {
  engine::Preferences::SetInt("saveKeyBattleAutoPotion", 1);
  auto small = Potions(501, 1);
  auto big = Potions(502, 1);
  PlayerUnit& hero = Hero(2000);  // 400 missing: the small one is not below it
  hero.ValidatePotion();
  EXPECT_FLOAT_EQ(hero.hp(), 2000);
  EXPECT_EQ(small->CountProperty.Value(), 1);
  EXPECT_EQ(big->CountProperty.Value(), 1);
  PlayerUnit& barracks =
      Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, 1, 10);
  // A barracks unit has no potions of its own, so the call leaves it at 1 of 10 even with the
  // switch on.
  barracks.ValidatePotion();
  EXPECT_FLOAT_EQ(barracks.hp(), 1);
}

}  // namespace

namespace {

// One bad address is put into each of two tables. Exactly two findings also means that the other
// addresses in the fixture's tables are registered. The barracks table is reported before the
// monsters, and the indexes below rely on that order.
TEST_F(BattleUnit, TheContentCheckNamesAModelAddressNoBuilderRegisters) {
  Monster(kMelee + 9, 1, 1, "Monster/Nowhere", 1000);
  tables->GetTable<Kestovar::BarracksUnit>()->GetData(kTankerB)->unit_prefab("Unit/Barracks_9_9");
  const auto findings = Kestovar::ContentValidator::CheckModelAddresses(*tables, h.catalog());
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].table, "BarracksUnit");
  EXPECT_EQ(findings[0].column, "unit_prefab");
  EXPECT_EQ(findings[1].table, "BattleMonster");
  EXPECT_EQ(findings[1].key, std::to_string(kMelee + 9));
  EXPECT_NE(findings[1].message.find("Monster/Nowhere"), std::string::npos);
}

// Checks the real tables against the catalogue, then the other way of naming models, the list that
// UnitBase itself gives. Each finding is reported as its own failure, so one run shows them all.
TEST_F(BattleUnit, EveryModelTheShippedTablesNameIsRegistered) {
  auto shipped = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  ASSERT_NE(shipped, nullptr);
  const auto findings = Kestovar::ContentValidator::CheckModelAddresses(*shipped, h.catalog());
  for (const auto& f : findings)
    ADD_FAILURE() << f.table << " " << f.key << " " << f.column << ": " << f.message;
  for (const std::string& address : UnitBase::ModelAddresses())
    EXPECT_TRUE(h.catalog().Has(address)) << address;
}

}  // namespace

namespace {

TEST_F(BattleUnit, EveryModelServesTheVillageItsAnimatorColliderAndCoinToss) {
  // One model from each family: barracks unit, hero and monster.
  for (const char* address : {"Unit/Barracks_2_3", "Hero_10903", "Monster/Boss_T"}) {
    SCOPED_TRACE(address);
    auto object = h.catalog().BuildNow(address, nullptr);
    UnitBase* unit = object->GetComponent<UnitBase>();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->GetAnim(), nullptr);
    EXPECT_NE(unit->GetCollider(), nullptr);
    EXPECT_EQ(unit->GetAnim(), unit->ani.get());
    // A walker plays "Money" and waits for the end of its clip, which goes back to standing.
    unit->GetAnim()->Play("Money");
    h.Step();
    EXPECT_TRUE(Playing(*unit).IsName("Money"));
    unit->GetAnim()->FinishState();
    h.Step(2);
    EXPECT_TRUE(Playing(*unit).IsName("Idle"));
    // The bar's anchor must be a transform of its own and not fall back to the unit's root.
    EXPECT_NE(unit->HpUITF.get(), &unit->transform());
    EXPECT_FALSE(unit->cachedSpList.empty());
  }
}

TEST_F(BattleUnit, TheVillageStageHoldsTheBattleField) {
  auto object = h.catalog().BuildNow("StageBG_01", nullptr);
  InGameStage* stageObject = object->GetComponent<InGameStage>();
  ASSERT_NE(stageObject, nullptr);
  InGameBattle* battle = stageObject->ingameBattle.get();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->chapterBgObjArr.size(), 14u);
  EXPECT_TRUE(battle->playerLG && battle->monsterLG);
  EXPECT_TRUE(battle->monsterLG->monster);
  EXPECT_FALSE(battle->playerLG->monster);
  // Chapters count from 1 and the array from 0, so chapter 3 switches on index 2 and must switch
  // off the other 13.
  battle->SetChapter(3, -1, false, false);
  for (size_t i = 0; i < battle->chapterBgObjArr.size(); ++i)
    EXPECT_EQ(battle->chapterBgObjArr[i]->gameObject().activeSelf(), i == 2) << i;
  EXPECT_TRUE(battle->chapterBgObjArr[2]->day->activeSelf());
  EXPECT_FALSE(battle->chapterBgObjArr[2]->night->activeSelf());
  EXPECT_FALSE(battle->nightBg->activeSelf());
  // Same chapter, now with sub-index 1 and the third argument true: night, the fire object and the
  // shared night background come on, which the first call had left off or by day.
  battle->SetChapter(3, 1, true, false);
  EXPECT_TRUE(battle->chapterBgObjArr[2]->night->activeSelf());
  EXPECT_TRUE(battle->chapterBgObjArr[2]->fireObj->activeSelf());
  EXPECT_TRUE(battle->nightBg->activeSelf());
  EXPECT_EQ(battle->subIndex, 1);
  EXPECT_TRUE(battle->isFireStage);
}

}  // namespace

namespace {

// Both units die at the same moment and differ only in the revival, so the survivor shows that the
// death routine checks again before it hides its unit.
TEST_F(BattleUnit, ADeadUnitIsHiddenAfterItsDeathRoutineUnlessItWasRevived) {
  InGameBattle& battle = Field();
  // Revival does nothing unless a battle is running.
  battle.IsStartBattle = true;
  auto& fallen = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, 0, 10);
  auto& revived = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, 0, 10);
  fallen.ChangeState(UnitBase::UnitState::Death);
  revived.ChangeState(UnitBase::UnitState::Death);
  revived.Revival({2, 3, 0});
  EXPECT_FLOAT_EQ(revived.hp(), 10);
  // The two checks bracket the moment of hiding: the fallen unit is still shown after 1.4 seconds
  // and gone by 1.6.
  h.StepSeconds(1.4);
  EXPECT_TRUE(fallen.gameObject().activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(fallen.gameObject().activeSelf());
  EXPECT_TRUE(revived.gameObject().activeSelf());
  EXPECT_EQ(revived.transform().position(), (engine::Vector3{2, 3, 0}));
  EXPECT_LT(revived.transform().localScale().x, 0);  // the player's side faces right
}

// The two revivals have different conditions: Revival leaves the hit points at 0 when no battle
// runs, while RevivalCash works here without one.
TEST_F(BattleUnit, RevivalWaitsForARunningBattleAndRevivalCashStandsTheUnitUp) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player, 0, 10);
  unit.Revival({1, 1, 0});
  EXPECT_FLOAT_EQ(unit.hp(), 0);  // no battle running
  unit.ChangeState(UnitBase::UnitState::Death);
  // Puts the unit in the hidden state a finished death routine leaves, so that RevivalCash has to
  // show it again.
  unit.gameObject().SetActive(false);
  unit.RevivalCash();
  EXPECT_TRUE(unit.gameObject().activeSelf());
  EXPECT_EQ(unit.uState, UnitBase::UnitState::Idle);
  // The return to Idle is an unforced change, so the state is set at once but its animation is
  // still waiting.
  EXPECT_TRUE(unit.bReservationAni);
}

// The first cheer does not start with the call but about a second later, so one step after it the
// unit still stands in Idle.
TEST_F(BattleUnit, TheVictoryCheersThreeTimesASecondApart) {
  auto& unit = Ready<PlayerUnit>("Unit/Barracks_1_1", kMeleeUnit, UnitBase::UnitType::Player);
  unit.PlayAniVictory();
  h.Step();
  EXPECT_TRUE(Playing(unit).IsName("Idle"));
  ASSERT_TRUE(h.StepUntil([&] { return Playing(unit).IsName("Hero"); }, 1.1));
  const float first = Playing(unit).normalizedTime;
  // Slightly more than the one-second gap, which is enough to get past the start of the next
  // cheer.
  h.StepSeconds(1.05);
  EXPECT_LT(Playing(unit).normalizedTime, first + 0.5f);  // started again
}

}  // namespace
