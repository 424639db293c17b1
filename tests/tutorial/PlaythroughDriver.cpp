/*
 * Plays the game through its own screens: a method finds a control, taps it through the test
 * harness, steps frames, and then reads the open screens or the player's data to see what came of
 * it. Frames advance only in Wait and WaitFor, which call Follow to answer a running tutorial,
 * step the harness, and call Watch to note new tutorial keys, so tutorials move on inside whatever
 * is being waited for. Waits that run out and refused presses are collected in faults while play
 * goes on. A game must be booted before the other methods are used, since they read the live
 * GameRoot.
 */
#include "tests/tutorial/PlaythroughDriver.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <typeinfo>

#include "battle/InGameBattle.h"
#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupBattleResultFire.h"
#include "battle_screens/PopupFireDim.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/ItemCardHero.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupInsufficient.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageIngame.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialEntitiyPackageOpen.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityClickAny.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFocus.h"
#include "tutorial/TutorialEntityFocusLabUnit.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitUnitUpgrade.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemContentReward.h"
#include "ui/popups/PopupMessage.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracksAddUI.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/ItemCardButtonFarm.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/ItemLab.h"
#include "village/PopupBarracksUnitList.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupEraUpgradeStart.h"
#include "village/PopupFarmUpgrade.h"
#include "village/PopupLab.h"

