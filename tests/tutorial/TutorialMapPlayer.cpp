/*
 * Plays a running tutorial map frame by frame as a player would and keeps a record of the steps it
 * passes. Each round finds the map at the front of the queue, notes its current step if it is new,
 * and at half-second intervals taps what the step waits for. Steps too quick to be seen running
 * are filled in from a plan read off a fresh copy of the map. A step's kind and target id come
 * from a chain of casts. A tap that does not land puts the step's name on the refused list without
 * stopping play.
 */
#include "tests/tutorial/TutorialMapPlayer.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "tutorial/TutorialEntitiyAdsFreeOpen.h"
#include "tutorial/TutorialEntitiyPackageOpen.h"
#include "tutorial/TutorialEntityAutoTouch.h"
#include "tutorial/TutorialEntityClawReward.h"
#include "tutorial/TutorialEntityClawRewardSave.h"
#include "tutorial/TutorialEntityClickAny.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFocus.h"
#include "tutorial/TutorialEntityFocusLabUnit.h"
#include "tutorial/TutorialEntityInGameCamera.h"
#include "tutorial/TutorialEntityMoneyHighlight.h"
#include "tutorial/TutorialEntityMoveClickObj.h"
#include "tutorial/TutorialEntityObjHighlightTime.h"
#include "tutorial/TutorialEntityOpenPopup.h"
#include "tutorial/TutorialEntityPresseWaitCount.h"
#include "tutorial/TutorialEntityStageClear.h"
#include "tutorial/TutorialEntityWaitAutoScroll.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitClickMoveMulti.h"
#include "tutorial/TutorialEntityWaitUIBase.h"
#include "tutorial/TutorialEntityWaitUnitUpgrade.h"
#include "tutorial/TutorialEntityWorldPosition.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UIBase.h"
#include "ui/UIScreenAnimator.h"
#include "ui/UISystem.h"

namespace tuttest {

namespace {

template <class T>
bool Is(const TutorialEntity& step) {
  return dynamic_cast<const T*>(&step) != nullptr;
}

// Leaves the output untouched unless the cast succeeds, so attempts can be chained with ||. T must
// have an id; a targetIdx is copied only if T has one.
template <class T>
bool Take(const TutorialEntity& step, const char* name, StepKind& out) {
  const T* s = dynamic_cast<const T*>(&step);
  if (!s) return false;
  out.kind = name;
  out.id = s->id;
  if constexpr (requires { s->targetIdx; }) out.targetIdx = s->targetIdx;
  return true;
}

// The popup a popup step holds, once it has one.
Kestovar::UIBase* PopupOf(TutorialEntity& step) {
  if (auto* s = dynamic_cast<TutorialEntityWaitUIBase*>(&step)) return s->uiBase.get();
  if (auto* s = dynamic_cast<TutorialEntityOpenPopup*>(&step)) return s->uiBase.get();
  return nullptr;
}

engine::ui::RectTransform* Pointer(TutorialEntity& step) {
  engine::ui::RectTransform* pointer = nullptr;
  if (auto* s = dynamic_cast<TutorialEntityClickWaitCount*>(&step))
    pointer = s->clickobj.get();
  else if (auto* s = dynamic_cast<TutorialEntityClickWait*>(&step))
    pointer = s->clickobj.get();
  else if (auto* s = dynamic_cast<TutorialEntityWaitUnitUpgrade*>(&step))
    pointer = s->clickobj.get();
  return pointer;
}

// An offer the map lets the player answer with the offer's own buttons: the player closes it, once it
// has shown and its close button takes touches.
template <class Offer>
void CloseOffer(engine::testing::Harness& h, TutorialEntity& step, std::vector<std::string>& refused) {
  GameRoot* root = GameRoot::Instance();
  Offer* offer = root ? root->UISystem().GetUI<Offer>() : nullptr;
  // Returning without a tap is no refusal: Play asks again about half a second later, when the
  // offer may be ready.
  if (!offer || offer->showPhase() != Kestovar::UIBase::ShowPhase::Shown) return;
  engine::ui::Button* close = offer->closeBtn.get();
  if (!close || !close->interactable()) return;
  if (!h.Tap(*close)) refused.push_back(step.gameObject().name());
}

}  // namespace

StepKind KindOf(const TutorialEntity& step) {
  StepKind k;
  // The first cast that succeeds names the step, so a kind derived from another must stand before
  // it.
  if (Take<TutorialEntityClickWaitCount>(step, "ClickWaitCount", k) ||
      Take<TutorialEntityClickWait>(step, "ClickWait", k) ||
      Take<TutorialEntityAutoTouch>(step, "AutoTouch", k) ||
      Take<TutorialEntityPresseWaitCount>(step, "PresseWaitCount", k) ||
      Take<TutorialEntityWaitUnitUpgrade>(step, "WaitUnitUpgrade", k) ||
      Take<TutorialEntityFocus>(step, "Focus", k) ||
      Take<TutorialEntityObjHighlightTime>(step, "ObjHighlightTime", k) ||
      Take<TutorialEntityMoneyHighlight>(step, "MoneyHighlight", k) ||
      Take<TutorialEntityMoveClickObj>(step, "MoveClickObj", k) ||
      Take<TutorialEntityWaitClickMoveMulti>(step, "WaitClickMoveMulti", k) ||
      Take<TutorialEntityInGameCamera>(step, "InGameCamera", k) ||
      Take<TutorialEntityWorldPosition>(step, "WorldPosition", k))
    return k;
  if (Is<TutorialEntityConversation>(step))
    k.kind = "Conversation";
  else if (Is<TutorialEntityClickAny>(step))
    k.kind = "ClickAny";
  else if (Is<TutorialEntityFocusLabUnit>(step)) {
    k.kind = "FocusLabUnit";
    k.id = TutorialIdent::LabNewUnit;
  } else {
    // The mangled class name without its length prefix ("24TutorialEntityWaitUIBase").
    std::string name = typeid(step).name();
    k.kind = name.substr(name.find_first_not_of("0123456789"));
  }
  return k;
}

bool IsExcludedKind(const TutorialEntity& step) {
  return Is<TutorialEntityWaitAutoScroll>(step) || Is<TutorialEntityStageClear>(step) ||
         Is<TutorialEntityClawReward>(step) || Is<TutorialEntityClawRewardSave>(step);
}

TutorialMap* RunningMap() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return nullptr;
  auto& queue = root->TutorialSystem().Active_ScenarioMap;
  if (queue.empty() || !queue.front()) return nullptr;
  return queue.front()->GetComponent<TutorialMap>();
}

