// The buff choice of a subjugation run: the offer over its four rows, the choice, the start (also
// behind an advertisement), the skip for a ticket and a stage past the island's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/ItemSubjugationBuffIcon.h"
#include "battle_screens/ItemSubjugationSkip.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupGetRewardInfoVictory.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationBuffIcon.h"
#include "data/tables/SubjugationStage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "tests/support/BattleFixture.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

// A property type below zero marks a buff for all units. Its sign is dropped when the description
// is built, and no picture row exists for it.
constexpr int kAnyGrade = -999;

// Tests open the popup through the UI system, turn on a row's toggle, press start or skip by
// calling the handler, and then read the outcome from the party record, the item record and the
// logged events. The tables are filled in the constructor because Init reads them when the popup
// is drawn.
class PopupSubjugationBuffTest : public BattleFixture {
 protected:
  PopupSubjugationBuffTest() {
    // Two stages make up the island, so stage 1 reads as 1/2 and stage 3 lies past the end.
    for (int order : {1, 2}) {
      auto row = std::make_shared<Kestovar::SubjugationStageData>();
      row->order(order);
      row->subjugation_chapter(1);
      // Only stage 2 has the advertisement choice in its row. Tests that pass the flag to Init
      // themselves can still ask for the fourth place on stage 1.
      row->ad_choice(order == 2 ? 1 : 0);
      AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
    }
    // One battle buff for each place, the place's number times ten its id.
    for (int place = 1; place <= 4; ++place) {
      auto row = std::make_shared<Kestovar::SubjugationBuffData>();
      row->idx(place * 10);
      row->desc("str_subjugation_buff_desc_1_1");
      row->character_type(1);
      row->property_type(kAnyGrade);
      row->buff_type(1);
      row->buff_value(place);
      // With a single candidate per place the draw has one possible result, so a shown buff id
      // tells which place it came from: 30 can only be place 3.
      row->buff_choice_location(place);
      row->rate(1);
      AddRow<Kestovar::SubjugationBuff>(row, std::to_string(place * 10));
    }
    party().CurChapter = 1;
    // The map goes from island to last cleared stage. Zero means nothing is cleared, so the next
    // stage is 1.
    party().ClearStage = {{1, 0}};
  }
  SubjugationData& party() { return *mode().Subjugation(); }
  // Leaves only the given places with a candidate.
  void Places(const std::vector<int>& places) {
    auto buffs = Kestovar::PlayerContext::Table<Kestovar::SubjugationBuff>();
    for (int place = 1; place <= 4; ++place) {
      const bool on = std::find(places.begin(), places.end(), place) != places.end();
      // Place 0 takes a buff out of the offer while its row stays in the table. All four rows are
      // set on each call, so a later call can bring a buff back: after {1, 3, 4}, calling with {1,
      // 2, 4} restores 20 and removes 30.
      buffs->GetData(place * 10)->buff_choice_location(on ? place : 0);
    }
  }
  // Opens the buff choice for island 1. The pointer is filled by the opening callback, which may
  // run some frames after the call, so the harness steps until it is set. The further half second
  // lets the opening go on before a test looks at the screen.
  PopupSubjugationBuff& Open(bool ad, int stage, int openStart = 0) {
    PopupSubjugationBuff* popup = nullptr;
    root.UISystem().OpenUI<PopupSubjugationBuff>([&](PopupSubjugationBuff& p) {
      popup = &p;
      p.Init(ad, 1, stage, openStart);
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    h.StepSeconds(0.5);
    return *popup;
  }
  // Gives one character per row in list order, '1' for a visible one, so "1110" means that the
  // fourth is hidden. A null row counts as hidden.
  static std::string Pattern(const PopupSubjugationBuff& popup) {
    std::string s;
    for (const auto& row : popup.instItems) s += row && row->gameObject().activeSelf() ? '1' : '0';
    return s;
  }
  // Asks whether the buttons accept a press, not whether they can be seen; the skip button may
  // also be hidden altogether.
  static bool CanGo(const PopupSubjugationBuff& popup) {
    return popup.startBtn->interactable() && popup.skipBtn->interactable();
  }
  KvMaxProp& ads() { return root.PluginSystem().ADProp(); }
  // This overload asks whether a screen is showing. It looks at the whole hierarchy, so a screen
  // under an inactive parent counts as closed, and a closed screen can still be read through its
  // reference.
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
};

TEST_F(PopupSubjugationBuffTest, TheOfferWalksThePlacesRetryingAnEmptyOneAndKeepsTheFourthForAdvertisements) {
  struct Case {
    std::vector<int> places;
    bool ad;
    std::string shown;
    std::vector<int> buffs;  // of the shown rows, in order
  };
  // The walk stays on a place that has no candidate. With {1, 3, 4} the first row takes 10, then
  // the remaining rows all ask for place 2 and stay hidden, although 30 and 40 exist. With {1, 2,
  // 4} it halts at place 3 in the same way, so the advertisement flag changes nothing there.
  const Case cases[] = {
      {{1, 2, 3, 4}, true, "1111", {10, 20, 30, 40}},
      {{1, 2, 3, 4}, false, "1110", {10, 20, 30}},
      {{1, 3, 4}, true, "1000", {10}},
      {{1, 2, 4}, false, "1100", {10, 20}},
      {{1, 2, 4}, true, "1100", {10, 20}},
  };
  PopupSubjugationBuff* popup = nullptr;
  // The first case opens the popup and the later ones redraw it with Init, so rows left visible by
  // an earlier case must be hidden again: the second case expects the fourth row of the first to
  // be gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + (c.ad ? " ad" : ""));
    Places(c.places);
    if (!popup)
      popup = &Open(c.ad, 1);
    else
      popup->Init(c.ad, 1, 1, 0);
    // Hidden rows stay in the list, so its size is four whatever is offered. The indexing below
    // depends on that.
    ASSERT_EQ(popup->instItems.size(), 4u);
    EXPECT_EQ(Pattern(*popup), c.shown);
    std::vector<int> buffs;
    for (const auto& row : popup->instItems)
      if (row->gameObject().activeSelf()) buffs.push_back(row->BuffIdx);
    EXPECT_EQ(buffs, c.buffs);
    if (c.shown[3] == '1') {
      EXPECT_TRUE(popup->instItems[3]->AdsBuff);
      EXPECT_TRUE(popup->instItems[3]->AdObj->activeSelf());
    }
    // The advertisement mark belongs to the fourth row, so the third must be without it in all
    // five cases, shown or not.
    EXPECT_FALSE(popup->instItems[2]->AdsBuff);
  }
}

TEST_F(PopupSubjugationBuffTest, AfterInitNothingIsChosenAndAtMostOneToggleIsOn) {
  PopupSubjugationBuff& popup = Open(false, 1);
  // A choice is made first so that the checks after Init prove it was cleared, rather than never
  // made.
  popup.instItems[0]->toggle->isOn(true);
  popup.Init(false, 1, 1, 0);
  for (const auto& row : popup.instItems) EXPECT_FALSE(row->IsToggleOn());
  EXPECT_EQ(popup.selectBuff.get(), nullptr);
  EXPECT_FALSE(popup.startBtn->interactable());
  EXPECT_FALSE(popup.skipBtn->interactable());
  popup.instItems[0]->toggle->isOn(true);
  EXPECT_TRUE(CanGo(popup));
  EXPECT_EQ(popup.selectBuff.get(), popup.instItems[0].get());
  // Turning on a second row turns off the first and moves the selection, so the popup holds one
  // choice at a time.
  popup.instItems[1]->toggle->isOn(true);
  EXPECT_FALSE(popup.instItems[0]->IsToggleOn());
  EXPECT_EQ(popup.selectBuff.get(), popup.instItems[1].get());
  EXPECT_TRUE(popup.instItems[1]->onBg->activeSelf());
  EXPECT_FALSE(popup.instItems[0]->onBg->activeSelf());
  // The description names the property by the absolute value of its type.
  const std::string expected =
      engine::Format(Kestovar::SharedPopups::Text("str_subjugation_buff_desc_1_1"),
                     Kestovar::SharedPopups::Text("str_subjugation_buff_property_type_999"), 2);
  // The second row holds buff 20, whose property type is -999 and whose value is 2, so the key
  // ends in 999 and the last argument is 2.
  EXPECT_EQ(popup.instItems[1]->textDesc->text(), expected);
}

TEST_F(PopupSubjugationBuffTest, WithNothingOfferedTheRunGoesOnWithoutABuff) {
  Places({});
  PopupSubjugationBuff& popup = Open(true, 1);
  EXPECT_EQ(Pattern(popup), "0000");
  // Nothing can be chosen here, so both buttons are enabled without a choice. This differs from a
  // stage past the end, where the rows are equally empty but start stays disabled.
  EXPECT_TRUE(CanGo(popup));
  popup.OnClickStart();
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_TRUE(party().BuffIdxs.empty());
}

TEST_F(PopupSubjugationBuffTest, AnAdvertisementBuffHoldsTheStartUntilTheAnswerAndIsAppliedOnlyOnSuccess) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success);
    // The first pass leaves buff 40 in the record, which would spoil the check of the failed
    // advertisement.
    party().BuffIdxs.clear();
    PopupSubjugationBuff& popup = Open(true, 2);
    ASSERT_EQ(Pattern(popup), "1111");
    popup.instItems[3]->toggle->isOn(true);
    popup.OnClickStart();
    // Pressing start with the fourth row chosen only asks for the advertisement. The popup stays
    // open and the record stays empty until the result arrives.
    EXPECT_TRUE(Open(popup));
    EXPECT_EQ(ads().adType, KvMaxProp::AdRewardType::Subjugation);
    EXPECT_TRUE(party().BuffIdxs.empty());
    ASSERT_TRUE(ads().OnRewardResult != nullptr);
    // The test plays the platform's part and reports the result itself. Either answer closes the
    // popup, but a failure leaves the run without the buff.
    ads().onRewardResult(success);
    h.StepSeconds(1);
    EXPECT_FALSE(Open(popup));
    EXPECT_EQ(party().BuffIdxs, success ? std::vector<int>{40} : std::vector<int>{});
  }
}

