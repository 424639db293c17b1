/*
 * Runs the tutorial's pointing-hand, multi-arrow and conversation steps one at a time and checks
 * where things stand at chosen moments. A test registers its targets or texts first, then calls
 * Run with a setup function that fills in the step's fields while the map is being built. Time
 * passes through the harness h, by frames or by seconds, and each flight is checked just before
 * and just after its expected end. Parts made inside a setup are kept in outer references, since a
 * finished step takes its own objects with it.
 */
#include <string>

#include "data/tables/Localize.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/tutorial/StepTestBed.h"
#include "tutorial/TutorialEntityBeggarStop.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityMoveClickObj.h"
#include "tutorial/TutorialEntityWaitClickMoveMulti.h"
#include "tutorial/TutorialMap.h"
#include "ui/UISystem.h"
#include "village/InGameBeggar.h"
#include "village/InGameFocusArrow.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupBarracksUpgrade.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialHandAndTalkStepsTest : public StepTestBed {
 protected:
  // A text in Korean and English only.
  void Text(const std::string& key, const std::string& words) {
    // Both languages get the same words, so a test's result does not depend on which of the two is
    // selected.
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->ko(words);
    row->en(words);
    AddRow<Kestovar::Localize>(row, key);
  }
  // The open barracks-upgrade panel with `cards` unlocked cards, their buttons 300 apart.
  PopupBarracksUpgrade& Panel(int cards) {
    root.UISystem().OpenUI<PopupBarracksUpgrade>();
    // A frame passes between opening the panel and looking it up.
    h.Step();
    auto* panel = root.UISystem().GetUI<PopupBarracksUpgrade>();
    // This is EXPECT and not ASSERT because gtest's fatal assertions compile only in functions
    // that return void, and this one returns a reference.
    EXPECT_NE(panel, nullptr);
    for (int i = 0; i < cards; ++i) {
      engine::GameObject& view =
          ItemCardButtonUpgrade::Build(panel->gameObject(), "Card" + std::to_string(i));
      auto* card = view.GetComponent<ItemCardButtonUpgrade>();
      if (card->lockObj) card->lockObj->SetActive(false);
      // Card i has its button at x = 240 + 300 * i: 240, 540 and 840 for three cards. The arrow
      // test relies on these numbers.
      card->GetUpBtnTrans()->position({240.f + 300 * i, 400, 0});
      panel->cardList.emplace_back(card);
    }
    return *panel;
  }
  // Builds a controller with one looping one-second clip per name and a state of the same name, so
  // a test can read the current state's name to see what was played.
  static std::shared_ptr<const engine::anim::AnimatorController> States(
      std::initializer_list<const char*> names) {
    return engine::anim::AnimatorController::Build([&](engine::anim::AnimatorController::Builder& b) {
      for (const char* name : names) {
        auto clip = std::make_shared<engine::anim::AnimationClip>();
        clip->name = name;
        clip->length = 1;
        clip->loop = true;
        b.Clip(clip);
        b.State(name, name);
      }
      // The first name is the starting state. The list must not be empty, because its first
      // element is read here.
      b.Default(*names.begin());
    });
  }
  engine::ui::Text* Talk(const std::string& key, bool beggar = false) {
    engine::Ref<engine::ui::Text> field;
    // One setup serves both kinds of step, because the beggar stop is accepted as a conversation.
    // The speech bubble is stored in the step and in the outer reference together, which is how
    // the caller gets the text field after Run.
    auto setup = [&](TutorialMapBuilder& map, TutorialEntityConversation& s) {
      s.npcTextKey = key;
      s.context = field = &map.AddSpeechBubble(s, {0, -600});
    };
    if (beggar)
      Run<TutorialEntityBeggarStop>(setup);
    else
      Run<TutorialEntityConversation>(setup);
    return field.get();
  }
  // Looks the step up afresh at each call, so it has to be asked while the conversation's map
  // still exists.
  TutorialEntityConversation* Line() const {
    return StepOf<TutorialEntityConversation>("Tutorial_2", "Step");
  }
};

// ---- the hand