namespace Kestovar::testing {

namespace {

// Gives the screen only once its phase is Shown, so one that is missing, still opening or already
// closing reads as nullptr. Callers poll it inside a WaitFor condition that also assigns their
// pointer, which is why the pointer is set as soon as the wait succeeds.
template <class T>
T* Shown() {
  T* screen = GameRoot::Instance()->UISystem().GetUI<T>();
  return screen && screen->showPhase() == UIBase::ShowPhase::Shown ? screen : nullptr;
}

// Null counts as not visible, so optional controls can be passed straight in. The test is on the
// whole hierarchy: a control that is switched on under a parent that is off is not visible.
bool Visible(const engine::Component* c) {
  return c && c->gameObject().activeInHierarchy();
}

bool Visible(const engine::GameObject* g) {
  return g && g->activeInHierarchy();
}

}  // namespace

PlaythroughDriver::PlaythroughDriver() = default;
// The folder's name is copied out before the harness goes, because the harness is what knows it.
// The harness was told to keep its data folder, so removing it falls to the driver, and the
// error_code overload keeps a failed removal from throwing out of a destructor.
PlaythroughDriver::~PlaythroughDriver() {
  if (!harness_) return;
  const std::string folder = harness_->dataFolder();
  harness_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Starts a new game. keepDataFolder leaves the data folder standing when the harness is destroyed,
// which Restart depends on to find the save again; the destructor then removes it. The
// loadComplete hook reads GameRoot's flag to tell the harness when loading is over.
bool PlaythroughDriver::Boot() {
  engine::testing::HarnessOptions options = ShippedOptions();
  options.keepDataFolder = true;
  harness_ = std::make_unique<GameHarness>(options);
  harness_->loadComplete = [] { return GameRoot::LoadComplete; };
  return harness_->BootToLoadComplete();
}

// Quits and boots again from the save just written. The order matters: the save's path and the
// saver can be reached only while the old game lives, and FinishWrites must end before that game
// is destroyed or the file could be incomplete. The driver's own records, such as faults and
// started, carry over into the new game.
bool PlaythroughDriver::Restart() {
  h().Pause();
  const std::string saved = Root().UserData().GetSaveFilePath();
  Root().UserData().Saver().FinishWrites();
  engine::testing::HarnessOptions options = ShippedOptions();
  options.keepDataFolder = true;
  // Reset first, then build: a plain assignment would construct the new harness while the old one
  // still stood, and both games share the one GameRoot instance.
  harness_.reset();
  harness_ = std::make_unique<GameHarness>(options);
  return BootFromSave(*harness_, saved);
}

// Dereferences the instance without a check, so it may be called only while a game is up.
GameRoot& PlaythroughDriver::Root() {
  return *GameRoot::Instance();
}

// True as soon as a map is listed, even one that is still loading. RunningMap is narrower and also
// wants the front map to report that it is running, so between the two there can be frames where a
// tutorial runs but Follow has no step to answer.
bool PlaythroughDriver::TutorialRuns() const {
  return !Root().TutorialSystem().Active_ScenarioMap.empty();
}

// Adds each key in the player's tutorial record to started once, in the order first seen. Follow
// takes started.back() as the latest key, so this has to run after every stepped frame; keys that
// appear within the same frame keep the record's own order.
void PlaythroughDriver::Watch() {
  const auto& cleared = Root().UserData().Tutorial;
  for (const std::string& key : cleared)
    if (std::find(started.begin(), started.end(), key) == started.end()) started.push_back(key);
}

// Only the front map is looked at; others in the list wait behind it. An empty list, a null entry,
// a missing component or a map not yet running all give nullptr.
TutorialMap* PlaythroughDriver::RunningMap() const {
  const auto& maps = Root().TutorialSystem().Active_ScenarioMap;
  if (maps.empty() || !maps.front()) return nullptr;
  TutorialMap* map = maps.front()->GetComponent<TutorialMap>();
  return map && map->IsRunning() ? map : nullptr;
}

// Plays the tutorial's current step as a player would, at most one action per call. It first notes
// whether the map changed since the last frame, then holds back until the step is due, and then
// picks the action by the step's type. Wait and WaitFor call it before each frame is stepped.
void PlaythroughDriver::Follow() {
  TutorialMap* map = RunningMap();
  // The map of the last frame is still running (a map gone is never this one, whatever its address).
  const bool sameMap = map && map == lastMap_.get();
  // A map that ended since the last frame: what its undo ledger still held, it had not put back.
  if (mapRan_ && !sameMap) {
    // The map that ended is the last one recorded, so its key is read here, before a following map
    // is pushed onto mapSteps further down.
    const std::string key = mapSteps.empty() ? "" : mapSteps.back().key;
    for (const std::string& left : Root().TutorialSystem().UndoLedger().LeftAtLastEnd())
      switchesLeft.push_back(key + ": " + left);
  }
  // Updated only after the comparison above, so the end of a map is handled in one frame and not
  // again in those that follow.
  mapRan_ = map != nullptr;
  if (map && !sameMap) {
    lastMap_ = map;
    // A map that waited behind another runs without a key of its own: the latest key started is its.
    std::string key = Root().TutorialSystem().ActiveTutorialKey;
    if (key.empty() && !started.empty()) key = started.back();
    // One entry for each map, made on the first frame it is seen running, with the number of steps
    // it holds.
    mapSteps.push_back({key, map->scenarioSize});
  }
  TutorialEntity* step = map ? map->curEntity.get() : nullptr;
  // A finished step, or one not switched on yet, takes no action; the next frame looks again.
  if (!step || step->Complete || !step->gameObject().activeInHierarchy()) return;
  // One action a step, then again each second while it has not ended (a line shown whole wants a
  // second tap; a tap that came too early is made again).
  const int frame = engine::Time::frameCount();
  // A step first seen on frame 200 sets lastActionFrame_ to 200 and returns, so its first action
  // comes on frame 260 and a repeat on frame 320 if it has not ended by then.
  if (step == lastStep_.get() && frame - lastActionFrame_ < 60) return;
  if (step != lastStep_.get()) {
    lastStep_ = step;
    lastActionFrame_ = frame;  // the step's own set-up first: its pointer and hole come next frame
    return;
  }
  // Set before acting, because Close below waits with WaitFor, which calls Follow again. For the
  // next 59 frames those nested calls find the same step inside its pause and return; without this
  // they would act on it again at once.
  lastActionFrame_ = frame;
  const std::string where =
      "tutorial \"" + Root().TutorialSystem().ActiveTutorialKey + "\" step " + step->gameObject().name();
  // A tap step frames its target and lays its pointer on it: the player taps the framed target.
  engine::GameObject* target = nullptr;
  engine::ui::RectTransform* pointer = nullptr;
  // The tap steps differ in type but share the same pair of members, a target and a pointer laid
  // on it. They are gathered here so that one piece of code below taps for all three.
  if (auto* count = dynamic_cast<TutorialEntityClickWaitCount*>(step)) {
    target = count->target.get();
    pointer = count->clickobj.get();
  } else if (auto* tap = dynamic_cast<TutorialEntityClickWait*>(step)) {
    target = tap->target.get();
    pointer = tap->clickobj.get();
  } else if (auto* upgrade = dynamic_cast<TutorialEntityWaitUnitUpgrade*>(step)) {
    target = upgrade->target.get();
    pointer = upgrade->clickobj.get();
  }
  // The upgrade click-through lays a proxy over each upgrade button: the player taps the first.
  if (auto* upgrade = dynamic_cast<TutorialEntityWaitBarracksUpgrade*>(step)) {
    // Handled apart from the target and pointer pair, because this step has a list of proxies
    // instead. With no proxy, or one without an image, there is nothing to tap and the attempt is
    // noted as a fault, once for each try.
    engine::GameObject* proxy = upgrade->Proxies().empty() ? nullptr : upgrade->Proxies().front().get();
    auto* look = proxy ? proxy->GetComponent<engine::ui::Image>() : nullptr;
    ++highlightedTaps;
    if (!look || !h().Tap(*look)) faults.push_back(where + ": the tap on its upgrade button was refused");
    return;
  }
  // The player taps the highlighted target once it shows (a step may bring it in first).
  if (target && !target->activeInHierarchy()) return;
  if (target || pointer) {
    // The pointer lies on the target and the step passes the tap on; where the step lays a catcher
    // over the target, above the map, the tap lands on that.
    const engine::Component* at = pointer ? pointer->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    // A catcher found among the target's direct children replaces the pointer's image as the place
    // to tap; if several are active, the last child wins. With a target but neither pointer nor
    // catcher, `at` stays null and the attempt becomes a fault.
    if (target)
      for (int i = 0; i < target->transform().childCount(); ++i) {
        engine::GameObject& child = target->transform().GetChild(i)->gameObject();
        if (child.name() == "TutorialTapCatcher" && child.activeInHierarchy())
          at = child.GetComponent<engine::ui::Image>();
      }
    // Counts attempts, refused ones included.
    ++highlightedTaps;
    if (!at || !h().Tap(*at)) faults.push_back(where + ": the tap on its highlighted target was refused");
    return;
  }
  // The tap goes to the image of the text line's parent, not to the text itself. If the line, its
  // parent or the image is missing, that is recorded as a refused tap.
  if (auto* talk = dynamic_cast<TutorialEntityConversation*>(step)) {
    engine::ui::Text* line = talk->context.get();
    engine::Transform* bubble = line ? line->transform().parent() : nullptr;
    auto* look = bubble ? bubble->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (!look || !h().Tap(*look)) faults.push_back(where + ": the tap on its speech bubble was refused");
    return;
  }
  // A reward popup a step waits on closes at the player's tap.
  if (auto* reward = Shown<PopupItemContentReward>()) {
    Close(*reward, "the reward popup");
    return;
  }
  // An offer the step opened and waits on: the player looks and closes it.
  if (dynamic_cast<TutorialEntitiyAdsFreeOpen*>(step) || dynamic_cast<TutorialEntitiyPackageOpen*>(step)) {
    // An offer that is still opening is left alone here; the step is tried again a second later,
    // by which time it may be shown.
    if (UIBase* offer = Root().UISystem().GetOpenPopupLastUI();
        offer && offer->showPhase() == UIBase::ShowPhase::Shown)
      Close(*offer, offer->gameObject().name());
    return;
  }
  // Steps that any tap will end get one in the middle of the screen. A focus step with autoDone
  // set gets none, and step types matched by no branch are simply waited out.
  auto* focus = dynamic_cast<TutorialEntityFocus*>(step);
  if (dynamic_cast<TutorialEntityClickAny*>(step) || dynamic_cast<TutorialEntityFocusLabUnit*>(step) ||
      (focus && !focus->autoDone))
    h().TapScreen({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
}

// Steps whole frames at 60 to the second, rounded to the nearest and at least one: 0.3 s is 18
// frames, 1.0 / 60 is 1, and 0 still steps once. Follow comes before the step so that its tap is
// in place for that frame, and Watch after it so that keys the frame added are recorded.
void PlaythroughDriver::Wait(double seconds) {
  const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5));
  for (int i = 0; i < frames; ++i) {
    Follow();
    h().Step();
    Watch();
  }
}

// Tests the condition before stepping, so one that already holds costs no frame. With maxSeconds
// 5, frames is 300 and the condition is tested up to 301 times. Running out adds a fault even when
// the caller ignores the result, so a wait whose failure is an ordinary outcome must not be
// written with this method.
bool PlaythroughDriver::WaitFor(const std::function<bool()>& condition, double maxSeconds,
                                const std::string& what) {
  const int frames = static_cast<int>(maxSeconds * 60 + 0.5);
  for (int i = 0; i <= frames; ++i) {
    if (condition()) return true;
    Follow();
    h().Step();
    Watch();
  }
  // Describe is called at the moment of failure, so the fault carries the screens, battle and
  // tutorial step that stood open then.
  faults.push_back("waited " + std::to_string(maxSeconds) + " s in vain for " + what +
                   " (open: " + Describe() + ")");
  return false;
}

// Builds the state line that goes into a wait's fault: the open screens by name, then the battle
// and the tutorial step if there are any. It changes nothing in the game, so it can be called at
// any point.
std::string PlaythroughDriver::Describe() const {
  std::string out;
  for (engine::GameObject* g : Root().UISystem().GetOpendedUI()) out += (out.empty() ? "" : " ") + g->name();
  if (PageBattle* page = Root().UISystem().GetUI<PageBattle>())
    if (InGameBattle* battle = page->ingameBattle.get())
      out += " [battle started " + std::to_string(battle->IsStartBattle) + ", hit points " +
             battle->curPlyerHp.ToString() + " against " + battle->curMonsterHp.ToString() + ", time scale " +
             std::to_string(engine::Time::timeScale()) + "]";
  if (TutorialRuns()) out += " [tutorial " + Root().TutorialSystem().ActiveTutorialKey + "]";
  if (TutorialMap* map = RunningMap())
    if (TutorialEntity* step = map->curEntity.get()) {
      // With GCC and Clang a type's name starts with its length, as in 14TutorialEntity; dropping
      // the leading digits leaves the readable name.
      std::string kind = typeid(*step).name();
      out += " [step " + step->gameObject().name() + " " + kind.substr(kind.find_first_not_of("0123456789")) +
             "]";
      // Walks from the step's target up to the root and names each object that is itself switched
      // off. Follow will not tap a target that is inactive in the hierarchy, and this shows which
      // parent is holding it back.
      if (auto* tap = dynamic_cast<TutorialEntityClickWait*>(step); tap && tap->target)
        for (engine::Transform* t = &tap->target->transform(); t; t = t->parent())
          if (!t->gameObject().activeSelf()) out += " [hidden " + t->gameObject().name() + "]";
    }
  return out;
}

// Does no tapping of its own: the frames stepped by Wait and WaitFor call Follow, which answers
// the steps. With no tutorial running it costs half a second and returns true. It belongs before
// DismissPopups, which does nothing while a tutorial runs.
bool PlaythroughDriver::FinishTutorials(double maxSeconds) {
  // A map just started is still loading.
  Wait(0.5);
  return WaitFor([this] { return !TutorialRuns(); }, maxSeconds, "the running tutorials to end");
}

// Taps a control the way a player can: it must be visible, it is given time to become usable, and
// it must not lie under something else. A failure is recorded under the name in `what`. True means
// only that the tap was accepted, so callers wait for, or measure, its effect themselves.
bool PlaythroughDriver::Press(const engine::Component* target, const std::string& what) {
  if (!Visible(target)) {
    faults.push_back(what + " is not shown");
    return false;
  }
  // A control locked for a moment after its screen showed: the player waits for it.
  if (auto* control = dynamic_cast<const engine::ui::Selectable*>(target);
      control && !control->IsInteractable())
    WaitFor([&] { return control->IsInteractable(); }, 3, what + " to answer");
  // Something passing over it (a walker's speech bubble, a floating number) goes by: the player taps
  // again a moment later.
  auto covered = [&] {
    // Covered means that the topmost hit at the control's point belongs to something outside the
    // control; a label or icon inside it does not count. No hit at all is not treated as covered
    // and is left for Tap to judge.
    auto hits = h().HitsAt(h().ScreenPointOf(*target));
    return !hits.empty() && hits[0].gameObject &&
           !hits[0].gameObject->transform().IsChildOf(target->transform());
  };
  for (int retry = 0; retry < 3 && covered(); ++retry) Wait(1);
  if (!h().Tap(*target)) {
    // Names what took the tap's place, from the root down, such as Canvas/Popup/Dim/. If nothing
    // was hit the path stays empty and only the position helps.
    std::string path;
    auto hits = h().HitsAt(h().ScreenPointOf(*target));
    if (!hits.empty() && hits[0].gameObject)
      for (engine::Transform* t = &hits[0].gameObject->transform(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    auto at = h().ScreenPointOf(*target);
    faults.push_back(what + " is covered by " + path + " at " + std::to_string(at.x) + "," +
                     std::to_string(at.y));
    return false;
  }
  // A key added by the tap itself is recorded now instead of after the next stepped frame.
  Watch();
  return true;
}

// Tries the close button, then the dim, then the back key, and uses only the first one available.
// The result comes from the popup having gone within 3 s, not from the press. The popup is still
// read after it closes, so the object has to outlive its closing.
bool PlaythroughDriver::Close(UIBase& popup, const std::string& what) {
  if (Visible(popup.closeBtn.get()))
    Press(popup.closeBtn.get(), what + "'s close button");
  else if (Visible(popup.closeDim.get()))
    Press(popup.closeDim.get(), what + "'s dim");
  else
    h().PressBack();
  return WaitFor(
      [&] {
        return popup.showPhase() == UIBase::ShowPhase::Hidden || !popup.gameObject().activeInHierarchy();
      },
      3, what + " to close");
}

// Stops as soon as a tutorial runs, because the popup on top may be the one its step is waiting
// on. There are at most 8 rounds, and a round spent waiting for a popup to finish opening or
// closing counts as one of them.
void PlaythroughDriver::DismissPopups() {
  // Reward lists, notices and the popups a tutorial left open for the player to look at: the player
  // closes them, the top one first.
  for (int round = 0; round < 8 && !TutorialRuns(); ++round) {
    UIBase* top = Root().UISystem().GetOpenPopupLastUI();
    if (!top || !top->gameObject().activeInHierarchy()) return;
    if (top->showPhase() != UIBase::ShowPhase::Shown) {
      Wait(0.5);
      continue;
    }
    Close(*top, top->gameObject().name());
    Wait(0.5);
  }
}

// Goes through the opening screens in their fixed order and gives up at the first that does not
// appear. Each condition assigns the pointer that the next press uses.
bool PlaythroughDriver::PassIntros() {
  PageIntroFirst* first = nullptr;
  if (!WaitFor([&] { return (first = Shown<PageIntroFirst>()) != nullptr; }, 5, "the first intro"))
    return false;
  Wait(1);
  if (!Press(first->SkipBtn.get(), "the first intro's skip")) return false;
  PopupMessage* dialog = nullptr;
  if (!WaitFor([&] { return (dialog = Shown<PopupMessage>()) != nullptr; }, 3, "the skip question"))
    return false;
  if (!Press(dialog->YesBtn.get(), "the skip question's yes")) return false;
  PageIntro* second = nullptr;
  if (!WaitFor([&] { return (second = Shown<PageIntro>()) != nullptr; }, 15, "the second intro"))
    return false;
  // The end button may stay locked far longer than the 3 s Press allows a control, so its own wait
  // of up to 30 s comes first.
  if (!WaitFor([&] { return second->EndBtn && second->EndBtn->interactable(); }, 30,
               "the second intro's end button"))
    return false;
  return Press(second->EndBtn.get(), "the second intro's end");
}

// Turns the bottom pager to a page. The page number indexes bottomToggles without a range check,
// so it must be a BottomUIState value. Already resting on the page returns true with no tap, which
// lets other methods call this freely at their start.
bool PlaythroughDriver::ToPage(int page) {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return false;
  if (bottom->UIState() == page && !bottom->IsScrolling()) return true;
  if (!Press(bottom->bottomToggles[page].get(), "tab " + std::to_string(page))) return false;
  WaitFor([&] { return bottom->UIState() == page && !bottom->IsScrolling(); }, 4, "the pager to rest");
  Wait(0.5);
  // The state is read again after the settling time, so a pager that did not arrive, or has moved
  // on since, gives false.
  return bottom->UIState() == page;
}

// Opens the unit list from the village and taps its buy-all bar until buying stops. The result
// says whether the list was opened and closed again, not whether a unit was bought.
bool PlaythroughDriver::RecruitArmy() {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return false;
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  if (!Press(bottom->createUnitBtn.get(), "the create-unit button")) return false;
  PopupBarracksUnitList* list = nullptr;
  if (!WaitFor([&] { return (list = Shown<PopupBarracksUnitList>()) != nullptr; }, 3, "the unit list"))
    return false;
  InGameAllUnitBuyUI* bar = list->allUnitBuyUI.get();
  if (!bar) return false;
  // The bar buys a round of units a tap; the player taps on while the money lasts and places are free.
  StageData& stage = *Root().UserData().CurMode->StageData();
  for (int round = 0; round < 40 && !stage.IsMaxUnit(); ++round) {
    const int before = stage.UnitList.Count();
    if (!Press(bar->createAllBtn.get(), "the buy-all bar")) break;
    Wait(0.3);
    // A tap that left the unit count unchanged bought nothing, so further taps would not either.
    // The 40 rounds are only a ceiling.
    if (stage.UnitList.Count() == before) break;
  }
  return Close(*list, "the unit list");
}

// Buys levels in the upgrade panel until a whole pass over its lines buys nothing. False without a
// fault means that the upgrade button is not there yet; otherwise the result is whether the panel
// opened and closed.
bool PlaythroughDriver::UpgradeBarracks() {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return false;
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  PageIngame* page = bottom->IngameUI();
  if (!page || !Visible(page->upgradeBtn.get())) return false;  // not open yet
  if (!Press(page->upgradeBtn.get(), "the barracks-upgrade button")) return false;
  PopupBarracksUpgrade* panel = nullptr;
  if (!WaitFor([&] { return (panel = Shown<PopupBarracksUpgrade>()) != nullptr; }, 3, "the upgrade panel"))
    return false;
  Wait(0.5);
  // The player spends the gold on the lines in turn, a level at a time, while it lasts.
  auto& money = Root().UserData().CurMode->Money();
  for (int round = 0; round < 60; ++round) {
    bool bought = false;
    // One tap for each line in a pass, so the gold is spread over the lines instead of going to
    // the first until it runs out.
    for (const auto& card : panel->cardList) {
      ButtonPressed* up = card ? card->upBtn.get() : nullptr;
      if (!up || !up->gameObject().activeInHierarchy() || !up->Interactable()) continue;
      // A line at the era's limit shows its lock over the button: nothing to buy there.
      if (Visible(card->lockObj.get()) || Visible(card->maxObj.get())) continue;
      const engine::BigInteger before = money.Value();
      // Tapped directly and not with Press: a refused tap only skips this line for the round and
      // is not recorded as a fault. Whether something was bought is judged from the gold going
      // down.
      if (!h().Tap(*up)) continue;
      Wait(0.2);
      if (money.Value() < before) bought = true;
    }
    if (!bought) break;
  }
  return Close(*panel, "the upgrade panel");
}

// Works like UpgradeBarracks but on the farm page, where the purchases are paid from Material.
// When the panel has been used, the pager is turned back to the village before returning.
bool PlaythroughDriver::UpgradeFarm() {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return false;
  DismissPopups();
  if (!bottom->farmBtn || bottom->farmBtn->LockState()) return false;  // not open yet
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::Farm))) return false;
  PageFarm* page = bottom->FarmUI();
  if (!page || !Visible(page->upgradeBtn.get())) return false;
  if (!Press(page->upgradeBtn.get(), "the farm-upgrade button")) return false;
  PopupFarmUpgrade* panel = nullptr;
  if (!WaitFor([&] { return (panel = Shown<PopupFarmUpgrade>()) != nullptr; }, 3, "the farm panel"))
    return false;
  Wait(0.5);
  // The player buys farmers and levels in turn while the energy lasts.
  for (int round = 0; round < 60; ++round) {
    bool bought = false;
    for (const auto& card : panel->itemList) {
      ButtonPressed* up = card ? card->cardBtn.get() : nullptr;
      if (!up || !up->gameObject().activeInHierarchy() || !up->Interactable()) continue;
      // Read before the tap, so that a drop afterwards shows a purchase. A tap that only brings up
      // the notice leaves the amount as it was and does not count.
      const int before = Root().UserData().CurMode->Material().Value();
      if (!h().Tap(*up)) continue;
      Wait(0.2);
      // Short of energy for this one: the notice says so, the player closes it and tries the other.
      PopupInsufficient* notice = nullptr;
      // Polls by hand for up to 60 frames, about a second, because no notice is the normal outcome
      // and WaitFor would record it as a fault. A notice that is still opening already counts
      // here, so the next wait lets it reach its shown phase before it is closed.
      for (int i = 0; i < 60 && !notice; ++i) {
        auto* open = Root().UISystem().GetUI<PopupInsufficient>();
        if (open && open->gameObject().activeInHierarchy())
          notice = open;
        else
          Wait(1.0 / 60);
      }
      if (notice) {
        WaitFor([&] { return notice->showPhase() == UIBase::ShowPhase::Shown; }, 2, "the energy notice");
        Close(*notice, "the energy notice");
      }
      Wait(0.2);
      if (Root().UserData().CurMode->Material().Value() < before) bought = true;
    }
    if (!bought) break;
  }
  const bool closed = Close(*panel, "the farm panel");
  ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame));
  return closed;
}