TEST_F(PopupSubjugationBuffTest, ASkipTakesOneTicketRecordsTheStageAndLogsIt) {
  auto ticket = Potions(PopupSubjugationBuff::kSkipTicket, 2);
  PopupSubjugationBuff& popup = Open(false, 1);
  ASSERT_TRUE(popup.skipBtn->gameObject().activeSelf());
  // The text reads tickets needed over tickets held.
  EXPECT_EQ(popup.skipCountText->text(), "1/2");
  popup.instItems[0]->toggle->isOn(true);
  // Events logged while opening are dropped, so the count of one below belongs to the skip alone.
  events->clear();
  popup.OnClickSkip();
  // No time is stepped after the press: the ticket, the buff, the cleared stage and the event are
  // all settled inside the call.
  EXPECT_EQ(ticket->Count, 1);
  EXPECT_EQ(party().BuffIdxs, std::vector<int>{10});
  EXPECT_EQ(party().ClearedStageList, std::vector<int>{1});
  EXPECT_EQ(party().GetNextStageIdx(1), 2);
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_subjugation_start");
  // A skip is logged under the same event name as an ordinary start, and carries a parameter that
  // marks it.
  EXPECT_TRUE((*events)[0].Has("skip"));
}

TEST_F(PopupSubjugationBuffTest, ASkipWithoutATicketOnlyToastsAndAnEmptyRecordReadsZero) {
  // The fixture is asked for a negative count, and the record is expected to read 0.
  auto ticket = Potions(PopupSubjugationBuff::kSkipTicket, -3);
  PopupSubjugationBuff& popup = Open(false, 1);
  EXPECT_EQ(ticket->Count, 0);
  EXPECT_EQ(popup.skipCountText->text(), "1/0");
  popup.instItems[0]->toggle->isOn(true);
  popup.OnClickSkip();
  Kestovar::PopupToastmessage* toast = nullptr;
  // The toast opens through the UI system and may take some frames, so the test steps until it can
  // be found.
  ASSERT_TRUE(h.StepUntil([&] { return (toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>()); }, 1));
  EXPECT_EQ(toast->message->text(), engine::Format(Kestovar::SharedPopups::Text("str_currency_lack_title"),
                                                   Kestovar::SharedPopups::Text("str_item_name_401")));
  // The ticket is checked before anything is written: with none held, neither the buff nor the
  // cleared stage is recorded and the choice stays open.
  EXPECT_TRUE(party().BuffIdxs.empty());
  EXPECT_TRUE(party().ClearedStageList.empty());
  EXPECT_TRUE(Open(popup));
}

