// The three small reward popups: the one-line reward, the double-reward shell and the reusable list.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/PopupAddReward.h"
#include "ui/popups/PopupMultipleCheck.h"
#include "ui/popups/PopupRewardEvent.h"

namespace {

using Kestovar::PopupAddReward;
using Kestovar::PopupMultipleCheck;
using Kestovar::PopupRewardEvent;

// Fixture for the shell and list tests. It counts in closes how often the manager reports a popup
// closed, apart from the popup's own actions, so a test can tell "the popup went away properly"
// from "its callback ran".
class RewardShellPopupsTest : public SharedPopupsFixture {
 protected:
  // Opens T and waits until it can be tapped. onLoad is the place to store actions, since it is
  // handed to OpenUI along with the close counter. Callers name T explicitly, because it can't be
  // deduced from a lambda.
  template <class T>
  T& Shown(std::function<void(T&)> onLoad = {}) {
    T* popup = Open<T>(std::move(onLoad), [this] { ++closes; });
    EXPECT_NE(popup, nullptr);
    h.StepSeconds(0.6);  // the show has run out, the close controls are unlocked
    return *popup;
  }
  int closes = 0;
};

// The popups are opened one after another and none is closed, which is why the count at the end is
// 3.
TEST_F(RewardShellPopupsTest, EachOpensAsAPopupFromItsAddress) {
  struct Case {
    const char* name;
    std::function<Kestovar::UIBase*()> open;
    std::string_view path, expected;
  };
  // The lambdas turn each concrete popup pointer into a UIBase pointer, so one loop can check all
  // the types. The path column reads the class's own constant and is compared with the literal
  // address next to it.
  const Case cases[] = {
      {"reward line", [this] { return Open<PopupRewardEvent>(); }, PopupRewardEvent::uiPath.Path,
       "UI/Popup/PopupRewardEvent"},
      {"double reward", [this] { return Open<PopupAddReward>(); }, PopupAddReward::uiPath.Path,
       "UI/Popup/PopupAddReward"},
      {"list", [this] { return Open<PopupMultipleCheck>(); }, PopupMultipleCheck::uiPath.Path,
       "UI/Popup/PopupMultipleCheck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.path, c.expected);
    Kestovar::UIBase* popup = c.open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UIType(), Kestovar::UIBaseType::Popup);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->canvas()->sortingLayerName(), "Popup");
  }
  EXPECT_EQ(ui.GetOpenPopupCount(), 3);
  EXPECT_EQ(Errors(), 0);
}

// ---- the reward line

TEST_F(RewardShellPopupsTest, TheRewardLineShowsPictureAmountAndTheEventMarkOnlyInTheEventMode) {
  // The sprites carry only names, and the test compares names, so the two goods icons used by the
  // cases are enough. The emblem atlas stays empty.
  InstallSprites({"Dynamic_Icon_Goods_GameMoney", "Dynamic_Icon_Goods_Gem"}, {});
  struct Case {
    GameType mode;
    int type, idx, value;
    const char* sprite;
    const char* text;
    bool mark;
  };
  // Type 1 with index 1 picks the money icon and with index 3 the gem icon, while the mark follows
  // the mode alone. An amount of 0 is still written out, as "x0".
  const Case cases[] = {
      {GameType::Main, 1, 1, 1500, "Dynamic_Icon_Goods_GameMoney", "x1500", false},
      {GameType::Event, 1, 3, 20, "Dynamic_Icon_Goods_Gem", "x20", true},
      {GameType::Tutorial, 1, 1, 0, "Dynamic_Icon_Goods_GameMoney", "x0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The mode is set before opening, so it is already in place when the load callback calls Set.
    // Nothing closes the popup between cases: the Tutorial case comes straight after the Event
    // case and must still show no mark.
    root.CurGameType = c.mode;
    auto* popup = Open<PopupRewardEvent>([&](PopupRewardEvent& p) { p.Set(c.type, c.idx, c.value); });
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->rewardImg->sprite(), nullptr);
    EXPECT_EQ(popup->rewardImg->sprite()->name, c.sprite);
    EXPECT_EQ(popup->rewardText->text(), c.text);
    EXPECT_EQ(popup->InfoObj->activeSelf(), c.mark);
  }
}