// Returns whether the step is of a kind that takes a touch, not whether the tap landed: a refused
// tap, or an offer not ready yet, still gives true. False tells Play to let a frame pass instead.
bool TutorialMapPlayer::Act(TutorialEntity& step) {
  if (engine::ui::RectTransform* pointer = Pointer(step)) {
    auto* look = pointer->gameObject().GetComponent<engine::ui::Image>();
    if (!look || !h_.Tap(*look)) refusedTaps.push_back(step.gameObject().name());
    return true;
  }
  // The panel's upgrade buttons lie under the step's proxies: a level is bought on the first.
  if (auto* buy = dynamic_cast<TutorialEntityWaitBarracksUpgrade*>(&step)) {
    const auto& proxies = buy->Proxies();
    auto* look =
        !proxies.empty() && proxies.front() ? proxies.front()->GetComponent<engine::ui::Image>() : nullptr;
    if (!look || !h_.Tap(*look)) refusedTaps.push_back(step.gameObject().name());
    return true;
  }
  if (auto* talk = dynamic_cast<TutorialEntityConversation*>(&step)) {
    engine::ui::Text* text = talk->context.get();
    engine::Transform* bubble = text ? text->transform().parent() : nullptr;
    auto* look = bubble ? bubble->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (!look || !h_.Tap(*look)) refusedTaps.push_back(step.gameObject().name());
    return true;
  }
  if (Is<TutorialEntitiyAdsFreeOpen>(step)) {
    CloseOffer<PopupPackageAdFree>(h_, step, refusedTaps);
    return true;
  }
  if (Is<TutorialEntitiyPackageOpen>(step)) {
    CloseOffer<PopupPackage>(h_, step, refusedTaps);
    return true;
  }
  // These steps have no target of their own to aim at here, so a fixed point on the screen is
  // tapped. A Focus step with autoDone set gets no tap.
  if (Is<TutorialEntityClickAny>(step) || Is<TutorialEntityFocusLabUnit>(step) ||
      (Is<TutorialEntityFocus>(step) && !dynamic_cast<TutorialEntityFocus&>(step).autoDone)) {
    h_.TapScreen({540, 960});
    return true;
  }
  return false;
}