TEST_F(PopupSubjugationBuffTest, PastTheIslandsLastStageNothingIsOfferedAndNothingStarts) {
  // The island has two stages, so stage 3 has no row. All four places have candidates and the
  // advertisement is allowed, yet nothing may be offered.
  PopupSubjugationBuff& popup = Open(true, 3);
  EXPECT_EQ(Pattern(popup), "0000");
  EXPECT_FALSE(popup.startBtn->interactable());
  EXPECT_FALSE(popup.skipBtn->gameObject().activeSelf());
  // Calling the handler directly bypasses the disabled button, so the handler itself has to
  // refuse.
  popup.OnClickStart();
  EXPECT_TRUE(Open(popup));
}

}  // namespace

namespace {

TEST_F(PopupSubjugationBuffTest, StartingFromTheStageInformationOpensTheBattleOfTheNextStageAndLogsIt) {
  PopupSubjugationBuff& popup = Open(false, 1, 1);
  ASSERT_TRUE(popup.openAtStart);
  // An openStart of -1 keeps the flag as it was, so a redraw does not lose where the popup was
  // opened from. The row is turned on after this call because Init clears the choice.
  popup.Init(false, 1, 1, -1);
  EXPECT_TRUE(popup.openAtStart);
  popup.instItems[0]->toggle->isOn(true);
  events->clear();
  popup.OnClickStart();
  PageBattle* page = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (page = root.UISystem().GetUI<PageBattle>()) != nullptr; }, 5));
  h.StepSeconds(0.5);
  EXPECT_TRUE(page->subjugation);
  EXPECT_EQ(page->stageNum, 1);
  EXPECT_EQ(page->stageSub, 1);
  EXPECT_EQ(party().BuffIdxs, std::vector<int>{10});
  // Opening the battle may log other events too, so the name is searched for instead of expecting
  // exactly one event.
  bool logged = false;
  for (const auto& e : *events) logged = logged || e.name == "m_subjugation_start";
  EXPECT_TRUE(logged);
  EXPECT_FALSE(Open(popup));
}

}  // namespace