// Works through the laboratory page by page. False without a fault means that the laboratory
// button is not there yet; the result does not tell whether anything was researched.
bool PlaythroughDriver::Research() {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return false;
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  PageIngame* page = bottom->IngameUI();
  if (!page || !Visible(page->labBtn.get())) return false;  // not open yet
  if (!Press(page->labBtn.get(), "the laboratory button")) return false;
  PopupLab* lab = nullptr;
  if (!WaitFor([&] { return (lab = Shown<PopupLab>()) != nullptr; }, 3, "the laboratory")) return false;
  Wait(0.5);
  // Page by page, the player researches what the gold pays for, top to bottom, until nothing more goes.
  for (int p = 0; p < static_cast<int>(lab->pageBtnList.size()); ++p) {
    // A page whose button cannot be pressed is skipped and noted as a fault, and the other pages
    // are still tried.
    if (!Press(lab->pageBtnList[p].get(), "the laboratory's page " + std::to_string(p + 1))) continue;
    Wait(0.3);
    // The three columns are walked again after any success, so a node that becomes available in a
    // column already passed is picked up in the next round. A round without a success ends the
    // page.
    for (int round = 0; round < 8; ++round) {
      bool bought = false;
      for (const auto* column : {&lab->nodeFirstList, &lab->nodeSecondList, &lab->nodeThirdList})
        for (const auto& node : *column) {
          engine::ui::Button* unlock = node ? node->unlockBtn.get() : nullptr;
          if (!node || node->CurNodeState != ItemLab::NodeState::UnLock || !Visible(unlock) ||
              !unlock->interactable())
            continue;
          const int unit = node->UnitIdx();
          if (!Press(unlock, "the research of unit " + std::to_string(unit))) continue;
          Wait(0.3);
          // The player's data decides, not the tap: a press the game did not turn into a finished
          // research leaves bought as it was, and the loop can end.
          if (Root().UserData().CurMode->StageData()->UpgradeData->IsResearchComplete(unit)) bought = true;
        }
      if (!bought) break;
    }
  }
  return Close(*lab, "the laboratory");
}

