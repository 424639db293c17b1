/*
 * Turns one call into one finished tutorial step: the builder adds the step, the mask, pointer,
 * hand or bubble is then made for that same step, and their addresses go into its fields. The step
 * has to come first because the builder's other calls take it as their argument. The returned
 * reference lets a map set further values while it is being built. The skip button works through a
 * marker component on a step's object, which calls up to the map when it is enabled.
 */
#include "tutorial/maps/MapKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialEntityFocus.h"
#include "tutorial/TutorialEntityMoveClickObj.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/TutorialPlaySound.h"

namespace Kestovar {

// The map is looked up through the parents, so the marker works only on a step under a
// TutorialMap; elsewhere it does nothing.
void TutorialSkipShown::OnEnable() {
  if (TutorialMap* map = GetComponentInParent<TutorialMap>()) map->ShowSkipButton();
}

namespace MapKit {

void ShowSkipFrom(TutorialEntity& step) {
  // A second call for the same step adds no second marker.
  if (!step.gameObject().GetComponent<TutorialSkipShown>())
    step.gameObject().AddComponent<TutorialSkipShown>();
}

bool ShowsSkip(const TutorialEntity& step) {
  return step.gameObject().GetComponent<TutorialSkipShown>() != nullptr;
}

TutorialEntityConversation& Talk(TutorialMapBuilder& map, const std::string& name, const std::string& textKey,
                                 engine::Vector2 at) {
  auto& talk = map.AddStep<TutorialEntityConversation>(name);
  talk.npcTextKey = textKey;
  talk.context = &map.AddSpeechBubble(talk, at);
  return talk;
}

namespace {

// The pointer is what the player aims at: it lies on the target, above the mask, and takes the touch
// (the map's canvas takes every touch anyway; the step passes the tap in the target's area on).
engine::ui::RectTransform& AimedPointer(TutorialMapBuilder& map, TutorialEntity& step) {
  // The Image is looked up on the pointer's own object; a pointer without one is returned
  // unchanged.
  engine::ui::RectTransform& pointer = map.AddPointer(step);
  if (auto* look = pointer.gameObject().GetComponent<engine::ui::Image>()) look->raycastTarget = true;
  return pointer;
}

}  // namespace

// `idx` goes to the step as given, -1 included.
TutorialEntityClickWait& TapOn(TutorialMapBuilder& map, const std::string& name, TutorialIdent id, int idx) {
  auto& tap = map.AddStep<TutorialEntityClickWait>(name);
  tap.id = id;
  tap.targetIdx = idx;
  tap.mask = true;
  tap.maskTrans = &map.AddMask(tap);
  tap.clickobj = &AimedPointer(map, tap);
  return tap;
}

// Sets its target, mask and pointer itself instead of calling TapOn, because the step type
// differs; a change to that setup belongs in both.
TutorialEntityClickWaitCount& TapCount(TutorialMapBuilder& map, const std::string& name, TutorialIdent id,
                                       int count, int idx) {
  auto& tap = map.AddStep<TutorialEntityClickWaitCount>(name);
  tap.id = id;
  tap.targetIdx = idx;
  tap.targetCount = count;
  tap.mask = true;
  tap.maskTrans = &map.AddMask(tap);
  tap.clickobj = &AimedPointer(map, tap);
  tap.targetText = &map.AddCounterText(tap, {0, 260});
  return tap;
}

// Uses the builder's hand, not AimedPointer, so its touch setting stays as the builder made it.
TutorialEntityMoveClickObj& HandTo(TutorialMapBuilder& map, const std::string& name, TutorialIdent id,
                                   int idx) {
  auto& hand = map.AddStep<TutorialEntityMoveClickObj>(name);
  hand.id = id;
  hand.targetIdx = idx;
  hand.mask = true;
  hand.maskTrans = &map.AddMask(hand);
  hand.ClickObj = &map.AddHand(hand).transform();
  return hand;
}

TutorialEntityFocus& FocusOn(TutorialMapBuilder& map, const std::string& name, TutorialIdent id, bool waitTap,
                             int idx) {
  auto& focus = map.AddStep<TutorialEntityFocus>(name);
  focus.id = id;
  focus.targetIdx = idx;
  // The flag is inverted: `waitTap` true gives `autoDone` false, which holds the step until the
  // tap.
  focus.autoDone = !waitTap;
  focus.maskTrans = &map.AddMask(focus);
  return focus;
}

TutorialPlaySound& Sound(TutorialMapBuilder& map, const std::string& name, const std::string& soundKey) {
  auto& sound = map.AddStep<TutorialPlaySound>(name);
  sound.soundKey = soundKey;
  return sound;
}

}  // namespace MapKit
}  // namespace Kestovar
