#include "tests/tutorial/TutorialMapPlayer.h"

#include <string>
#include <typeinfo>

#include "core/GameRoot.h"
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
#include "tutorial/TutorialEntityPresseWaitCount.h"
#include "tutorial/TutorialEntityStageClear.h"
#include "tutorial/TutorialEntityWaitAutoScroll.h"
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"
#include "tutorial/TutorialEntityWaitClickMoveMulti.h"
#include "tutorial/TutorialEntityWaitUnitUpgrade.h"
#include "tutorial/TutorialEntityWorldPosition.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace tuttest {

namespace {

template <class T>
bool Is(const TutorialEntity& step) {
  return dynamic_cast<const T*>(&step) != nullptr;
}

template <class T>
bool Take(const TutorialEntity& step, const char* name, StepKind& out) {
  const T* s = dynamic_cast<const T*>(&step);
  if (!s) return false;
  out.kind = name;
  out.id = s->id;
  if constexpr (requires { s->targetIdx; }) out.targetIdx = s->targetIdx;
  return true;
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
  if (!offer || offer->showPhase() != Kestovar::UIBase::ShowPhase::Shown) return;
  engine::ui::Button* close = offer->closeBtn.get();
  if (!close || !close->interactable()) return;
  if (!h.Tap(*close)) refused.push_back(step.gameObject().name());
}

}  // namespace

StepKind KindOf(const TutorialEntity& step) {
  StepKind k;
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
  if (Is<TutorialEntityClickAny>(step) || Is<TutorialEntityFocusLabUnit>(step) ||
      (Is<TutorialEntityFocus>(step) && !dynamic_cast<TutorialEntityFocus&>(step).autoDone)) {
    h_.TapScreen({540, 960});
    return true;
  }
  return false;
}

bool TutorialMapPlayer::Play(int stopBefore, double stepSeconds) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return false;
  TutorialSystem& tutorial = root->TutorialSystem();
  TutorialEntity* last = nullptr;
  bool handled = false;
  double since = 0;
  int frames = 0;
  while (TutorialMap* map = RunningMap()) {
    TutorialEntity* cur = map->curEntity.get();
    if (cur && cur != last) {
      last = cur;
      since = 0;
      frames = 0;
      Seen s;
      s.index = map->scenarioSize - static_cast<int>(map->scenario.size()) - 1;
      s.name = cur->gameObject().name();
      s.kind = KindOf(*cur);
      if (s.kind.id != TutorialIdent::None) {
        s.targetPresent = tutorial.IsDynamaicTarget(s.kind.id)
                              ? tutorial.GetTarget(s.kind.id, s.kind.targetIdx, -1) != nullptr
                              : tutorial.GetRegister(s.kind.id) != nullptr;
      }
      seen.push_back(s);
      if (stopBefore >= 0 && s.index >= stopBefore) return true;
      handled = onStep && onStep(*cur);
    }
    if (cur && !cur->Complete && !seen.empty()) {
      seen.back().waited = true;
      if (engine::ui::Button* skip = map->skipBtn.get(); skip && skip->gameObject().activeInHierarchy())
        seen.back().skipShown = true;
    }
    // A tap every half second while the step waits for one, so a reaction has frames to come.
    if (cur && !cur->Complete && !handled && frames % 30 == 0 && frames > 0 && Act(*cur)) {
      since += 2.0 / 60;
      ++frames;
      continue;
    }
    h_.Step();
    since += 1.0 / 60;
    ++frames;
    if (since > stepSeconds) return false;
  }
  return true;
}

}  // namespace tuttest