// Builds at most one barracks per call. Until its condition is complete this returns false with no
// fault, so it can be called before every stage.
bool PlaythroughDriver::OpenBarracks() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  InGameBarracksAddUI* add = stage ? stage->addUI.get() : nullptr;
  if (!add || !Visible(add->buildBtn.get()) || add->curState != InGameBarracksAddUI::State::ConditionComplete)
    return false;
  StageData& data = *Root().UserData().CurMode->StageData();
  const int before = data.NextOpenOrder;
  if (!Press(add->buildBtn.get(), "the next barracks' build button")) return false;
  Wait(1);
  DismissPopups();
  // Success is the open order having moved on, for example from 3 to 4; a press alone is not
  // enough.
  return data.NextOpenOrder > before;
}

// Raises the era at the bonfire if the button is offered, sees the banner and any tutorial
// through, and compares the era with the one noted before the press. Without the button it returns
// false quietly.
bool PlaythroughDriver::RaiseEra() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  InGameFire* fire = stage ? stage->InGameFire() : nullptr;
  InGameFireUI* gauge = fire ? fire->progressUI.get() : nullptr;
  if (!gauge || !Visible(gauge->eraUpBtn.get())) return false;  // the torches do not cover it yet
  const int era = Root().UserData().CurMode->StageData()->EraState->CurrentEra;
  if (!Press(gauge->eraUpBtn.get(), "the bonfire's era raise")) return false;
  // The new era's banner shows and goes; then the era's tutorial may start.
  WaitFor([&] { return Shown<PopupEraUpgradeStart>() != nullptr; }, 5, "the era banner");
  for (int i = 0; i < 10 && Shown<PopupEraUpgradeStart>(); ++i) {
    // The banner may leave by itself during these 2 s, so it is looked up again before being
    // closed.
    Wait(2);
    if (auto* banner = Shown<PopupEraUpgradeStart>()) Close(*banner, "the era banner");
  }
  Wait(1);
  // Tutorials first, then popups: the other way round DismissPopups would return at once if a
  // tutorial had started, and its popups would stay open.
  FinishTutorials();
  DismissPopups();
  return Root().UserData().CurMode->StageData()->EraState->CurrentEra > era;
}

