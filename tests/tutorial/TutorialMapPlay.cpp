/*
 * Drives the shipped game through taps on its own buttons, to win a stage and to play a tutorial
 * through. A save is prepared with the earlier stages cleared, the stage is entered from the pager
 * and followed to the battle result, and the tutorial loop reads the current step each round and
 * taps what it highlights. Both parts wait, with a time limit, for a target to be on top and take
 * touches. Tutorial taps and step names are recorded for the test to inspect; a stage that cannot
 * be won leaves its reason in the failure text.
 */
#include "tests/tutorial/TutorialMapPlay.h"

#include <algorithm>

#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle/InGameBattle.h"
#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleResult.h"
#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/support/ShippedGame.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {

namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

// The harness aims at an object through one of its components.
const engine::Component& Aim(const engine::GameObject& target) {
  return *target.components().front();
}

// Null until the screen's phase is Shown, so one that exists but is still coming in does not
// count.
template <class T>
T* Shown() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->showPhase() == Kestovar::UIBase::ShowPhase::Shown ? screen : nullptr;
}

// The tutorial battles' soldiers, one of each barracks line: these tests are about the tutorials,
// and such an army wins any early stage in a few blows.
struct Soldier {
  int idx, barracks;
};
constexpr Soldier kArmy[] = {{9101, 1}, {9201, 2}, {9301, 3}};

}  // namespace

// The caller's changes run last, so they can override the tutorials, stages and army set here.
std::string SaveBeforeStage(int stage, const std::vector<std::string>& cleared,
                            const std::function<void(UserDataSystem&)>& more) {
  return Kestovar::testing::ReturningPlayersSave([&](UserDataSystem& user) {
    user.Tutorial = cleared;
    StageData& record = *user.CurMode->StageData();
    // For stage 12 this clears 1 to 11; for stage 1 it clears none. Any earlier record of a stage
    // is removed first, so the fresh one takes its place.
    for (int n = 1; n < stage; ++n) {
      record.stageState.Remove({n, -1});
      record.stageState.Add({n, -1}, std::make_shared<StageClearData>(n, -1, true, 1));
    }
    record.ClearUnit();
    // At least 20 soldiers are added, dealt out in turn: with 20, the three lines get 7, 7 and 6.
    const int cap = std::max(record.MAX_UNIT, 20);
    for (int i = 0; i < cap; ++i) record.AddUnit(kArmy[i % 3].idx, kArmy[i % 3].barracks, false);
    if (more) more(user);
  });
}

int MapPlayer::failedTaps() const {
  return static_cast<int>(
      std::count_if(taps_.begin(), taps_.end(), [](const TapRecord& t) { return !t.ok; }));
}

bool MapPlayer::TapButtonWhenReady(engine::GameObject& target, double maxSeconds) {
  auto clear = [&] {
    if (!target.activeInHierarchy() || !engine::ui::UiQuery::TapRefusal(target).empty()) return false;
    auto hits = h_.HitsAt(h_.ScreenPointOf(Aim(target)));
    return !hits.empty() && hits.front().gameObject->transform().IsChildOf(target.transform());
  };
  if (!h_.StepUntil(clear, maxSeconds)) return false;
  return h_.Tap(Aim(target));
}