TEST_F(TutorialHandAndTalkStepsTest, TheHandPlaysShowFliesFromItsStartAndEndsAsItArrives) {
  engine::GameObject& target = Element("Target", {200, 100}, {300, 500});
  Register(target, TutorialIdent::FarmBtn);
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::ui::RectTransform> mask;
  Run<TutorialEntityMoveClickObj>([&](TutorialMapBuilder& map, TutorialEntityMoveClickObj& s) {
    s.id = TutorialIdent::FarmBtn;
    s.duration = 1.0f;
    // With this flag the hand starts at startScreenPos. Without it, as the next test shows, it
    // starts in the middle of the screen.
    s.IsStartPos = true;
    s.startScreenPos = {100, 200, 0};
    s.mask = true;
    s.maskTrans = mask = &map.AddMask(s);
    hand = &map.AddHand(s);
    s.ClickObj = &hand->transform();
  });
  ASSERT_TRUE(hand);
  h.Step();
  ASSERT_FALSE(Finished());
  // Checked again after the frame, because the hand would be gone if the step had ended in it and
  // the lines below dereference it.
  ASSERT_TRUE(hand);
  ASSERT_NE(hand->GetComponent<engine::anim::Animator>(), nullptr);
  EXPECT_EQ(hand->GetComponent<engine::anim::Animator>()->CurrentState(0).name, "Show");
  EXPECT_TRUE(mask->gameObject().activeSelf());
  // The mask reaches 150 to each side of the target's centre, which is 1.5 times half its width of
  // 200. Its left edge is therefore at pixel 150 of 1080, about 0.139.
  EXPECT_NEAR(mask->anchorMin().x, (300 - 150) / 1080.f, 1e-4f);
  // Still at its start through the delay.
  EXPECT_NEAR(hand->transform().position().x, 100, 0.5f);
  // The hand goes with its step: where it is just before the end tells the way.
  h.StepSeconds(1.15);
  // The end is bracketed: still flying 1.15 s after the first frame, finished at 1.22 s. That
  // leaves about 0.2 s of delay on top of the duration of 1 s.
  EXPECT_FALSE(Finished());
  EXPECT_NEAR(hand->transform().position().x, 300, 2);
  EXPECT_NEAR(hand->transform().position().y, 500, 2);
  h.StepSeconds(0.07);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialHandAndTalkStepsTest, TheHandStartsAtTheMiddleOfTheCameraInWholePixels) {
  engine::Camera& cam = Camera();
  Register(Building("Farm", {2, 2}, {2, 3, 0}), TutorialIdent::FarmBase);
  engine::Ref<engine::Transform> hand;
  Run<TutorialEntityMoveClickObj>([&](TutorialMapBuilder& map, TutorialEntityMoveClickObj& s) {
    s.id = TutorialIdent::FarmBase;
    hand = s.ClickObj = &map.AddHand(s).transform();
  });
  // Half of 1080 by 1920, compared exactly, so a start that is off by a fraction of a pixel fails.
  EXPECT_EQ(hand->position(), (engine::Vector3{540, 960, 0}));
  h.StepSeconds(0.68);
  EXPECT_FALSE(Finished());
  // The target is a building in the world, so the hand's goal is its position projected to screen
  // pixels by the same camera.
  const engine::Vector3 end = cam.WorldToScreenPoint({2, 3, 0});
  EXPECT_NEAR(hand->position().x, end.x, 2);
  EXPECT_NEAR(hand->position().y, end.y, 2);
  h.StepSeconds(0.04);
  EXPECT_TRUE(Finished());
}

// Neither target is registered, yet the outcomes differ. ItemBattleHero ends the step within Run,
// while LabBtn keeps it waiting with the skip button shown as the way out.
TEST_F(TutorialHandAndTalkStepsTest, AnUnavailableDynamicTargetEndsTheHandAndAMissingRegisterHoldsIt) {
  Run<TutorialEntityMoveClickObj>([](TutorialMapBuilder& map, TutorialEntityMoveClickObj& s) {
    s.id = TutorialIdent::ItemBattleHero;
    s.ClickObj = &map.AddHand(s).transform();
  });
  EXPECT_TRUE(Finished());

  EndMap();
  Run<TutorialEntityMoveClickObj>([](TutorialMapBuilder& map, TutorialEntityMoveClickObj& s) {
    s.id = TutorialIdent::LabBtn;
    s.ClickObj = &map.AddHand(s).transform();
  });
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(MapObject("Tutorial_2")->GetComponent<TutorialMap>()->skipBtn->gameObject().activeSelf());
}