// Makes one draw at the shop entry whose TableIdx is 2, the same entry DrawHeroes tries first. The
// result is whether the draw's screen came up.
bool PlaythroughDriver::DrawSpecial() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  HudRight* right = Root().UISystem().GetUI<HudRight>();
  if (!right || !Press(right->shopBtn.get(), "the shop button")) return false;
  PopupShop* shop = nullptr;
  if (!WaitFor([&] { return (shop = Shown<PopupShop>()) != nullptr; }, 3, "the shop")) return false;
  Wait(0.5);
  ShopHeroGachaComponent* special = nullptr;
  for (const auto& g : shop->gachaList)
    if (g && g->TableIdx == 2) special = g.get();
  bool drawn = false;
  if (special && Press(special->OneChanceBtn.get(), "the special draw")) {
    PopupGachaHero* draw = nullptr;
    drawn = WaitFor([&] { return (draw = Shown<PopupGachaHero>()) != nullptr; }, 5, "the draw");
    if (drawn) {
      // The draw's screen is given 360 frames before it is closed.
      Wait(6);
      Close(*draw, "the draw");
    }
  }
  Wait(1);
  FinishTutorials();
  // Looked up again instead of using the earlier pointer, because the tutorial just finished may
  // have closed the shop already.
  if (auto* open = Shown<PopupShop>()) Close(*open, "the shop");
  Wait(1);
  FinishTutorials();
  DismissPopups();
  return drawn;
}

// Raises one hero, the first in HeroState's order that is owned and can pay for it. With no such
// hero it returns false without a fault. True means that the level-up popup or a tutorial
// appeared, not that a level was gained, so LevelUpHeroes compares the levels itself.
bool PlaythroughDriver::LevelUpHero() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::Hero))) return false;
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  PageHeroMenu* menu = bottom ? bottom->HeroUI() : nullptr;
  StageData& stage = *Root().UserData().CurMode->StageData();
  // The first owned hero whose cards pay its next level.
  int chosen = -1;
  for (const auto& [idx, hero] : stage.HeroState)
    if (chosen < 0 && hero && !hero->IsLock && hero->CanUpgrade()) chosen = idx;
  engine::GameObject* card = menu && chosen >= 0 ? menu->GetUnitItem(chosen) : nullptr;
  ItemCardHero* item = card ? card->GetComponent<ItemCardHero>() : nullptr;
  if (!item || !Press(item->normalBtn.get(), "the card of hero " + std::to_string(chosen))) return false;
  PopupHeroInfo* info = nullptr;
  if (!WaitFor([&] { return (info = Shown<PopupHeroInfo>()) != nullptr; }, 3, "the hero's information"))
    return false;
  if (!Press(info->upBtn.get(), "the hero's level-up button")) return false;
  // The press can lead straight into a tutorial instead of the popup, so either one counts as an
  // answer.
  const bool opened = WaitFor([&] { return Shown<PopupHeroUpgrade>() != nullptr || TutorialRuns(); }, 3,
                              "the level-up popup");
  FinishTutorials();
  Wait(1);
  DismissPopups();
  return opened;
}

// Goes to the subjugation page and plays through whatever tutorial the visit starts. It returns
// false quietly while the button is locked, and otherwise whether the tutorials ended in time; it
// fights nothing on its own.
bool PlaythroughDriver::OpenSubjugation() {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom || !bottom->shopBtn || bottom->shopBtn->LockState()) return false;
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::Subjugation))) return false;
  return FinishTutorials();
}

// Returns -1 when no battle is open, 1 for a win, and 0 for a loss or for no result within 300 s.
// That last case also leaves a fault, which is how to tell it from a loss.
int PlaythroughDriver::FinishSubjugationBattle() {
  if (!InBattle()) return -1;
  PopupBattleResult* result = nullptr;
  if (!WaitFor([&] { return (result = Shown<PopupBattleResult>()) != nullptr; }, 300, "the battle's result"))
    return 0;
  Wait(2);
  // Copied before the press below, since the result popup closes with it.
  const bool won = result->playerWin;
  if (Visible(result->backToWorldMapBtn.get()))
    Press(result->backToWorldMapBtn.get(), "the result's way back to the islands");
  else
    Press(result->okBtn.get(), "the result's ok");
  WaitFor([&] { return !InBattle(); }, 10, "the battle page to close");
  Wait(2);
  FinishTutorials();
  return won ? 1 : 0;
}

// Backs out of the islands one layer at a time: granted rewards, then the islands, then the buff
// list that may ask for the exit. Each layer is optional, so this also works when some of them are
// already closed.
bool PlaythroughDriver::LeaveSubjugation() {
  // The rewards the battle granted are listed over the islands: the player closes them first.
  for (int i = 0; i < 4; ++i)
    if (auto* granted = Shown<PopupGetRewardInfo>()) {
      Close(*granted, "the rewards granted");
      Wait(0.5);
    }
  if (auto* islands = Shown<PopupStageSubjugation>()) {
    Press(islands->backBtn.get(), "the islands' back button");
    Wait(1);
    if (auto* buffs = Shown<PopupGetBuffInfo>()) {
      Press(buffs->exitBtn.get(), "the run's exit");
      Wait(1);
    }
  }
  DismissPopups();
  return ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame));
}

// Looks at the battle page and not at the fight, so it is true from the page's opening until it
// closes. Waiting for it to become false is therefore how the driver knows that a battle has been
// left.
bool PlaythroughDriver::InBattle() const {
  PageBattle* page = Root().UISystem().GetUI<PageBattle>();
  return page && page->gameObject().activeInHierarchy();
}

// Sees a running battle through to its result and back out: -1 when none is open, 1 for a win, 0
// for a loss or for no result within 300 s. Two kinds of result popup can end it, and the wait
// stops at the first one shown, so exactly one of the two pointers is set afterwards.
int PlaythroughDriver::FinishBattle() {
  if (!InBattle()) return -1;
  PopupBattleResult* result = nullptr;
  PopupBattleResultFire* fire = nullptr;
  if (!WaitFor(
          [&] { return (result = Shown<PopupBattleResult>()) || (fire = Shown<PopupBattleResultFire>()); },
          300, "the battle's result"))
    return 0;
  Wait(2);
  // The Fire result has no win flag read here; its appearance alone counts as a win. playerWin is
  // read only when fire is null, and then result is known to be set.
  const bool won = fire || result->playerWin;
  Press(fire ? fire->okBtn.get() : result->okBtn.get(), "the result's ok");
  WaitFor([&] { return !InBattle(); }, 10, "the battle page to close");
  Wait(2);
  FinishTutorials();
  DismissPopups();
  return won ? 1 : 0;
}

// The first stage from 1 upward that is not cleared, with -1 as the sub number, the same one
// OpenStage looks for. With 1 to 4 cleared it gives 5; a gap at 3 would give 3 whatever lies
// beyond.
int PlaythroughDriver::NextStage() const {
  StageData& stage = *Root().UserData().CurMode->StageData();
  int next = 1;
  while (stage.IsClearStage(next, -1)) ++next;
  return next;
}

// Brings up the battle info of a stage, ending any open battle first because the lobby cannot be
// reached from inside one. Returns nullptr if any step fails.
PopupBattleInfo* PlaythroughDriver::OpenStage(int stageNum) {
  if (InBattle()) FinishBattle();
  DismissPopups();
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom) return nullptr;
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::StageLobby))) return nullptr;
  PageStageLobby* map = bottom->StageUI();
  // Only the map parts that are loaded are searched, so a stage lying outside them ends in the "no
  // node" fault.
  ItemStagePoint* point = nullptr;
  for (const auto& item : map->loadedItems)
    for (const auto& p : item->itemPoints)
      if (p && p->StageNum() == stageNum && p->StageSub() == -1) point = p.get();
  if (!point) {
    faults.push_back("no node for stage " + std::to_string(stageNum));
    return nullptr;
  }
  if (!Press(point->pointBtn.get(), "stage node " + std::to_string(stageNum))) return nullptr;
  PopupBattleInfo* info = nullptr;
  if (!WaitFor([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 3, "the battle info"))
    return nullptr;
  return info;
}

// True only for a win: FinishBattle's 0 and -1 both come out as false.
bool PlaythroughDriver::StartAndFinish(PopupBattleInfo& info) {
  if (!Press(info.startBtn.get(), "the battle start")) return false;
  if (!WaitFor([&] { return InBattle(); }, 5, "the battle page")) return false;
  return FinishBattle() == 1;
}