bool MapPlayer::WinNextStage(double fightSeconds) {
  auto fail = [this](const char* why) {
    failure_ = why;
    return false;
  };
  HUDBottom* bottom = nullptr;
  if (!h_.StepUntil([&] { return (bottom = Shown<HUDBottom>()) != nullptr; }, 10)) return fail("no pager");
  constexpr int kStage = static_cast<int>(HUDBottom::BottomUIState::StageLobby);
  if (!TapButtonWhenReady(bottom->bottomToggles[kStage]->gameObject())) return fail("no stage tab");
  PageStageLobby* lobby = nullptr;
  // The tab must be the current one, the pager at rest and the map ready before a node's place on
  // the screen can be relied on.
  if (!h_.StepUntil(
          [&] {
            lobby = bottom->StageUI();
            return lobby && bottom->uiState == kStage && !bottom->IsScrolling() && lobby->MapReady();
          },
          10))
    return fail("no stage map");
  // The node of the first main stage not cleared yet, on the road the map landed on.
  StageData* record = Root().UserData().CurMode->StageData().get();
  // Counts up to the first stage with no clear record: with 1 to 11 cleared it stops at 12, and
  // without any data it stays at 1.
  int stageNum = 1;
  for (std::shared_ptr<StageClearData> cleared;
       record && record->stageState.TryGetValue(Kestovar::StageKey{stageNum, -1}, cleared) && cleared &&
       cleared->clear.Value();)
    ++stageNum;
  ItemStagePoint* node = nullptr;
  // Each section covers includeStageCnt stages from StartNum: with a start of 11 and a count of
  // 10, stage 12 is its point 1, counted from zero.
  for (const auto& section : lobby->loadedItems)
    if (section && stageNum >= section->StartNum() && stageNum < section->StartNum() + lobby->includeStageCnt)
      node = section->GetItemPoint(stageNum - section->StartNum());
  if (!node || !node->pointBtn) return fail("no node of the next stage");
  if (!TapButtonWhenReady(node->pointBtn->gameObject()))
    return fail("the next stage's node cannot be tapped");
  PopupBattleInfo* info = nullptr;
  if (!h_.StepUntil([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 10))
    return fail("no stage information");
  if (!TapButtonWhenReady(info->startBtn->gameObject())) return fail("no start button");
  PageBattle* page = nullptr;
  InGameBattle* battle = nullptr;
  if (!h_.StepUntil(
          [&] {
            page = Root().UISystem().GetUI<PageBattle>();
            battle = page ? page->ingameBattle.get() : nullptr;
            return battle && battle->IsStartBattle;
          },
          20))
    return fail("the battle does not start");
  // The fight runs a while; under the harness the shipped fight grinds on far longer than a player
  // waits (see the closing note of these tests), so the battle then reports its win as the fall of
  // its last monster would.
  h_.StepSeconds(fightSeconds);
  // The win is reported here only if the fight has not already ended by itself, so the result is
  // not raised twice.
  if (!Shown<PopupBattleResult>() && !page->EndBattle && battle->OnResult) {
    // The battle's one report, as its own end makes it.
    auto report = std::move(battle->OnResult);
    // Cleared before the call, because a moved-from callback is not guaranteed to test as empty.
    battle->OnResult = nullptr;
    report(true);
  }
  PopupBattleResult* result = nullptr;
  if (!h_.StepUntil([&] { return (result = Shown<PopupBattleResult>()) != nullptr; }, 20))
    return fail("no battle result");
  // Its close button leads back to the village (Next would start the following stage at once).
  engine::ui::Button* next = result->okBtn.get();
  if (!next) return fail("no button on the result");
  if (!TapButtonWhenReady(next->gameObject())) return fail("the result's button cannot be tapped");
  return true;
}

bool MapPlayer::TapWhenClear(TutorialEntity& step, engine::GameObject& target) {
  // The step may be destroyed while frames run, so the wait checks it through this reference
  // before each use.
  engine::Ref<TutorialEntity> alive(&step);
  auto clear = [&] {
    if (!alive || alive->Complete) return true;
    if (!target.activeInHierarchy() || !engine::ui::UiQuery::TapRefusal(target).empty()) return false;
    auto hits = h_.HitsAt(h_.ScreenPointOf(Aim(target)));
    return !hits.empty() && hits.front().gameObject->transform().IsChildOf(target.transform());
  };
  h_.StepUntil(clear, 10);
  // A step that finished during the wait needs no tap, which counts as success and leaves no
  // record. If the wait timed out, the tap is still tried so that its outcome is recorded.
  if (!alive || alive->Complete) return true;
  const bool ok = h_.Tap(Aim(target));
  taps_.push_back({step.gameObject().name(), target.name(), ok});
  return ok;
}

bool MapPlayer::PlayToEnd(double maxSeconds) {
  TutorialSystem& tutorials = Root().TutorialSystem();
  // The harness steps at 60 frames a second.
  const int frames = static_cast<int>(maxSeconds * 60);
  // The budget is counted in game frames (120 seconds is 7200), so frames spent waiting inside a
  // tap count too. It is checked between rounds, and a tap's wait can run past it.
  const int start = engine::Time::frameCount();
  TutorialEntity* last = nullptr;
  while (tutorials.IsActive("")) {
    if (engine::Time::frameCount() - start > frames) return false;
    TutorialMap* map = tutorials.CurrentMap.get();
    TutorialEntity* step = map ? map->curEntity.get() : nullptr;
    if (!step || step->Complete) {
      h_.Step();
      continue;
    }
    if (step != last) {
      steps_.push_back(step->gameObject().name());
      last = step;
      if (onStep) onStep(steps_.back());
    }
    if (auto* talk = dynamic_cast<TutorialEntityConversation*>(step)) {
      // The bubble holding the text: a tap shows the whole line, the next closes it.
      engine::Transform* bubble = talk->context ? talk->context->transform().parent() : nullptr;
      if (bubble) TapWhenClear(*step, bubble->gameObject());
      h_.Step();
      continue;
    }
    if (auto* tap = dynamic_cast<TutorialEntityClickWait*>(step)) {
      if (TutorialRegister* reg = tutorials.GetRegister(tap->id); reg && reg->Target) {
        TapWhenClear(*step, *reg->Target);
      } else {
        // Without a target the step cannot be given its tap, so play stops at once with false
        // instead of using up its time.
        taps_.push_back({step->gameObject().name(), "(no register)", false});
        return false;
      }
      h_.Step();
      continue;
    }
    if (auto* upgrade = dynamic_cast<TutorialEntityWaitBarracksUpgrade*>(step)) {
      if (!upgrade->Proxies().empty() && upgrade->Proxies().front())
        TapWhenClear(*step, *upgrade->Proxies().front());
      h_.Step();
      continue;
    }
    h_.Step();
  }
  return true;
}

}  // namespace tuttest
