// The HUD reveal steps that pop a card up and settle it without a button face to show: the quest
// widget, the era card and the era torch item.
#include <string>

#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "tutorial/TutorialEntityEraItemOpen.h"
#include "tutorial/TutorialEntityHighlightEra.h"
#include "tutorial/TutorialEntityHighlightQuest.h"
#include "tutorial/TutorialScene.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"

namespace Scene = Kestovar::TutorialScene;
namespace tw = engine::tween;
using engine::tween::Ease;

namespace {
// HUDBottom's page for the era item step: compared with UIState() to skip a needless page change,
// and passed to ChangePage() otherwise.
constexpr int kStageMapPage = 3;

// The pop of every card: up, back a little, to its reading size.
void AppendPop(tw::Sequence& seq, engine::ui::RectTransform& card) {
  // The three tweens last 0.1 + 0.3 + 0.2 = 0.6 s. kPopEnd in TutorialEntityEraItemOpen::Show()
  // holds the same sum, so a changed duration here has to be carried over there.
  seq.Append(tw::ScaleTo(card, 1.6f, 0.1f).SetEase(Ease::OutQuart));
  seq.Append(tw::ScaleTo(card, 1.45f, 0.3f).SetEase(Ease::InQuart));
  seq.Append(tw::ScaleTo(card, 1.5f, 0.2f).SetEase(Ease::OutQuart));
}
// Centred in height (its x anchors kept), in the middle, unseen until it pops.
void PrepareCard(engine::ui::RectTransform& card) {
  // Only the y of each anchor is replaced: anchors (0, 0) and (1, 1) become (0, 0.5) and (1, 0.5).
  // The zero x and y scale hides the card while its object stays active, and the first tween of
  // AppendPop() grows it from there.
  engine::Vector2 min = card.anchorMin(), max = card.anchorMax();
  card.anchorMin({min.x, 0.5f});
  card.anchorMax({max.x, 0.5f});
  card.anchoredPosition({0, 0});
  card.localScale({0, 0, 1});
}
// A null object is skipped. TutorialEntityEraItemOpen has a Show() of its own, which hides this
// one inside that class's methods.
void Show(engine::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}
}  // namespace

// Flies a copy of the quest widget from the middle of the screen to the HUD's own one. The
// sequence does not end the step: it switches on questAnim, and the event that reaches the relay
// then swaps the copy for the real widget and calls Done().
void TutorialEntityHighlightQuest::StartEntity() {
  TutorialEntity::StartEntity();
  HUDQuestComponenet* copy = quest.get();
  if (!copy) {
    StopForMissing("its quest widget");
    return;
  }
  copy->Init();
  engine::Ref<TutorialEntityHighlightQuest> self(this);
  if (AnimationEventReceive* relay = questAniReceive.get()) {
    // The relay can still fire after the step has gone or been completed, so the handler checks
    // both before it touches anything. The copy goes off and the HUD's widget comes on in one
    // call, so the two are not left showing together.
    relay->OnAnimEvent = [self] {
      TutorialEntityHighlightQuest* step = self.get();
      if (!step || step->Complete) return;
      if (HUDQuestComponenet* q = step->quest.get()) q->gameObject().SetActive(false);
      if (HUDBottom* bottom = Scene::Bottom()) bottom->SetQuestShow(true);
      step->Done();
    };
  } else {
    // Only the relay's event ends this step: without it the player is left the skip button.
    StopForMissing("the event relay of its quest animation");
  }
  // Also reached without a relay, since that branch does not return: the card still pops and
  // flies.
  copy->gameObject().SetActive(true);
  Show(questCover.get(), true);
  Show(questAnim.get(), false);
  questTrans = copy->gameObject().rectTransform();
  HUDBottom* bottom = Scene::Bottom();
  engine::Vector3 target{};
  // The real widget is hidden while its copy is in flight, and the relay's handler shows it again.
  // Without a bottom HUD or a quest button the target stays at zero and the card flies to world
  // (0, 0).
  if (bottom) {
    bottom->SetQuestShow(false);
    if (engine::Transform* button = bottom->GetQuestComponent()) target = button->position();
  }
  engine::ui::RectTransform* card = questTrans.get();
  if (!card) return;
  PrepareCard(*card);
  tw::Sequence seq = tw::MakeSequence();
  seq.SetTarget(engine::Ref<engine::Object>(&card->gameObject()));
  AppendPop(seq, *card);
  seq.AppendInterval(0.1f);
  // The anchors, the position and the scale change together over the same 0.3 s. The x eases out
  // and the y eases in, so the card covers most of its sideways way first and most of its height
  // last, which bends the path. With pop, pause and settling the whole run takes 0.6 + 0.1 + 0.3 +
  // 0.1 + 0.2 = 1.3 s.
  seq.Append(tw::AnchorMaxTo(*card, {0.5f, 1}, 0.3f));
  seq.Join(tw::AnchorMinTo(*card, {0.5f, 1}, 0.3f));
  seq.Join(tw::MoveXTo(*card, target.x, 0.3f).SetEase(Ease::OutQuart));
  seq.Join(tw::MoveYTo(*card, target.y, 0.3f).SetEase(Ease::InQuart));
  seq.Join(tw::ScaleTo(*card, 0.92f, 0.3f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*card, 1.13f, 0.1f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*card, 1.0f, 0.2f).SetEase(Ease::InOutQuad));
  // The step ends on the arrival animation's event, not here.
  seq.OnComplete([self] {
    TutorialEntityHighlightQuest* step = self.get();
    if (!step) return;
    if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
      sound->PlaySound("effect_vorel_get_reward");
    // Starts the last stage: questAnim replaces the cover, and its event is what the relay waits
    // for.
    Show(step->questAnim.get(), true);
    Show(step->questCover.get(), false);
  });
}