// Fights with the hero slots as they are; PlayStageWithHeroes is the variant that fills an empty
// slot first. False covers a stage that could not be opened as well as a lost one.
bool PlaythroughDriver::PlayStage(int stageNum) {
  PopupBattleInfo* info = OpenStage(stageNum);
  return info && StartAndFinish(*info);
}

}  // namespace Kestovar::testing

// Later play

#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemSubInfo.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "data/player/AttendanceData.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroFoothold.h"
#include "engine/ui/UiQuery.h"
#include "heroes_shop/PopupHeroList.h"
#include "progression/ItemAchievement.h"
#include "progression/ItemDailyQuestNormal.h"
#include "progression/PopupAchievement.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupPremiumPass.h"
#include "progression/PopupQuestDaily.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "screens/PageSubjugation.h"
#include "ui/popups/PopupOfflineReward.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/PopupBarracksUnitListSub.h"

namespace Kestovar::testing {

// Boots from a given save file, dropping any game already up together with its data folder. That
// folder is deleted before the boot, so `saved` must not lie inside it. Unlike Restart, it does
// not wait for the old game's writes, since that game's data is thrown away.
bool PlaythroughDriver::BootFrom(const std::string& saved) {
  engine::testing::HarnessOptions options = ShippedOptions();
  options.keepDataFolder = true;
  if (harness_) {
    const std::string folder = harness_->dataFolder();
    harness_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  harness_ = std::make_unique<GameHarness>(options);
  return BootFromSave(*harness_, saved);
}

int PlaythroughDriver::Gems() const {
  return Root().UserData().Cash.Value();
}

// An item the player has no entry for counts as 0, the same as one that is used up.
int PlaythroughDriver::Items(int itemId) const {
  for (const auto& item : Root().UserData().CurMode->ItemData())
    if (item && item->ItemID == itemId) return item->CountProperty.Value();
  return 0;
}

// Draws one at a time and returns how many draws were seen. maxDraws is shared by both machines:
// with a limit of 10, seven draws at the first leave at most three for the second.
int PlaythroughDriver::DrawHeroes(int maxDraws) {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return 0;
  HudRight* right = Root().UISystem().GetUI<HudRight>();
  if (!right || !Visible(right->shopBtn.get()) || !Press(right->shopBtn.get(), "the shop button")) return 0;
  PopupShop* shop = nullptr;
  if (!WaitFor([&] { return (shop = Shown<PopupShop>()) != nullptr; }, 3, "the shop")) return 0;
  Wait(0.5);
  int draws = 0;
  // The special machine first (its heroes are the stronger), then the normal one; each while it pays.
  for (int machine : {2, 1}) {
    ShopHeroGachaComponent* gacha = nullptr;
    for (const auto& g : shop->gachaList)
      if (g && g->TableIdx == machine) gacha = g.get();
    while (gacha && draws < maxDraws && Visible(gacha->OneChanceBtn.get()) &&
           gacha->OneChanceBtn->interactable()) {
      if (!h().Tap(*gacha->OneChanceBtn)) break;
      PopupGachaHero* draw = nullptr;
      PopupInsufficient* shortOf = nullptr;
      // A tap has three ordinary answers: the draw, the shortage notice, or a question. The lambda
      // sets draw and shortOf anew on each poll, so neither holds a value from an earlier frame.
      WaitFor(
          [&] {
            draw = Shown<PopupGachaHero>();
            auto* notice = Root().UISystem().GetUI<PopupInsufficient>();
            shortOf = notice && notice->gameObject().activeInHierarchy() ? notice : nullptr;
            return draw || shortOf || Shown<PopupMessage>();
          },
          3, "the draw or the notice");
      // Also reached when nothing appeared in time, since the wait's own result is not used.
      if (!draw) {
        // Short of tickets and gems: the notice (or the gem question) is closed and the machine left.
        Wait(0.5);
        // The shop can be the topmost popup itself if the notice has already gone, and closing it
        // here would leave the next machine nothing to tap.
        if (UIBase* top = Root().UISystem().GetOpenPopupLastUI(); top && top != shop)
          Close(*top, "the notice");
        Wait(0.5);
        break;
      }
      ++draws;
      Wait(6);
      FinishTutorials();
      // A tutorial played just before may have closed the draw already, so it is closed only if it
      // is still shown.
      if (Shown<PopupGachaHero>()) Close(*draw, "the draw");
      Wait(0.5);
    }
  }
  FinishTutorials();
  if (auto* open = Shown<PopupShop>()) Close(*open, "the shop");
  Wait(1);
  FinishTutorials();
  DismissPopups();
  return draws;
}

// Repeats LevelUpHero and measures progress as the sum of the owned heroes' levels. Heroes at 3
// and 1 sum to 4; if that becomes 5, one level is counted. A call that leaves the sum unchanged
// ends the loop, even when its popup did open.
int PlaythroughDriver::LevelUpHeroes(int maxLevels) {
  int levels = 0;
  StageData& stage = *Root().UserData().CurMode->StageData();
  auto total = [&] {
    int sum = 0;
    for (const auto& [idx, hero] : stage.HeroState)
      if (hero && !hero->IsLock) sum += hero->Level;
    return sum;
  };
  while (levels < maxLevels) {
    const int before = total();
    if (!LevelUpHero() || total() <= before) break;
    levels += total() - before;
  }
  ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame));
  return levels;
}

// Needs the battle info already on screen. It finds the first slot that is open but holds -1,
// meaning no hero, opens the hero list from it and presses quick equip. With all open slots filled
// it returns false without a fault, so callers need not treat false as a failure.
bool PlaythroughDriver::EquipHeroes() {
  PopupBattleInfo* info = Shown<PopupBattleInfo>();
  StageData& stage = *Root().UserData().CurMode->StageData();
  if (!info) return false;
  const int open = stage.activeHeroSlot.Value();
  ItemBattleCharacterHero* empty = nullptr;
  // Bounded both by the number of slots opened and by the cards the popup has, as either may be
  // the smaller.
  for (int i = 0; i < open && i < static_cast<int>(info->heroCharList.size()); ++i)
    if (stage.GetSlot(i) == -1 && info->heroCharList[i]) {
      empty = info->heroCharList[i].get();
      break;
    }
  if (!empty) return false;
  // An empty slot shows its "+" over the card.
  engine::ui::Button* tap = Visible(empty->addBtn.get()) ? empty->addBtn.get() : empty->selectBtn.get();
  if (!Visible(tap) || !Press(tap, "an empty hero slot")) return false;
  PopupHeroList* list = nullptr;
  if (!WaitFor([&] { return (list = Shown<PopupHeroList>()) != nullptr; }, 3, "the hero list")) return false;
  Wait(0.3);
  const bool pressed = Press(list->quickEquipBtn.get(), "the list's quick equip");
  Wait(0.3);
  // Closed only if it is still shown, in case quick equip has already put the list away.
  if (Shown<PopupHeroList>()) Close(*list, "the hero list");
  Wait(0.3);
  return pressed;
}