namespace {

// Reads the count from the player's item record, passing over null entries. An item without an
// entry gives -1, which keeps it apart from one held zero times.
int HeldCount(IUserDataMode& mode, int itemId) {
  for (const auto& item : mode.ItemData())
    if (item && item->ItemID == itemId) return item->Count;
  return -1;
}

TEST_F(PopupSubjugationBuffTest, ASkipGrantsTheStagesRewardsAndTheirCloseOffersTheNextStage) {
  auto stage1 = Kestovar::PlayerContext::Table<Kestovar::SubjugationStage>()->GetData(1);
  // The three reward lists run in parallel: the first entry grants 5 tickets and the second 2 of
  // item 301.
  stage1->clear_reward_type({3, 3});
  stage1->clear_reward_idx({PopupSubjugationBuff::kSkipTicket, 301});
  stage1->clear_reward_value({5, 2});
  Potions(PopupSubjugationBuff::kSkipTicket, 1);
  Potions(301, 0);
  PopupSubjugationBuff& popup = Open(false, 1);
  popup.OnClickSkip();
  PopupGetRewardInfoVictory* rewards = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] { return (rewards = root.UISystem().GetUI<PopupGetRewardInfoVictory>()) != nullptr; }, 5));
  h.StepSeconds(0.5);
  // One ticket is held, the skip spends it and the reward adds five: 1 - 1 + 5 = 5.
  EXPECT_EQ(HeldCount(mode(), PopupSubjugationBuff::kSkipTicket), 5);
  EXPECT_EQ(HeldCount(mode(), 301), 2);
  ASSERT_EQ(rewards->itemList.size(), 2u);
  EXPECT_TRUE(rewards->itemList[1]->gameObject().activeSelf());
  // A shorter list later hides the extra view.
  rewards->Init(3, 301, engine::BigInteger(1), false);
  EXPECT_FALSE(rewards->itemList[1]->gameObject().activeSelf());
  // Drawing a reward does not grant it, so the count stays at 2 after the second Init.
  EXPECT_EQ(HeldCount(mode(), 301), 2);

  rewards->gotoWorldMapBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_FALSE(Open(*rewards));
  EXPECT_FALSE(Open(popup));
  auto* islands = root.UISystem().GetUI<PopupStageSubjugation>();
  ASSERT_NE(islands, nullptr);
  EXPECT_TRUE(Open(*islands));
  // The buff choice now holds the next stage, with its advertisement place.
  EXPECT_EQ(popup.stageIdx, 2);
  // The popup was opened with the flag off. It is on now because it was taken from stage 2's own
  // row.
  EXPECT_TRUE(popup.adComp);
}

}  // namespace