TEST_F(TutorialHandAndTalkStepsTest, AHandSkippedInFlightArrivesAtNothing) {
  Register(Element("Target", {200, 100}, {300, 500}), TutorialIdent::FarmBtn);
  // The hand is a child of the UI root and not of the step, so removing the map does not destroy
  // it and its flight can outlast the step that began it.
  auto hand = engine::GameObject::CreateUI("LooseHand", &uiRoot->transform());
  engine::Ref<engine::Transform> flown(&hand->transform());
  Run<TutorialEntityMoveClickObj>([flown](TutorialMapBuilder&, TutorialEntityMoveClickObj& s) {
    s.id = TutorialIdent::FarmBtn;
    s.ClickObj = flown;
  });
  MapObject("Tutorial_2")->GetComponent<TutorialMap>()->OnClickSkip();
  h.Step(2);
  ASSERT_EQ(MapObject("Tutorial_2"), nullptr);
  // The hand lives on outside the map; its arrival finds no step.
  h.StepSeconds(1);
  // The flight still reaches the target's x of 300, and its completion must cope with the step
  // being gone without logging an error.
  EXPECT_NEAR(flown->position().x, 300, 0.01f);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialHandAndTalkStepsTest, TheArrowsWithoutThePanelEndAtOnce) {
  Run<TutorialEntityWaitClickMoveMulti>(
      [](TutorialMapBuilder&, TutorialEntityWaitClickMoveMulti& s) { s.id = TutorialIdent::UpgradePanel; });
  EXPECT_TRUE(Finished());
}

// Three buttons but two arrows: the arrows go to the first two buttons, at x 240 and 540, and the
// third at 840 gets none. Both arrows land together, so the step has to guard against ending
// twice.
TEST_F(TutorialHandAndTalkStepsTest, OneArrowFliesToEachButtonThereIsAnArrowForAndTheStepEndsOnce) {
  PopupBarracksUpgrade& panel = Panel(3);
  ASSERT_EQ(panel.GetUpgradeBtnPos().size(), 3u);
  engine::GameObject& framed = Element("PanelZone", {900, 300}, {540, 400});
  Register(framed, TutorialIdent::BarracksUpgradeCardZone);
  std::vector<engine::Ref<engine::Transform>> arrows;
  engine::Ref<engine::ui::RectTransform> mask;
  Run<TutorialEntityWaitClickMoveMulti>([&](TutorialMapBuilder& map, TutorialEntityWaitClickMoveMulti& s) {
    s.id = TutorialIdent::BarracksUpgradeCardZone;
    s.maskTrans = mask = &map.AddMask(s);
    for (const char* name : {"Arrow0", "Arrow1"}) {
      engine::GameObject& arrow = map.AddShown(s, name);
      s.arrowList.emplace_back(&arrow.AddComponent<InGameFocusArrow>());
      arrows.emplace_back(&arrow.transform());
    }
  });
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows[0]->position(), (engine::Vector3{540, 960, 0}));
  EXPECT_TRUE(mask->gameObject().activeSelf());
  int reports = 0;
  h.StepSeconds(0.68);
  EXPECT_FALSE(Finished());
  EXPECT_NEAR(arrows[0]->position().x, 240, 2);
  EXPECT_NEAR(arrows[1]->position().x, 540, 2);
  EXPECT_NEAR(arrows[1]->position().y, 400, 2);
  h.StepSeconds(0.04);
  EXPECT_TRUE(Finished());
  // Further frames give a second report time to appear before the analytics events are counted.
  h.Step(3);
  for (const auto& e : *analytics) reports += e.name == "m_tutorial" ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

// An open panel without cards offers no place to fly to. With the card zone as its id the step
// then waits and logs one error, unlike the case without a panel, where it ends at once.
TEST_F(TutorialHandAndTalkStepsTest, WithThePanelOpenButNoCardOnlyTheNoneIdentEnds) {
  Panel(0);
  Register(Element("PanelZone", {900, 300}, {540, 400}), TutorialIdent::BarracksUpgradeCardZone);
  Run<TutorialEntityWaitClickMoveMulti>([](TutorialMapBuilder&, TutorialEntityWaitClickMoveMulti& s) {
    s.id = TutorialIdent::BarracksUpgradeCardZone;
  });
  h.StepSeconds(2);
  EXPECT_FALSE(Finished());
  // Nothing will end it: the skip button is there and the log says why.
  EXPECT_TRUE(MapObject("Tutorial_2")->GetComponent<TutorialMap>()->skipBtn->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 1);
  EndMap();
  // The empty setup leaves id at its default value, and that step ends within Run.
  Run<TutorialEntityWaitClickMoveMulti>({});
  EXPECT_TRUE(Finished());
}

// ---- conversations

TEST_F(TutorialHandAndTalkStepsTest, ALineTypesAtItsUtf16LengthWithItsMarkupAndNeverABrokenTag) {
  // 15 + 2 + 8 + 8 = 33 UTF-16 units (37 bytes): 1.65 s.
  const std::string line = "<color=#FF0000>안녕</color>, friend";
  Text("str_tuto_line", line);
  engine::ui::Text* field = Talk("str_tuto_line");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "");
  // The checks run on every frame because a half-typed tag would be visible for only a few of
  // them. At 0.05 s a unit the 33 units take 1.65 s; counting the 37 bytes would take 1.85 s.
  for (int frame = 0; frame < 96; ++frame) {
    h.Step();
    const std::string& shown = field->text();
    const bool opened = shown.find("<color") != std::string::npos;
    const bool closed = shown.find("</color>") != std::string::npos;
    // Catches a cut closing tag: "<color=#FF0000>안</col" has the opening but not the closing one.
    ASSERT_EQ(opened, closed) << shown;
    // Catches a cut opening tag: "<col" contains '<' but not "<color".
    ASSERT_EQ(shown.find('<') == std::string::npos || opened, true) << shown;
  }
  EXPECT_FALSE(Line()->isNext);
  h.StepSeconds(0.06);
  EXPECT_TRUE(Line()->isNext);
  EXPECT_EQ(field->text(), line);
}