// ---- the double-reward shell

TEST_F(RewardShellPopupsTest, EachButtonRunsItsOwnActionOnceAndAnActionNotSetIsNotRun) {
  struct Case {
    const char* name;
    bool setClose, setDouble, tapDouble;
    int closeRuns, doubleRuns;
  };
  // The last row shows that the close action is no fallback: with only that one set, a tap on the
  // double button closes the popup and runs neither action.
  const Case cases[] = {
      {"close, both set", true, true, false, 1, 0},
      {"double, both set", true, true, true, 0, 1},
      {"close, nothing set", false, false, false, 0, 0},
      {"double, nothing set", false, false, true, 0, 0},
      {"double, only the close set", true, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // closes belongs to the fixture and would add up over the rows, while the two run counters are
    // new in each pass.
    closes = 0;
    int closeRuns = 0, doubleRuns = 0;
    auto& popup = Shown<PopupAddReward>([&](PopupAddReward& p) {
      if (c.setClose) p.action = [&] { ++closeRuns; };
      // GetAction takes the callback in and stores it as the double action, whereas the close
      // action is assigned to the field directly.
      if (c.setDouble) p.GetAction([&] { ++doubleRuns; });
    });
    // The tap goes through the harness like a player's, so it needs the unlocked controls Shown
    // waits for. The double button must have hidden the popup after a single step; the close
    // button gets another half second.
    ASSERT_TRUE(h.Tap(c.tapDouble ? *popup.doubleButton : *popup.closeButton));
    h.Step();
    if (c.tapDouble) {
      EXPECT_FALSE(popup.gameObject().activeSelf());  // at once, without the hide animation
    } else {
      h.StepSeconds(0.5);
      EXPECT_FALSE(popup.gameObject().activeSelf());
    }
    EXPECT_EQ(closeRuns, c.closeRuns);
    EXPECT_EQ(doubleRuns, c.doubleRuns);
    // Either way the manager hears of the close: the opener's close runs and no popup stays listed.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ui.GetOpenPopupCount(), 0);
  }
  EXPECT_EQ(Errors(), 0);
}

// The third trigger calls the handler directly and so bypasses the button. A button that merely
// refused the second tap would not be enough: the popup itself must run its action no more than
// once.
TEST_F(RewardShellPopupsTest, ADoubleTapRunsTheDoubleActionOnce) {
  int doubleRuns = 0;
  auto& popup = Shown<PopupAddReward>([&](PopupAddReward& p) { p.GetAction([&] { ++doubleRuns; }); });
  h.Tap(*popup.doubleButton);
  h.Tap(*popup.doubleButton);
  popup.OnClickDoubleButton();
  h.Step();
  EXPECT_EQ(doubleRuns, 1);
}

// Both showings use the same popup object, as the address check proves, so anything left from the
// first would still be there in the second. After the second double press firstDouble stays at 1,
// and neither close action has run.
TEST_F(RewardShellPopupsTest, AReusedShellRunsOnlyTheActionsStoredForItsNewShowing) {
  int firstDouble = 0, firstClose = 0, secondClose = 0;
  auto& popup = Shown<PopupAddReward>([&](PopupAddReward& p) {
    // GetRewardType stores the pair it is given: 1 and 3 are read back below from rewardType and
    // rewardIdx.
    p.GetRewardType(1, 3);
    p.action = [&] { ++firstClose; };
    p.GetAction([&] { ++firstDouble; });
  });
  EXPECT_EQ(popup.rewardType, 1);
  EXPECT_EQ(popup.rewardIdx, 3);
  popup.OnClickDoubleButton();
  EXPECT_EQ(firstDouble, 1);
  // Opened again by an opener that stores only a close action: the first double is not granted again.
  auto& again = Shown<PopupAddReward>([&](PopupAddReward& p) { p.action = [&] { ++secondClose; }; });
  EXPECT_EQ(&again, &popup);
  again.OnClickDoubleButton();
  EXPECT_EQ(firstDouble, 1);
  EXPECT_EQ(firstClose, 0);
  EXPECT_EQ(secondClose, 0);
}

// The back key goes through the manager, not the button, yet must run the close action once and
// leave the double action alone. The half second covers the hide, as for a tap on the close
// button.
TEST_F(RewardShellPopupsTest, TheBackKeyClosesTheShellLikeItsCloseButton) {
  int closeRuns = 0, doubleRuns = 0;
  auto& popup = Shown<PopupAddReward>([&](PopupAddReward& p) {
    p.action = [&] { ++closeRuns; };
    p.GetAction([&] { ++doubleRuns; });
  });
  ui.ClosePopupBackBtn();
  h.StepSeconds(0.5);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(closeRuns, 1);
  EXPECT_EQ(doubleRuns, 0);
  // A tap beside the offer is no answer to it.
  EXPECT_FALSE(popup.closeDim);
}

// ---- the reusable list

class MultipleCheckTest : public RewardShellPopupsTest {
 protected:
  PopupMultipleCheck& List() { return Shown<PopupMultipleCheck>(); }
};

// Entries are looked for from the front of CachedObjList, and the first hidden one is shown again
// and returned. With a and b both hidden the calls give a, then b, and the third call makes c, so
// the list grows from 2 to 3.
TEST_F(MultipleCheckTest, CachedCardReusesAHiddenEntryBeforeItMakesANewOne) {
  PopupMultipleCheck& list = List();
  // The template is scaled to 2 so that a scale of 1 on the entries proves it is set on each one
  // and not inherited from the template.
  list.PrefabObj->transform().localScale({2, 2, 2});
  engine::GameObject* a = list.CachedCard();
  engine::GameObject* b = list.CachedCard();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, list.PrefabObj.get());
  for (engine::GameObject* e : {a, b}) {
    EXPECT_TRUE(e->activeSelf());
    EXPECT_EQ(e->transform().parent(), list.Layout.get());
    EXPECT_EQ(e->transform().localScale(), (engine::Vector3{1, 1, 1}));
  }
  ASSERT_EQ(list.CachedObjList.size(), 2u);

  // Set hides the entries handed out before but keeps them in the list, which is what makes them
  // available to the next calls.
  list.Set({101, 102}, {1, 1});
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(list.CachedCard(), a);
  EXPECT_EQ(list.CachedCard(), b);
  engine::GameObject* c = list.CachedCard();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(list.CachedObjList.size(), 3u);

  b->SetActive(false);  // the hidden one in the middle is the one handed out
  EXPECT_EQ(list.CachedCard(), b);
  EXPECT_EQ(list.CachedObjList.size(), 3u);
  EXPECT_EQ(Errors(), 0);
}

// Both entries are hidden first, so a would be next in line if it still existed. After the destroy
// and a step, the call returns b and the list holds one entry, so the dead one has been dropped.
TEST_F(MultipleCheckTest, AnEntryDestroyedFromOutsideIsNotHandedOut) {
  PopupMultipleCheck& list = List();
  engine::GameObject* a = list.CachedCard();
  engine::GameObject* b = list.CachedCard();
  list.Set({}, {});
  engine::Destroy(a);
  h.Step();
  EXPECT_EQ(list.CachedCard(), b);
  EXPECT_EQ(list.CachedObjList.size(), 1u);
}

// A failed call must not leave a null behind in the list, where a later search would come across
// it.
TEST_F(MultipleCheckTest, WithoutATemplateEntryThereIsNoEntryAndAnError) {
  PopupMultipleCheck& list = List();
  list.PrefabObj = nullptr;
  EXPECT_EQ(list.CachedCard(), nullptr);
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(list.CachedObjList.empty());
}

}  // namespace