// Opens the next hero footholds one after another and returns how many were opened. Each round
// looks the village objects up afresh and stops at the first foothold that cannot be opened yet.
int PlaythroughDriver::OpenHeroSlots() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return 0;
  StageData& data = *Root().UserData().CurMode->StageData();
  int opened = 0;
  for (int round = 0; round < 5; ++round) {
    InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
    InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
    InGameBarracksEnd* ground = stage ? stage->barracksEnd.get() : nullptr;
    InGameHeroSlotAddUI* add = ground ? ground->addButton.get() : nullptr;
    if (!add || !Visible(add->btn.get())) break;
    const int before = data.activeHeroSlot.Value();
    // The "+" looks usable once the era reaches the foothold's opening; before, the player leaves it.
    auto footholds = PlayerContext::Table<Kestovar::HeroFoothold>();
    // Table rows count from 1 and heroSlotList from 0. With 2 slots open, the next foothold is row
    // 3 here and index 2 in the list below.
    auto row = footholds ? footholds->GetData(before + 1) : nullptr;
    if (!row || data.EraState->CurrentEra < row->open_value()) break;
    // A "+" under the HUD's corner buttons: the player taps the foothold itself, which offers the
    // same opening.
    auto hits = h().HitsAt(h().ScreenPointOf(*add->btn));
    // Stricter than the test in Press: no hit at all counts as covered here too, and sends the tap
    // to the foothold instead.
    const bool covered = hits.empty() || !hits[0].gameObject ||
                         !hits[0].gameObject->transform().IsChildOf(add->btn->transform());
    InGameHeroSlot* foothold =
        before < static_cast<int>(ground->heroSlotList.size()) ? ground->heroSlotList[before].get() : nullptr;
    if (!covered) {
      if (!Press(add->btn.get(), "the next hero foothold's \"+\"")) break;
    } else if (foothold && foothold->heroTrans) {
      const auto at = engine::ui::UiQuery::ScreenPointOf(foothold->heroTrans->gameObject());
      // The foothold is tapped at a bare screen point, so anything hit there would take the tap in
      // its place. That is recorded as a fault and the loop ends.
      if (!h().HitsAt(at).empty()) {
        faults.push_back("the next hero foothold and its \"+\" are both covered");
        break;
      }
      h().TapScreen(at);
    } else {
      break;
    }
    Wait(1);
    if (data.activeHeroSlot.Value() <= before) break;  // the era does not open it yet: a toast said so
    ++opened;
  }
  FinishTutorials();
  DismissPopups();
  return opened;
}

// Plays a subjugation run of up to maxStages battles and returns the number won. It gives -1 when
// the page is not open to the player, and 0 when no battle could be started or the first was not
// won.
int PlaythroughDriver::PlaySubjugation(int maxStages) {
  DismissPopups();
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  const int tab = static_cast<int>(HUDBottom::BottomUIState::Subjugation);
  if (!bottom || !Visible(bottom->bottomToggles[tab].get()) || !bottom->bottomToggles[tab]->interactable())
    return -1;
  if (!ToPage(tab)) return -1;
  // The first visit's tutorial seats the heroes and starts the first battle.
  FinishTutorials();
  // Taps the first active row of the choice, then its start button, and waits for the battle. It
  // is shared by the run's first battle and the ones that follow.
  auto pickBuff = [&](PopupSubjugationBuff& choice) {
    Wait(1);
    for (const auto& row : choice.instItems)
      if (row && row->gameObject().activeInHierarchy() && row->toggle) {
        h().Tap(*row->toggle);
        Wait(0.3);
        break;
      }
    if (!Press(choice.startBtn.get(), "the buff choice's start")) return false;
    return WaitFor([&] { return InBattle(); }, 8, "the subjugation battle");
  };
  PageSubjugation* page = bottom->SubjugationUI();
  // The run's army short of full: the player buys it full with the list's buy-all bar first.
  if (!InBattle() && page && Visible(page->createBtn.get()) &&
      Press(page->createBtn.get(), "the run's army")) {
    PopupBarracksUnitListSub* list = nullptr;
    if (WaitFor([&] { return (list = Shown<PopupBarracksUnitListSub>()) != nullptr; }, 3,
                "the run's unit list")) {
      Wait(0.5);
      // The islands button becoming visible is taken as the sign that the army is full. A bar that
      // is missing, hidden or refuses the tap ends the buying without a fault.
      for (int round = 0; round < 40 && !Visible(page->subjBtn.get()); ++round) {
        InGameAllUnitBuyUI* bar = list->createBtn.get();
        if (!bar || !Visible(bar->createAllBtn.get()) || !h().Tap(*bar->createAllBtn)) break;
        Wait(0.3);
      }
      Close(*list, "the run's unit list");
    }
  }
  // Skipped when the tutorial has already started a battle; the loop below then picks that battle
  // up as the run's first.
  if (!InBattle()) {
    // The islands may still stand open from the last run's way back to the world map.
    PopupStageSubjugation* islands = Shown<PopupStageSubjugation>();
    if (!islands && (!page || !Press(page->subjBtn.get(), "the islands button"))) return 0;
    if (!islands &&
        !WaitFor([&] { return (islands = Shown<PopupStageSubjugation>()) != nullptr; }, 3, "the islands"))
      return 0;
    Wait(0.5);
    // Each run starts from the first island in the list.
    ItemSubInfo* first = islands->listChapter.empty() ? nullptr : islands->listChapter.front().get();
    if (!first || !Press(first->btnChapterEnter.get(), "island 1")) return 0;
    PopupSubjugationInfo* info = nullptr;
    if (!WaitFor([&] { return (info = Shown<PopupSubjugationInfo>()) != nullptr; }, 3, "the island's stage"))
      return 0;
    Wait(0.5);
    if (!Press(info->startBtn.get(), "the island stage's fight")) return 0;
    Wait(0.5);
    // A warning that the army is weak: the player fights anyway.
    if (auto* warning = Shown<PopupMessage>()) Press(warning->YesBtn.get(), "the warning's yes");
    PopupSubjugationBuff* choice = nullptr;
    if (!WaitFor([&] { return (choice = Shown<PopupSubjugationBuff>()) != nullptr; }, 3, "the buff choice"))
      return 0;
    if (!pickBuff(*choice)) return 0;
  }
  int won = 0;
  // With maxStages 3, wins in battles 0 and 1 go on by the next button, and a win in battle 2
  // leaves by the world map. A loss or a result that never comes ends the run, and the wins so far
  // are still returned.
  for (int battle = 0; battle < maxStages; ++battle) {
    PopupBattleResult* result = nullptr;
    if (!WaitFor([&] { return (result = Shown<PopupBattleResult>()) != nullptr; }, 300,
                 "the subjugation result"))
      break;
    Wait(2);
    if (!result->playerWin) {
      Press(result->okBtn.get(), "the result's ok");
      break;
    }
    ++won;
    // A win whose result offers no next button also falls through to the way out below, even if
    // more battles were allowed.
    if (battle + 1 < maxStages && Visible(result->nextBtn.get())) {
      if (!Press(result->nextBtn.get(), "the result's next")) break;
      PopupSubjugationBuff* choice = nullptr;
      if (!WaitFor([&] { return (choice = Shown<PopupSubjugationBuff>()) != nullptr; }, 5, "the buff choice"))
        break;
      if (!pickBuff(*choice)) break;
      continue;
    }
    // A won run leaves by the world map (the islands).
    Press(result->backToWorldMapBtn.get(), "the result's world map");
    break;
  }
  WaitFor([&] { return !InBattle(); }, 10, "the battle page to close");
  Wait(2);
  FinishTutorials();
  DismissPopups();
  ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame));
  return won;
}