namespace {

// The steps of a map as its template has them, in the runner's order: name and kind.
std::vector<std::pair<std::string, StepKind>> PlanOf(const std::string& address) {
  // A separate copy is needed because the running map's own list shrinks as its steps are taken.
  // An address that cannot be built gives an empty plan.
  std::vector<std::pair<std::string, StepKind>> plan;
  engine::Ref<engine::GameObject> copy = engine::Engine::Current().catalog().BuildNow(address, nullptr);
  if (!copy) return plan;
  for (TutorialEntity* step : copy->GetComponentsInChildren<TutorialEntity>(true))
    plan.emplace_back(step->gameObject().name(), KindOf(*step));
  engine::DestroyImmediate(copy.get());
  return plan;
}

bool Present(TutorialSystem& tutorial, const StepKind& kind) {
  // A step without a target counts as present, so false means that a target was wanted and not
  // found.
  if (kind.id == TutorialIdent::None) return true;
  return tutorial.IsDynamaicTarget(kind.id) ? tutorial.GetTarget(kind.id, kind.targetIdx, -1) != nullptr
                                            : tutorial.GetRegister(kind.id) != nullptr;
}

}  // namespace

// A negative stopBefore plays to the end. Play(3) returns true once the step with index 3, counted
// from zero, is current and noted, before it is offered to onStep or tapped. False means no game,
// or a step that outlasted stepSeconds; that limit starts over with each new step.
bool TutorialMapPlayer::Play(int stopBefore, double stepSeconds) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return false;
  TutorialSystem& tutorial = root->TutorialSystem();
  TutorialEntity* last = nullptr;
  bool handled = false;
  double since = 0;
  int frames = 0;
  // Steps that end in the frame they start are never seen running: they are noted from the map's
  // plan, their targets looked up at the next look.
  std::vector<std::pair<std::string, StepKind>> plan;
  // A second call on the same player goes on from the last step noted: after index 3 the next is
  // 4.
  int nextIndex = seen.empty() ? 0 : seen.back().index + 1;
  // Notes the planned steps from nextIndex up to but not including upTo: if step 1 was the last
  // seen and step 4 is now current, 2 and 3 are added, with no wait recorded and their targets
  // judged now.
  auto noteInstant = [&](int upTo) {
    for (; nextIndex < upTo && nextIndex < static_cast<int>(plan.size()); ++nextIndex) {
      Seen s;
      s.index = nextIndex;
      s.name = plan[nextIndex].first;
      s.kind = plan[nextIndex].second;
      s.targetPresent = Present(tutorial, s.kind);
      seen.push_back(s);
    }
    nextIndex = std::max(nextIndex, upTo);
  };
  while (TutorialMap* map = RunningMap()) {
    if (plan.empty()) plan = PlanOf(map->gameObject().name());
    TutorialEntity* cur = map->curEntity.get();
    if (cur && cur != last) {
      last = cur;
      since = 0;
      frames = 0;
      Seen s;
      // The current step has already left the scenario list: of 8 steps with 5 still listed, 8 - 5
      // - 1 gives index 2.
      s.index = map->scenarioSize - static_cast<int>(map->scenario.size()) - 1;
      noteInstant(s.index);
      nextIndex = s.index + 1;
      s.name = cur->gameObject().name();
      s.kind = KindOf(*cur);
      s.targetPresent = Present(tutorial, s.kind);
      seen.push_back(s);
      if (stopBefore >= 0 && s.index >= stopBefore) return true;
      // When onStep returns true, Play no longer taps this step but keeps running frames until the
      // next one.
      handled = onStep && onStep(*cur);
      // A test that dealt with the step may have played frames past it: look at the map again.
      if (handled) continue;
    }
    // A popup may come some frames after its step starts, so this is tried each round until a name
    // is stored.
    if (Kestovar::UIBase* popup = cur ? PopupOf(*cur) : nullptr;
        popup && !seen.empty() && seen.back().popup.empty()) {
      seen.back().popup = popup->gameObject().name();
      engine::anim::Animator* animator = popup->activeAnimator.get();
      seen.back().popupAnimated =
          animator && animator->controller == Kestovar::UIScreenAnimator::Controller();
    }
    // A step still unfinished when looked at has held the map. Once set, neither flag is taken
    // back, so skipShown means shown at some time during the step.
    if (cur && !cur->Complete && !seen.empty()) {
      seen.back().waited = true;
      if (engine::ui::Button* skip = map->skipBtn.get(); skip && skip->gameObject().activeInHierarchy())
        seen.back().skipShown = true;
    }
    // A tap every half second while the step waits for one, so a reaction has frames to come.
    if (cur && !cur->Complete && !handled && frames % 30 == 0 && frames > 0 && Act(*cur)) {
      // This round is charged to the step's time as two frames. The frame counter must move on as
      // well: left at a multiple of 30, it would bring another tap in the next round with no wait
      // between.
      since += 2.0 / 60;
      ++frames;
      continue;
    }
    h_.Step();
    since += 1.0 / 60;
    ++frames;
    if (since > stepSeconds) return false;
  }
  // The steps after the last one seen ended with the map, in its last frame.
  noteInstant(static_cast<int>(plan.size()));
  return true;
}

}  // namespace tuttest