// Shows the era goal on a card that pops up and settles at the top centre. Unlike the quest step,
// it ends by its own sequence.
void TutorialEntityHighlightEra::StartEntity() {
  TutorialEntity::StartEntity();
  if (engine::ui::Slider* slider = prog.get()) {
    // The bar is set to empty whatever the player holds; the count appears in progText alone.
    slider->minValue(0);
    slider->value(0);
  }
  // Always the first era-up goal, whatever era the player is in.
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  auto row = eras ? eras->GetData(2) : nullptr;
  // Without the row both texts keep what they had and the card is still played.
  if (row) {
    if (engine::ui::Text* title = titleText.get())
      title->text(Kestovar::SharedPopups::Format("str_era_start", Kestovar::SharedPopups::Text(row->name())));
    StageData* stage = Kestovar::PlayerContext::Stage();
    // A missing stage or era state counts as 0 torches. With 3 torches and an item_value of 10 the
    // text reads "3/10"; the cast drops any fraction of the goal.
    const int torches = stage && stage->EraState ? stage->EraState->EraItemProperty.Value() : 0;
    if (engine::ui::Text* text = progText.get())
      text->text(engine::Format("{0}/{1}", torches, static_cast<int>(row->item_value())));
  }
  engine::ui::RectTransform* card = questTrans.get();
  // Done() otherwise comes from the sequence's end, and without a card there is no sequence.
  if (!card) {
    Done();
    return;
  }
  PrepareCard(*card);
  engine::Ref<TutorialEntity> self(this);
  tw::Sequence seq = tw::MakeSequence();
  seq.SetTarget(engine::Ref<engine::Object>(&card->gameObject()));
  AppendPop(seq, *card);
  seq.AppendInterval(0.1f);
  // No position tween here: the anchors alone carry the card from mid height to the top centre.
  seq.Append(tw::AnchorMaxTo(*card, {0.5f, 1}, 0.3f));
  seq.Join(tw::AnchorMinTo(*card, {0.5f, 1}, 0.3f));
  seq.Join(tw::ScaleTo(*card, 0.92f, 0.3f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*card, 1.13f, 0.1f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*card, 1.0f, 0.2f).SetEase(Ease::InOutQuad));
  // One more second to read the settled card before Done(), 2.3 s after the start.
  seq.AppendInterval(1);
  seq.OnComplete([self] {
    if (TutorialEntity* step = self.get()) step->Done();
  });
}

// Brings the bottom HUD to the stage map page before the item pops. When a page change is needed,
// Show() runs from its callback, so the step goes on only once that is called.
void TutorialEntityEraItemOpen::StartEntity() {
  TutorialEntity::StartEntity();
  HUDBottom* bottom = Scene::Bottom();
  if (!bottom || bottom->UIState() == kStageMapPage) {
    Show();
    return;
  }
  engine::Ref<TutorialEntityEraItemOpen> self(this);
  bottom->ChangePage(kStageMapPage, false, [self] {
    if (TutorialEntityEraItemOpen* step = self.get()) step->Show();
  });
}

void TutorialEntityEraItemOpen::Show() {
  engine::ui::RectTransform* item = trans.get();
  if (!item) {
    Done();
    return;
  }
  // The anchors are left alone, unlike in PrepareCard(), so both this start and the landing point
  // (288, 390) are measured from the item's own anchors. Other anchors on the item would move the
  // landing.
  item->anchoredPosition({0, 0});
  item->localScale({0, 0, 1});
  engine::Ref<TutorialEntity> self(this);
  tw::Sequence seq = tw::MakeSequence();
  seq.SetTarget(engine::Ref<engine::Object>(&item->gameObject()));
  AppendPop(seq, *item);
  // The flight starts together with the short pause (placed at the pause's start: a join would
  // take the last tween as its anchor).
  constexpr float kPopEnd = 0.6f;
  seq.AppendInterval(0.1f);
  // The flight runs from 0.6 to 0.9 s and so overlaps the pause, which covers 0.6 to 0.7 s.
  seq.Insert(kPopEnd, tw::AnchorPosXTo(*item, 288, 0.3f).SetEase(Ease::OutQuart));
  seq.Insert(kPopEnd, tw::AnchorPosYTo(*item, 390, 0.3f).SetEase(Ease::InQuart));
  seq.Insert(kPopEnd, tw::ScaleTo(*item, 0.92f, 0.3f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*item, 1.03f, 0.1f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(*item, 1.0f, 0.2f).SetEase(Ease::InOutQuad));
  seq.AppendInterval(1);
  seq.OnComplete([self] {
    if (TutorialEntity* step = self.get()) step->Done();
  });
}