namespace {

// A village whose loading does nothing, so a test can register one that has just a camera.
class BedCamp : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

TEST_F(PopupSubjugationBuffTest, TheSkipExplanationOpensOnceAndTheNextTouchAnywhereClosesIt) {
  // The explanation listens for touches on the village's camera, so the camera and village are
  // registered before the popup is opened.
  auto cameraObject = engine::GameObject::Create("Main Camera");
  auto& cam = cameraObject->AddComponent<engine::Camera>();
  PanAndZoom& camera = cameraObject->AddComponent<PanAndZoom>();
  camera.cam = &cam;
  auto& village = engine::GameObject::Create("Village")->AddComponent<BedCamp>();
  village.ingameCamera = &camera;
  root.InGameSystem().RegisteInGame(&village);
  Define("subjugation_clearing_sp_rate", 150);

  PopupSubjugationBuff& popup = Open(false, 1);
  ASSERT_EQ(popup.skipDescTextArr.size(), 3u);
  popup.RefreshText();
  EXPECT_EQ(popup.skipDescTextArr[2]->text(),
            engine::Format(Kestovar::SharedPopups::Text("str_subjugation_skip_warining_3"), 150));
  EXPECT_FALSE(popup.skipDescObj->activeSelf());
  // Others may be listening already, so the checks compare with this count instead of with fixed
  // numbers.
  const int before = camera.onStartEveryTouch.listenerCount();
  popup.skipDescBtn->onClick.Invoke();
  // A second press while the explanation is open must not subscribe again; otherwise the count
  // would be two higher.
  popup.skipDescBtn->onClick.Invoke();
  EXPECT_TRUE(popup.skipDescObj->activeSelf());
  EXPECT_EQ(camera.onStartEveryTouch.listenerCount(), before + 1);
  camera.onStartEveryTouch.Invoke();
  EXPECT_FALSE(popup.skipDescObj->activeSelf());
  // Closing also removes the listener, so later touches have nothing left to call.
  EXPECT_EQ(camera.onStartEveryTouch.listenerCount(), before);
}

}  // namespace