// Forty letters at 0.05 s each take 2 s, so the tap at 0.5 s falls in the middle of the typing.
// The first tap completes the line and sets isNext; the step ends on the second.
TEST_F(TutorialHandAndTalkStepsTest, ATapShowsTheWholeLineAndTheNextClosesIt) {
  Text("str_tuto_line", std::string(40, 'a'));
  engine::ui::Text* field = Talk("str_tuto_line");
  h.StepSeconds(0.5);
  EXPECT_FALSE(Line()->isNext);
  EXPECT_LT(field->text().size(), 40u);
  h.TapScreen({10, 10});
  EXPECT_EQ(field->text(), std::string(40, 'a'));
  EXPECT_TRUE(Line()->isNext);
  EXPECT_FALSE(Finished());
  // The killed typing does not come back.
  h.StepSeconds(2);
  EXPECT_EQ(field->text(), std::string(40, 'a'));
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialHandAndTalkStepsTest, ALineLeftAloneNeedsOneTapAndAPressBegunBeforeTheStepCounts) {
  Text("str_tuto_line", std::string(40, 'a'));
  Talk("str_tuto_line");
  h.StepSeconds(2.1);
  // At 2.1 s the typing has ended by itself, so isNext is set without a tap and the next tap
  // closes the conversation.
  EXPECT_TRUE(Line()->isNext);
  h.PointerDown({10, 10});
  h.Step();
  h.PointerUp({10, 10});
  h.Step();
  EXPECT_TRUE(Finished());
  // A finger down before the next conversation starts, lifted once it runs.
  EndMap();
  h.PointerDown({10, 10});
  h.Step();
  Talk("str_tuto_line");
  h.PointerUp({10, 10});
  h.Step();
  // The line needs 2 s to type and has barely begun, so isNext can come only from the release. The
  // press itself happened before the step existed.
  EXPECT_TRUE(Line()->isNext);
}

// The other row gives the text table content without this key. The fallback is typed like any
// line: its 20 characters take about 1 s of the 3 s allowed.
TEST_F(TutorialHandAndTalkStepsTest, AKeyWithoutATextTypesItsMissingTextForm) {
  Text("str_other", "other");
  engine::ui::Text* field = Talk("str_tuto_none");
  h.StepSeconds(3);
  EXPECT_EQ(field->text(), "empty!!str_tuto_none");
}

TEST_F(TutorialHandAndTalkStepsTest, TheBeggarStopLetsTheFirstWalkerRunOnAtTheClosingTap) {
  Camera();
  Text("str_tuto_line", "wait");
  auto walkerObject = engine::GameObject::Create("Walker");
  auto& walker = walkerObject->AddComponent<InGameBeggar>();
  walker.enabled(false);
  auto& anim = walkerObject->AddComponent<engine::anim::Animator>();
  anim.controller = States({"Idle", "Run"});
  walker.curProductAnim = &anim;
  // The walker must be in the list before the conversation starts, as the step has already picked
  // it when Run returns.
  village->activeObjs.emplace_back(&walker);
  Talk("str_tuto_line", true);
  auto* step = StepOf<TutorialEntityBeggarStop>("Tutorial_2", "Step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->beggar.get(), &walker);
  EXPECT_EQ(walkerObject->transform().localScale(), (engine::Vector3{1, 1, 1}));
  // This tap completes the text and leaves the walker in Idle. The second one closes the
  // conversation and sends it into Run, which shows after one more frame.
  h.TapScreen({10, 10});
  h.Step();
  EXPECT_EQ(anim.CurrentState(0).name, "Idle");
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
  h.Step();
  EXPECT_EQ(anim.CurrentState(0).name, "Run");
}

// With no walker in the village the step has nothing to stop or release, and the same two taps
// must end it without an error.
TEST_F(TutorialHandAndTalkStepsTest, TheBeggarStopWithoutAWalkerIsAPlainConversation) {
  Text("str_tuto_line", "wait");
  Talk("str_tuto_line", true);
  h.TapScreen({10, 10});
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace tuttest
