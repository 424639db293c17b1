/*
 * Checks the visual effects as a set and then one by one. A table ties each effect class to its
 * asset path and to the parent it is shown under, and two tests walk that table against the class
 * attributes, the asset catalogue and real loads. The remaining tests play single effects through
 * the effect system, step the harness clock by chosen amounts and compare text, motion, lifetime
 * and pooling. Loading needs frames, so a test first plays an effect, then steps, and only then
 * uses the instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/effects/EffectAssets.h"
#include "core/effects/EffectSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
// the catalogue
#include "core/effects/BarracksLvUpEffect.h"
#include "core/effects/BarracksUpgradeEffect.h"
#include "core/effects/BeggarConsumeEffect.h"
#include "core/effects/BerserkEffect.h"
#include "core/effects/BurnEffect.h"
#include "core/effects/ClickEffect.h"
#include "core/effects/ClickEffect02.h"
#include "core/effects/ClickFacilityEffect.h"
#include "core/effects/DamageCriticalEffect.h"
#include "core/effects/DamageEffect.h"
#include "core/effects/DamageHeroEffect.h"
#include "core/effects/DamagePoisonEffect.h"
#include "core/effects/DamageRecoverEffect.h"
#include "core/effects/DefenseUpEffect.h"
#include "core/effects/DiceEffect.h"
#include "core/effects/DungeonSpawnEffect.h"
#include "core/effects/DustEffect.h"
#include "core/effects/EnergyShieldEffect.h"
#include "core/effects/FacilityEarnGoldEffect.h"
#include "core/effects/FacilityInfluencerEffect.h"
#include "core/effects/FacilityOpenEffect.h"
#include "core/effects/FacilitySlotEffect.h"
#include "core/effects/FarmFeverCoinEffect.h"
#include "core/effects/FeverEffect.h"
#include "core/effects/GetGoldEffect.h"
#include "core/effects/HealEffect.h"
#include "core/effects/HiddenOneEffect.h"
#include "core/effects/HiddenThreeEffect.h"
#include "core/effects/HiddenTwoEffect.h"
#include "core/effects/HpBuffEffect.h"
#include "core/effects/IconTextEffect.h"
#include "core/effects/MonDeathEffect.h"
#include "core/effects/PoisoningEffect.h"
#include "core/effects/PowerBuffEffect.h"
#include "core/effects/PowerUpEffect.h"
#include "core/effects/RespawnEffect.h"
#include "core/effects/RespawnRareEffect.h"
#include "core/effects/RespawnUniqueEffect.h"
#include "core/effects/SlotClearEffect.h"
#include "core/effects/StageOpenEffect.h"
#include "core/effects/StarTrailEffect.h"
#include "core/effects/StunEffect.h"
#include "core/effects/UnitDeathEffect.h"
#include "core/effects/UnitDialogEffect.h"
#include "core/effects/UnitDialogEnemyEffect.h"
#include "core/effects/UnitGoodsEffect.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// The parent an effect is put under: the game's root object, the screen UI root, or the canvas in
// the world.
enum class Under { Root, UI, World };

// One effect class with its type erased, so that a plain loop can go over classes that share
// nothing but templates. The path and parent are written out by hand in the table and compared
// with what the attribute says.
struct Row {
  std::string cls;
  std::string path;
  Under under;
  const EffectPathAttribute* attribute;
  // Loads one pooled instance and tells whether it is of the class.
  std::function<bool(EffectSystem&, Harness&)> loads;
};

// Builds a row from a class. The attribute is read at once, but the load is only wrapped in a
// closure and happens when a test calls it. The callback writes to a local through a reference, so
// the instance has to arrive within the two frames stepped here; if it doesn't, the row reports
// false.
template <class T>
Row R(std::string cls, std::string path, Under under) {
  return {cls, path, under, Kestovar::EffectAttributes<T>::Path(), [](EffectSystem& fx, Harness& h) {
            T* got = nullptr;
            fx.MultiPlay<T>({}, [&](T* e) { got = e; });
            h.Step(2);
            return got != nullptr;
          }};
}

// The paths are compared letter for letter with the class attributes and looked up in the
// catalogue, so a spelling such as "Effect_Poisning" can change only together with them. A path
// need not follow its class name: FacilitySlotEffect loads "Effect/SlotCitizen". A new row also
// changes the expected count in EveryClassHasItsAddressAndCanvas.
std::vector<Row> Catalogue() {
  using U = Under;
  return {
      R<BarracksLvUpEffect>("BarracksLvUpEffect", "Effect/BarracksLvUp", U::World),
      R<BarracksUpgradeEffect>("BarracksUpgradeEffect", "Effect/BarracksUpgrade", U::Root),
      R<BeggarConsumeEffect>("BeggarConsumeEffect", "Effect/BeggarConsumeEffect", U::World),
      R<BerserkEffect>("BerserkEffect", "Effect_Berserk", U::Root),
      R<BurnEffect>("BurnEffect", "Effect_Burns", U::Root),
      R<ClickEffect>("ClickEffect", "Effect/Click", U::UI),
      R<ClickEffect02>("ClickEffect02", "Effect/Click02", U::UI),
      R<ClickFacilityEffect>("ClickFacilityEffect", "Effect/ClickFacility", U::World),
      R<DamageEffect>("DamageEffect", "Effect/Damage", U::World),
      R<DamageCriticalEffect>("DamageCriticalEffect", "Effect/DamageCritical", U::World),
      R<DamageHeroEffect>("DamageHeroEffect", "Effect/DamageHero", U::World),
      R<DamagePoisonEffect>("DamagePoisonEffect", "Effect/DamagePoison", U::World),
      R<DamageRecoverEffect>("DamageRecoverEffect", "Effect/DamageRecover", U::World),
      R<DefenseUpEffect>("DefenseUpEffect", "Effect_Defense_Up", U::Root),
      R<DiceEffect>("DiceEffect", "Effect/Skill/Dice", U::Root),
      R<DungeonSpawnEffect>("DungeonSpawnEffect", "Effect_Summons", U::Root),
      R<DustEffect>("DustEffect", "Effect/Dust", U::UI),
      R<EnergyShieldEffect>("EnergyShieldEffect", "Effect_Energy_Shield", U::Root),
      R<FacilityEarnGoldEffect>("FacilityEarnGoldEffect", "Effect/FacilityEarnGold", U::Root),
      R<FacilityInfluencerEffect>("FacilityInfluencerEffect", "Effect/FacilityInfluencerEffect", U::Root),
      R<FacilityOpenEffect>("FacilityOpenEffect", "Effect/FacilityOpen", U::Root),
      R<FacilitySlotEffect>("FacilitySlotEffect", "Effect/SlotCitizen", U::Root),
      R<FarmFeverCoinEffect>("FarmFeverCoinEffect", "Effect/FarmFeverCoin", U::World),
      R<FeverEffect>("FeverEffect", "Effect/Fever", U::UI),
      R<GetGoldEffect>("GetGoldEffect", "Effect/GetGold", U::UI),
      R<HealEffect>("HealEffect", "Effect_Heal", U::Root),
      R<HiddenOneEffect>("HiddenOneEffect", "Effect_Hidden_1", U::Root),
      R<HiddenTwoEffect>("HiddenTwoEffect", "Effect_Hidden_2", U::Root),
      R<HiddenThreeEffect>("HiddenThreeEffect", "Effect_Hidden_3", U::Root),
      R<HpBuffEffect>("HpBuffEffect", "Effect_HP_Buff", U::Root),
      R<IconTextEffect>("IconTextEffect", "Effect/IconText", U::World),
      R<MonDeathEffect>("MonDeathEffect", "Effect/MonDeathEffect", U::Root),
      R<PoisoningEffect>("PoisoningEffect", "Effect_Poisning", U::Root),
      R<PowerBuffEffect>("PowerBuffEffect", "Effect_Power_Buff", U::Root),
      R<PowerUpEffect>("PowerUpEffect", "Effect_Power_Up", U::Root),
      R<RespawnEffect>("RespawnEffect", "Effect/Respawn", U::Root),
      R<RespawnRareEffect>("RespawnRareEffect", "Effect/RespawnRare", U::Root),
      R<RespawnUniqueEffect>("RespawnUniqueEffect", "Effect/RespawnUnique", U::Root),
      R<SlotClearEffect>("SlotClearEffect", "Effect/SlotClear", U::Root),
      R<StageOpenEffect>("StageOpenEffect", "Effect/StageOpen", U::UI),
      R<StarTrailEffect>("StarTrailEffect", "Effect/StarTrail", U::Root),
      R<StunEffect>("StunEffect", "Effect_Stun", U::Root),
      R<UnitDeathEffect>("UnitDeathEffect", "Effect/UnitDeathEffect", U::Root),
      R<UnitDialogEffect>("UnitDialogEffect", "Effect/UnitDialog", U::World),
      R<UnitDialogEnemyEffect>("UnitDialogEnemyEffect", "Effect/UnitDialogEnemy", U::World),
      R<UnitGoodsEffect>("UnitGoodsEffect", "Effect/UnitGoodsEffect", U::Root),
  };
}

// Gives the harness the function that registers the effect templates in its asset catalogue; the
// path lookups and the loads in these tests depend on it.
HarnessOptions WithEffects() {
  HarnessOptions o;
  o.registerAssets = [](engine::AssetCatalog& c) { Kestovar::EffectAssets::RegisterAssets(c); };
  return o;
}

// A small scene with the three possible parents, and an effect system wired to them. UI effects go
// under UIRoot, world ones under WorldCanvas, and the rest under the object that rootObject
// returns. The wiring is done in the constructor, before a test can play anything.
struct EffectCatalogueTest : ::testing::Test {
  EffectCatalogueTest() {
    uiRoot = GameObject::CreateUI("UIRoot");
    auto canvasObj = GameObject::CreateUI("WorldCanvas");
    canvas = &canvasObj->AddComponent<engine::ui::Canvas>();
    root = GameObject::Create("GameRoot");
    ui.UIRootT(&uiRoot->transform());
    ui.WorldCanvas(canvas);
    fx.uiSystem = &ui;
    // The root is given as a function that reads the member when it is called, so it captures the
    // fixture, not the object.
    fx.rootObject = [this] { return &root->transform(); };
  }
  // Plays one pooled effect and returns it, or null if it did not arrive within two frames. The
  // set function runs inside the callback, as soon as the instance is handed over, so it can
  // prepare the effect before those frames have finished. An instance that was returned earlier is
  // used again, which several tests rely on when they compare pointers.
  template <class T>
  T* Pooled(Vector3 pos = {}, std::function<void(T*)> set = {}) {
    T* got = nullptr;
    fx.MultiPlay<T>(pos, [&](T* e) {
      got = e;
      if (set) set(e);
    });
    h.Step(2);
    return got;
  }

  // Loads one text effect, runs its state for half its length, calls the operation and steps a frame;
  // gives its text element and animator.
  template <class T>
  std::pair<engine::ui::Text*, engine::anim::Animator*> RunText(std::function<void(T*)> call) {
    T* e = Pooled<T>();
    if (!e) return {nullptr, nullptr};
    // The operation has to come in the middle of the state: only then does a restart differ from a
    // state that was left running.
    h.StepWith(0.5);
    call(e);
    h.StepWith(0.01);
    return {e->text.get(), e->ani.get()};
  }

  // The harness comes first because members are built in this order and destroyed in reverse: the
  // game objects, the effect system and the UI system are gone before it is.
  Harness h{WithEffects()};
  Kestovar::UISystem ui;
  EffectSystem fx;
  Ref<GameObject> uiRoot, root;
  engine::ui::Canvas* canvas = nullptr;
};

TEST_F(EffectCatalogueTest, EveryClassHasItsAddressAndCanvas) {
  const auto rows = Catalogue();
  // A set, so two rows with the same path would collapse into one and the count below would fall
  // short.
  std::set<std::string> addresses;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cls);
    ASSERT_NE(r.attribute, nullptr);
    EXPECT_EQ(r.attribute->Path(), r.path);
    // A Root row needs both flags to be false, since neither comparison holds for it.
    EXPECT_EQ(r.attribute->InUI(), r.under == Under::UI);
    EXPECT_EQ(r.attribute->InWorldUI(), r.under == Under::World);
    EXPECT_TRUE(h.catalog().Has(r.path));
    addresses.insert(r.path);
  }
  // 46 here; the battle's projectile at "Effect/Projectile" makes the 47th.
  EXPECT_EQ(addresses.size(), 46u);
  EXPECT_EQ(addresses.count("Effect/Projectile"), 0u);
}

TEST_F(EffectCatalogueTest, EveryTemplateLoadsItsClassUnderItsParent) {
  for (const Row& r : Catalogue()) {
    SCOPED_TRACE(r.cls);
    EXPECT_TRUE(r.loads(fx, h));
  }
  // Catches a template that loads its class but logs an error on the way.
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
  // One class for each kind of parent: the world canvas, the game root and the UI root.
  auto* damage = Pooled<DamageEffect>();
  auto* stun = Pooled<StunEffect>();
  auto* fever = Pooled<FeverEffect>();
  ASSERT_TRUE(damage && stun && fever);
  EXPECT_EQ(damage->transform().parent(), &canvas->transform());
  EXPECT_EQ(stun->transform().parent(), &root->transform());
  EXPECT_EQ(fever->transform().parent(), &uiRoot->transform());
}

TEST_F(EffectCatalogueTest, DamageNumberShowsZeroAsOneAndJumps) {
  for (auto [given, shown] : std::vector<std::pair<std::string, std::string>>{{"0", "1"}, {"57", "57"}}) {
    auto* d = Pooled<DamageEffect>({}, [&](DamageEffect* e) {
      // The position is set before the text, because SetText starts the jump and the jump is
      // measured from where the number stands.
      e->transform().localPosition({10, 20, 0});
      e->SetText(given, "");
    });
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text->text(), shown);
    // Puts the instance back in the pool, so the next request gets it without waiting for a load.
    fx.ReturnMultiEffect(d);
  }

  DamageEffect* d = nullptr;
  fx.MultiPlay<DamageEffect>({}, [&](DamageEffect* e) { d = e; });
  ASSERT_TRUE(d);  // reused at once
  // The depth of 5 is there to be lost: the jump writes z as 0, which the last two checks confirm.
  d->transform().localPosition({10, 20, 5});
  d->SetText("8", "");
  // The motion has two parts: a rise of 0.2 s, then a fall of 50 over 0.3 s, with the sideways
  // drift and the fade spanning the whole 0.5 s. The samples at 0.1, 0.2, 0.25 and 0.5 s fall in
  // the middle of the rise, at the top, early in the fall and at the end.
  h.StepWith(0.1);  // y out-quart at half its 0.2 s: 1 - 0.5^4 of the rise
  const Vector3 at01 = d->transform().localPosition();
  h.StepWith(0.1);  // the top
  const Vector3 at02 = d->transform().localPosition();
  h.StepWith(0.05);
  const Vector3 at025 = d->transform().localPosition();
  const float alpha025 = d->group->alpha;
  h.StepWith(0.25);
  const Vector3 end = d->transform().localPosition();

  // Drift and height vary from one number to the next, so both are worked back from the end
  // position and checked for range and whole values. The end height is 20 + rise - 50; a rise of
  // 150, for example, ends at y = 120.
  const float dx = end.x - 10;
  const float rise = end.y + 50 - 20;
  EXPECT_EQ(dx, std::round(dx));
  EXPECT_GE(dx, -50);
  EXPECT_LE(dx, 49);
  EXPECT_EQ(rise, std::round(rise));
  EXPECT_GE(rise, 120);
  EXPECT_LE(rise, 219);
  // Half of the rise time already gives 0.9375 of the height: a rise of 160 puts the number at y =
  // 170.
  EXPECT_NEAR(at01.y, 20 + rise * (1 - 0.0625f), 0.01f);
  EXPECT_NEAR(at025.x, 10 + dx * 0.5f, 0.01f);       // linear over 0.5 s
  EXPECT_NEAR(alpha025, 1 - (1 - 0.0625f), 0.001f);  // out-quart over 0.5 s
  EXPECT_NEAR(at02.y, 20 + rise, 0.1f);              // the top, where the fall of 50 begins
  // The fall starts slowly, on an exponential curve. At 0.05 s of 0.3 s the factor is 2^(-8.33),
  // about 0.003, so the number has dropped only about 0.16 of its 50.
  EXPECT_NEAR(at025.y, 20 + rise - 50 * std::pow(2.0f, 10 * (0.05f / 0.3f - 1)), 0.01f);
  EXPECT_EQ(d->group->alpha, 0);
  EXPECT_EQ(at01.z, 0);
  EXPECT_EQ(end.z, 0);
}

TEST_F(EffectCatalogueTest, HeroDamageSizeBySharesAndShowsOnlyThatSize) {
  using T = DamageHeroEffect::TextType;
  struct Case {
    double damage, maxHp;
    T type;
  };
  // The size follows damage as a share of full health: 30 of 100 is still Normal, 31 and 99 are
  // Big, and damage equal to full health is Great.
  for (const Case& c : {Case{30, 100, T::Normal}, Case{31, 100, T::Big}, Case{99, 100, T::Big},
                        Case{100, 100, T::Great}, Case{1, 1000000, T::Normal}})
    EXPECT_EQ(DamageHeroEffect::GetTextType(c.damage, c.maxHp), c.type) << c.damage << "/" << c.maxHp;

  auto* d =
      Pooled<DamageHeroEffect>({}, [](DamageHeroEffect* e) { e->SetText(T::Big, "0", "Default_White"); });
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->NormalText->gameObject().activeSelf());
  EXPECT_TRUE(d->BigText->gameObject().activeSelf());
  EXPECT_FALSE(d->GreatText->gameObject().activeSelf());
  // The text pointer moves to the element of the chosen size, so code that works through it
  // reaches the one that is visible.
  EXPECT_EQ(d->text, d->BigText);
  EXPECT_EQ(d->BigText->text(), "1");
  d->SetText(static_cast<T>(7), "5", "");  // not a size: the element in use stays
  EXPECT_EQ(d->text, d->BigText);
  EXPECT_EQ(d->BigText->text(), "5");
}

// The floating texts: each sets its text, and replays its one animator state from the start or leaves
// it running, as its operation says.
TEST_F(EffectCatalogueTest, TextEffectsSetTheTextAndReplayOnlyTheirOwnState) {
  struct Case {
    std::string cls;
    std::string state;
    bool replays;
    // Each case wraps its own RunText call, which hides the effect class and leaves only the text
    // element and the animator to compare.
    std::function<std::pair<engine::ui::Text*, engine::anim::Animator*>()> run;
  };
  const std::vector<Case> cases{
      {"BarracksLvUpEffect", "Common_Text_Animation", false,
       [this] { return RunText<BarracksLvUpEffect>([](auto* e) { e->SetString("+7"); }); }},
      {"BarracksLvUpEffect.Play", "Common_Text_Animation", true,
       [this] {
         return RunText<BarracksLvUpEffect>([](auto* e) {
           e->SetString("+7");
           e->Play();
         });
       }},
      {"BeggarConsumeEffect", "Common_Text_Animation", true,
       [this] { return RunText<BeggarConsumeEffect>([](auto* e) { e->SetText("+7"); }); }},
      {"ClickFacilityEffect", "Common_Text_Animation_02", true,
       [this] { return RunText<ClickFacilityEffect>([](auto* e) { e->SetText("+7"); }); }},
      {"IconTextEffect", "Show", true,
       [this] { return RunText<IconTextEffect>([](auto* e) { e->SetText("+7", true); }); }},
      {"IconTextEffect without the animation", "Show", false,
       [this] { return RunText<IconTextEffect>([](auto* e) { e->SetText("+7", false); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    auto [text, ani] = c.run();
    ASSERT_TRUE(text && ani);
    EXPECT_EQ(text->text(), "+7");
    // Floating words pass touches on: a button under a level-up number still answers its tap.
    EXPECT_FALSE(text->raycastTarget);
    const engine::anim::StateInfo state = ani->CurrentState(0);
    EXPECT_EQ(state.name, c.state);
    // The state has run for 0.5 s before the operation and 0.01 s after it. With a length of one
    // second, a restarted state is at 0.01 and an untouched one at 0.51, so the two limits leave a
    // wide gap between the outcomes.
    if (c.replays)
      EXPECT_LT(state.normalizedTime, 0.1f);
    else
      EXPECT_GT(state.normalizedTime, 0.4f);
  }
}

// The kinds whose motion and colour are their templates': the text as given ("0" stays "0"), no jump.
TEST_F(EffectCatalogueTest, TemplateStyledDamageNumbersSetOnlyTheirText) {
  // Generic over the effect class, since the three share these member names. A failed ASSERT
  // leaves only this lambda, so the next class is still checked.
  auto check = [this](auto* e) {
    ASSERT_TRUE(e);
    e->transform().localPosition({10, 20, 0});
    // Taken before SetText, so it is the template's own colour; the style name passed next must
    // not change it.
    const engine::Color colour = e->text->color();
    e->SetText("0", "Default_Green");
    // 0.3 s is longer than the rise of a plain damage number, so a jump would show up as a changed
    // position.
    h.StepWith(0.1, 3);
    EXPECT_EQ(e->text->text(), "0");
    EXPECT_EQ(e->text->color(), colour);
    EXPECT_EQ(e->transform().localPosition(), Vector3(10, 20, 0));
  };
  {
    // The checks share the same lines in the lambda, so this trace is what tells which class
    // failed.
    SCOPED_TRACE("DamageCriticalEffect");
    check(Pooled<DamageCriticalEffect>());
  }
  {
    SCOPED_TRACE("DamagePoisonEffect");
    check(Pooled<DamagePoisonEffect>());
  }
  {
    SCOPED_TRACE("DamageRecoverEffect");
    check(Pooled<DamageRecoverEffect>());
  }
}

TEST_F(EffectCatalogueTest, SpeechBubbleShowsForItsDurationAndRestoresItself) {
  auto* b = Pooled<UnitDialogEffect>();
  ASSERT_TRUE(b);
  // The template's size and anchor are noted before they are changed. They come back at different
  // moments: the anchor as soon as SetText is called, the size by the time the bubble is hidden.
  const int originSize = b->text->fontSize();
  const auto originAnchor = b->BG->anchoredPosition();
  b->SetTextSize(60);
  b->SetAnchor({0, 40});
  // SetText has to clear this; otherwise the bubble would start with 3 s already counted against a
  // duration of 0.5 s.
  b->deltaTime = 3;  // left over from an earlier use
  Ref<GameObject> speaker = GameObject::Create("Speaker");
  speaker->transform().position({4, 5, 0});
  b->SetText("str_appear", 0.5f, &speaker->transform());
  EXPECT_EQ(b->BG->anchoredPosition(), originAnchor);
  EXPECT_TRUE(b->autoRemove);
  EXPECT_EQ(b->targetTime, 0.5f);
  EXPECT_EQ(b->deltaTime, 0);
  EXPECT_EQ(b->textKey, "str_appear");
  EXPECT_EQ(b->text->text(), "empty!!str_appear");  // no tables here
  EXPECT_EQ(b->transform().position(), Vector3(4, 5, 0));
  // While it is shown, the bubble is in the UI system's component list; it has to be gone from
  // there once it hides, so the list is fetched again at the end.
  auto list = ui.RefreshComponentList();
  EXPECT_NE(std::find(list.begin(), list.end(), b), list.end());

  // Two frames of 0.25 s add up to exactly 0.5 s, and the bubble is still there. It is hidden by
  // the next frame, when the time has passed the duration.
  h.StepWith(0.25, 2);
  EXPECT_TRUE(b->gameObject().activeSelf());
  h.StepWith(0.25);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(b->text->fontSize(), originSize);
  list = ui.RefreshComponentList();
  EXPECT_EQ(std::find(list.begin(), list.end(), b), list.end());
}

TEST_F(EffectCatalogueTest, DustRestartsFromTheNewRequestAndRunsOnlyTheNewEnd) {
  std::vector<std::string> ends;
  // Uses Play, which works with one shared instance per class, so a second request takes over the
  // same dust object. The target and tag are captured by value because the callback may run after
  // fly has returned.
  auto fly = [&](Vector3 from, engine::Vector2 to, std::string tag) {
    fx.Play<DustEffect>(from, [&ends, to, tag](DustEffect* d) {
      if (!d) return;
      d->StartAni(to);
      d->OnEnd = [&ends, tag] { ends.push_back(tag); };
    });
  };
  fly({0, 0, 0}, {100, 0}, "first");
  h.Step(2);
  DustEffect* dust = fx.Get<DustEffect>();
  ASSERT_TRUE(dust);
  h.StepWith(0.125);
  EXPECT_GT(dust->transform().position().x, 0);
  // Sent while the first flight is under way. The instance is already loaded, so the callback runs
  // at once and StartPos can be read without stepping a frame.
  fly({0, 300, 0}, {0, 500}, "second");
  EXPECT_EQ(dust->StartPos, engine::Vector2(0, 300));
  // 0.75 s is enough for the second flight to finish. The first request's OnEnd was replaced on
  // the way and never reports.
  h.StepWith(0.125, 6);
  EXPECT_EQ(ends, std::vector<std::string>{"second"});
  EXPECT_EQ(dust->transform().position(), Vector3(0, 500, 0));
  // Another half second shows that the end is not reported twice.
  h.StepWith(0.125, 4);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(EffectCatalogueTest, RespawnBurstRunsItsEndOnceAndReturnsItself) {
  int ends = 0;
  auto* r = Pooled<RespawnEffect>({}, [&](RespawnEffect* e) { e->OnEnd = [&] { ++ends; }; });
  ASSERT_TRUE(r);
  h.StepSeconds(0.6);  // the landing event
  // The landing event runs OnEnd while the burst is still visible. The later end event hides the
  // effect and puts it in the free list without running OnEnd a second time.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(r->gameObject().activeSelf());
  h.StepSeconds(0.6);  // the end event
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(r->gameObject().activeSelf());
  EXPECT_EQ(fx.FreeList<RespawnEffect>(), std::vector<RespawnEffect*>{r});

  // Reused, it plays its events again; End alone still runs OnEnd.
  int again = 0;
  auto* r2 = Pooled<RespawnEffect>({}, [&](RespawnEffect* e) { e->OnEnd = [&] { ++again; }; });
  EXPECT_EQ(r2, r);
  // Called two frames after the start, before the landing event could run OnEnd, so the count of 1
  // comes from this call.
  r2->End();
  EXPECT_EQ(again, 1);
  EXPECT_FALSE(r2->gameObject().activeSelf());
}

TEST_F(EffectCatalogueTest, StageOpenReplaysWithAFreshReturnTime) {
  auto set = [](StageOpenEffect* e) { e->SetAutoRemove(true, 3.5f); };
  auto* s = Pooled<StageOpenEffect>({}, set);
  ASSERT_TRUE(s);
  // Two of the 3.5 seconds pass, then the effect is returned early with that time still on its
  // counter.
  h.StepWith(0.5, 4);
  EXPECT_GT(s->deltaTime, 1.9f);
  fx.ReturnMultiEffect(s);
  auto* again = Pooled<StageOpenEffect>({}, set);
  ASSERT_EQ(again, s);
  // Only the two frames stepped by Pooled may be counted. With the old 2 s kept, the effect would
  // vanish during the next 3 s; counted afresh, it is still there at 3 s and gone at 4 s.
  EXPECT_LE(s->deltaTime, 0.05f);
  h.StepWith(0.5, 6);  // 3 s
  EXPECT_TRUE(s->gameObject().activeSelf());
  h.StepWith(0.5, 2);
  EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(EffectCatalogueTest, RewardCoinTakesTheBattleSpriteOrKeepsItsOwn) {
  auto* coin = Pooled<UnitGoodsEffect>();
  ASSERT_TRUE(coin);
  EXPECT_TRUE(coin->tweenObj->activeSelf());
  ASSERT_EQ(coin->tweenAnimArr.size(), 1u);
  auto own = std::make_shared<engine::Sprite>();
  // Stands in for the template's picture, so that the checks can tell a kept sprite from a
  // replaced one by its pointer.
  coin->goodsSpr->sprite = own;
  fx.ReturnMultiEffect(coin);
  // The result is not needed: the coin just returned is the free one, so this call plays it again.
  Pooled<UnitGoodsEffect>();
  EXPECT_EQ(coin->goodsSpr->sprite, own);  // no battle page

  auto rune = std::make_shared<engine::Sprite>();
  // The sprite source is a slot on the class, not on one coin, so it applies to coins played from
  // here on. The lambda holds its own share of the sprite, which therefore outlives this test's
  // local.
  UnitGoodsEffect::StageRewardSprite() = [rune] { return rune; };
  fx.ReturnMultiEffect(coin);
  EXPECT_EQ(Pooled<UnitGoodsEffect>(), coin);
  EXPECT_EQ(coin->goodsSpr->sprite, rune);
  // Reuse has to start the coin's tween again as well, not just change its picture.
  EXPECT_TRUE(coin->tweenAnimArr[0]->tween().IsPlaying());
}

TEST_F(EffectCatalogueTest, FeverShowsOnPlayAndHidesOnStop) {
  fx.Play<FeverEffect>({});
  h.Step(2);
  FeverEffect* f = fx.Get<FeverEffect>();
  ASSERT_TRUE(f);
  // Stop hides the instance but keeps it, so the pointer stays valid and the next Play shows it at
  // once, with no frame in between.
  fx.Stop<FeverEffect>();
  EXPECT_FALSE(f->gameObject().activeSelf());
  fx.Play<FeverEffect>({});
  EXPECT_TRUE(f->gameObject().activeSelf());
}

}  // namespace