// Opens the stage, fills an empty hero slot if there is one, and fights. EquipHeroes' result is
// ignored on purpose: no empty slot is an ordinary case and the battle goes ahead.
bool PlaythroughDriver::PlayStageWithHeroes(int stageNum) {
  PopupBattleInfo* info = OpenStage(stageNum);
  if (!info) return false;
  Wait(0.3);
  EquipHeroes();
  // The hero list may have stood over the battle info, so the popup is waited for again and the
  // pointer renewed before its start button is used.
  if (!WaitFor([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 3, "the battle info again"))
    return false;
  return StartAndFinish(*info);
}

// Takes the offline earnings if they are offered and returns the gold gained. It polls by hand for
// 120 frames, about 2 s, because an absent offer is ordinary and WaitFor would make it a fault; 0
// is returned then.
long long PlaythroughDriver::ClaimOfflineReward() {
  PopupOfflineReward* offer = nullptr;
  for (int i = 0; i < 120 && !offer; ++i) {
    offer = Shown<PopupOfflineReward>();
    if (!offer) Wait(1.0 / 60);
  }
  if (!offer) return 0;
  auto& money = Root().UserData().CurMode->Money();
  const engine::BigInteger before = money.Value();
  if (!Press(offer->getBtn.get(), "the offline reward's get button")) return 0;
  // The gold flies to the counter before it counts.
  Wait(3);
  // The amount is the difference in the player's gold over the press and the 3 s wait, so other
  // gold arriving meanwhile is included. It goes through text because the money is a BigInteger;
  // std::stoll throws if the difference does not fit a long long.
  return std::stoll((money.Value() - before).ToString());
}

// Uses the attendance popup if it is already up, and otherwise opens it from the village. That
// check comes first because DismissPopups would close it. Success is the list of rewarded days
// having grown, not the press.
bool PlaythroughDriver::TakeAttendance() {
  PopupAttendanceSystem* popup = Shown<PopupAttendanceSystem>();
  if (!popup) {
    DismissPopups();
    if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
    HUDLeft* left = Root().UISystem().GetUI<HUDLeft>();
    if (!left || !Visible(left->AttendanceBtn.get())) return false;
    if (!Press(left->AttendanceBtn.get(), "the attendance button")) return false;
    if (!WaitFor([&] { return (popup = Shown<PopupAttendanceSystem>()) != nullptr; }, 3, "the attendance"))
      return false;
  }
  Wait(0.5);
  const size_t before = Root().UserData().CurMode->AttendanceData()->attRewardDayList.size();
  if (!Visible(popup->getBtn.get()) || !Press(popup->getBtn.get(), "the attendance's get")) return false;
  Wait(2);
  FinishTutorials();
  DismissPopups();
  return Root().UserData().CurMode->AttendanceData()->attRewardDayList.size() > before;
}

// Presses a village button and waits for the screen it opens. A button that is not visible gives
// nullptr without a fault, so features not yet open are passed over quietly. The half second at
// the end lets the screen settle before its rows are read.
template <class T>
T* PlaythroughDriver::OpenFromVillage(const engine::Component* button, const std::string& what,
                                      const std::string& screen) {
  if (!Visible(button) || !Press(button, what)) return nullptr;
  T* popup = nullptr;
  if (!WaitFor([&] { return (popup = Shown<T>()) != nullptr; }, 3, screen)) return nullptr;
  Wait(0.5);
  return popup;
}

// Claims one quest at a time and returns the number of claims pressed. The rows are scanned again
// each round, since a claim can change which of them are claimable.
int PlaythroughDriver::ClaimDailyQuests() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return 0;
  HUDLeft* left = Root().UISystem().GetUI<HUDLeft>();
  auto* popup = left ? OpenFromVillage<PopupQuestDaily>(left->questDailyBtn.get(), "the daily-quest button",
                                                        "the daily quests")
                     : nullptr;
  if (!popup) return 0;
  int claimed = 0;
  for (int round = 0; round < 20; ++round) {
    ItemDailyQuestNormal* next = nullptr;
    // There is no break on a match, so the last claimable row in the list is the one taken.
    for (const auto& row : popup->normalQuestList)
      if (row && row->gameObject().activeInHierarchy() && row->IsClaimable() && Visible(row->activeBtn.get()))
        next = row.get();
    if (!next || !Press(next->activeBtn.get(), "a daily quest's claim")) break;
    Wait(1);
    // The reward list the claim opens goes first.
    if (auto* reward = Shown<PopupItemContentReward>()) Close(*reward, "the quest's reward");
    Wait(0.5);
    ++claimed;
    // A claim can leave the quest popup closed, and its rows must not be pressed then.
    if (!Shown<PopupQuestDaily>()) break;
  }
  FinishTutorials();
  if (auto* open = Shown<PopupQuestDaily>()) Close(*open, "the daily quests");
  DismissPopups();
  return claimed;
}

// Opens the pass, takes everything at once if that is offered, and closes it. False also covers a
// pass that opened with nothing to claim, so it is not a sign of failure.
bool PlaythroughDriver::ClaimPass() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return false;
  HUDLeft* left = Root().UISystem().GetUI<HUDLeft>();
  HUDPassComponent* widget = left ? left->PassComp() : nullptr;
  auto* pass = widget
                   ? OpenFromVillage<PopupPremiumPass>(widget->passBtn.get(), "the pass widget", "the pass")
                   : nullptr;
  if (!pass) return false;
  bool claimed = false;
  if (Visible(pass->getAllBtn.get()) && pass->getAllBtn->interactable()) {
    claimed = Press(pass->getAllBtn.get(), "the pass's claim-all");
    Wait(1.5);
    if (auto* reward = Shown<PopupItemContentReward>()) Close(*reward, "the pass's rewards");
    Wait(0.5);
  }
  FinishTutorials();
  // The pass closes by its own close button; its rows lie over the dim.
  if (auto* open = Shown<PopupPremiumPass>()) {
    if (Visible(open->closeObj.get()))
      Press(open->closeObj.get(), "the pass's close button");
    else
      Close(*open, "the pass");
    WaitFor([&] { return !Shown<PopupPremiumPass>(); }, 3, "the pass to close");
  }
  DismissPopups();
  return claimed;
}

// Goes through the tabs and claims row by row, returning the number of rewards confirmed as taken.
// A tab that cannot be pressed is skipped.
int PlaythroughDriver::ClaimAchievements() {
  DismissPopups();
  if (!ToPage(static_cast<int>(HUDBottom::BottomUIState::InGame))) return 0;
  HudRight* right = Root().UISystem().GetUI<HudRight>();
  auto* popup = right ? OpenFromVillage<PopupAchievement>(right->achievementBtn.get(),
                                                          "the achievement button", "the achievements")
                      : nullptr;
  if (!popup) return 0;
  int taken = 0;
  for (size_t tab = 0; tab < popup->Toggles.size(); ++tab) {
    if (!popup->Toggles[tab] || !Press(popup->Toggles[tab].get(), "achievement tab " + std::to_string(tab)))
      continue;
    Wait(0.5);
    for (int round = 0; round < 30; ++round) {
      // The first row whose button is usable and is also the topmost hit at its own point. The
      // second test passes over rows that are active but lie outside the visible part of the list
      // or under something else, where a tap would miss them.
      ItemAchievement* next = nullptr;
      for (const auto& part : popup->components)
        if (part && part->gameObject().activeInHierarchy())
          for (const auto& row : part->itemList)
            if (!next && row && Visible(row->rewardButton.get()) && row->rewardButton->interactable() &&
                h().HitsAt(h().ScreenPointOf(*row->rewardButton)).size() > 0 &&
                h().HitsAt(h().ScreenPointOf(*row->rewardButton))[0].gameObject->transform().IsChildOf(
                    row->rewardButton->transform()))
              next = row.get();
      if (!next) break;
      const bool was = next->rewardButton->interactable();
      h().Tap(*next->rewardButton);
      Wait(1);
      if (auto* reward = Shown<PopupItemContentReward>()) Close(*reward, "the achievement's reward");
      Wait(0.3);
      // A claim counts only if its button disappeared or stopped answering. Otherwise the tab is
      // left, because the same row would be found and tapped again in the next round.
      if (was && (!Visible(next->rewardButton.get()) || !next->rewardButton->interactable()))
        ++taken;
      else
        break;
    }
  }
  FinishTutorials();
  if (auto* open = Shown<PopupAchievement>()) Close(*open, "the achievements");
  DismissPopups();
  return taken;
}

// Lets time pass as it does with the game in the background: the length is handed to Resume, not
// stepped. Away(3600) therefore runs only the 60 frames of the Wait afterwards, in which the game
// can react, for example by offering the offline reward.
void PlaythroughDriver::Away(double seconds) {
  h().Pause();
  h().Resume(seconds);
  Wait(1);
}

}  // namespace Kestovar::testing