namespace {

TEST_F(PopupSubjugationBuffTest, TheStageProgressIsTheRealQuotientAndOnlyLivingHeroesShow) {
  OwnHero(kHero, 1000);
  OwnHero(kHero2, 1000);
  party().HeroSlot.Clear();
  party().HeroHp.clear();
  // Slot 0 has fallen; slot 1 holds hero 10202 alive, slot 2 hero 10101 alive, the rest are empty.
  for (int hero : {kHero, kHero2, kHero, -1, -1}) party().HeroSlot.Add(hero);
  // Health runs parallel to the slots, with -1 for an empty one. The same hero sits in slots 0 and
  // 2 with different health, so life must be judged by slot: slot 0 is left out and slot 2 is
  // shown.
  party().HeroHp = {0, 400, 900, -1, -1};
  PopupSubjugationBuff& popup = Open(false, 1);
  // Stage 1 of 2 gives 0.5, where a division of integers would give 0.
  EXPECT_FLOAT_EQ(popup.stageSlider->value(), 0.5f);
  EXPECT_EQ(popup.stageSliderText->text(), "1/2");
  std::vector<int> shown;
  for (const auto& row : popup.heroIcon)
    if (row->gameObject().activeSelf()) shown.push_back(row->HeroIdx());
  EXPECT_EQ(shown, (std::vector<int>{kHero2, kHero}));
  // The next draw follows the record: the fallen hero back, the rows follow.
  party().HeroHp[0] = 300;
  popup.Init(false, 1, 2, 0);
  EXPECT_FLOAT_EQ(popup.stageSlider->value(), 1.0f);
  shown.clear();
  for (const auto& row : popup.heroIcon)
    if (row->gameObject().activeSelf()) shown.push_back(row->HeroIdx());
  // The icons follow slot order, so the revived slot comes first again and pushes the others back
  // by one.
  EXPECT_EQ(shown, (std::vector<int>{kHero, kHero2, kHero}));
}

TEST_F(PopupSubjugationBuffTest, EveryDrawPlaysTheListsShowFromItsStart) {
  // The show animation outlasts the half second spent in Open and is over a second later. Init
  // must start it again even though the popup stayed open.
  PopupSubjugationBuff& popup = Open(false, 1);
  h.Step();
  EXPECT_EQ(popup.buffListAnim->CurrentState(0).name, "Show");
  h.StepSeconds(1);
  EXPECT_EQ(popup.buffListAnim->CurrentState(0).name, "Idle");
  popup.Init(false, 1, 1, 0);
  h.Step();
  EXPECT_EQ(popup.buffListAnim->CurrentState(0).name, "Show");
}

TEST_F(PopupSubjugationBuffTest, ABuffsPicturesShowWhereTheirIconRowsExist) {
  // An icon row is keyed by a column and a value. The columns stand for the character type, the
  // property type and the buff type in that order, so (2, 3) is the picture of property type 3.
  auto icon = [this](int column, int value) {
    auto row = std::make_shared<Kestovar::SubjugationBuffIconData>();
    row->column_type(column);
    row->column_idx(value);
    row->icon("Skill_Icon_Subj_" + std::to_string(column) + "_" + std::to_string(value));
    AddRow<Kestovar::SubjugationBuffIcon>(row, std::to_string(column), std::to_string(value));
  };
  icon(1, 1);
  icon(2, 3);
  icon(3, 1);
  PopupSubjugationBuff& popup = Open(false, 1);
  ItemSubjugationBuffIcon& pictures = *popup.instItems[0]->buffIcon;
  // Buff 10 is for all units: there is no picture of "all".
  EXPECT_TRUE(pictures.iconChar->gameObject().activeSelf());
  EXPECT_FALSE(pictures.iconProp->gameObject().activeSelf());
  EXPECT_TRUE(pictures.iconBuff->gameObject().activeSelf());
  // The same row showing a tanker buff gets the line's picture back.
  Kestovar::PlayerContext::Table<Kestovar::SubjugationBuff>()->GetData(10)->property_type(3);
  // The row is set again with the same id. A picture hidden by the earlier draw must be turned
  // back on, not just given a new image.
  popup.instItems[0]->Set(10, false);
  EXPECT_TRUE(pictures.iconProp->gameObject().activeSelf());
}

TEST_F(PopupSubjugationBuffTest, TheSkipRowCountsTheTicketsAndExplainsTheRate) {
  // The rate is defined before the row is built because Build already writes the explanation
  // texts; there is no refresh call here.
  Define("subjugation_clearing_sp_rate", 70);
  auto holder = engine::GameObject::CreateUI("Holder");
  ItemSubjugationSkip& row = ItemSubjugationSkip::Build(*holder, "Skip");
  ASSERT_EQ(row.skipDescArr.size(), 3u);
  EXPECT_EQ(row.skipDescArr[0]->text(), Kestovar::SharedPopups::Text("str_subjugation_skip_warining_1"));
  EXPECT_EQ(row.skipDescArr[2]->text(),
            engine::Format(Kestovar::SharedPopups::Text("str_subjugation_skip_warining_3"), 70));
  row.Set(1, 3);
  EXPECT_EQ(row.skipCountText->text(), "1/0");
  Potions(PopupSubjugationBuff::kSkipTicket, 4);
  // The ticket count is read anew on Set, so tickets added since the last call show up now.
  row.Set(2, 5);
  EXPECT_EQ(row.skipCountText->text(), "1/4");
  EXPECT_EQ(row.stageChapter, 2);
  EXPECT_EQ(row.stageIdx, 5);
  row.skipBtn->onClick.Invoke();
  EXPECT_EQ(row.skipCountText->text(), "1/4");
}

}  // namespace
