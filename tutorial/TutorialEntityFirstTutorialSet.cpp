/*
 * Applies its village switches in one StartEntity call and finishes in that same call, so their
 * effects outlast the step. The undo callbacks capture nothing and look the stage up again when
 * they run. A part whose object is absent is skipped, and the step still ends.
 */
#include "tutorial/TutorialEntityFirstTutorialSet.h"

#include <string>

#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Text.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDBottom.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialScene.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameFire.h"
#include "village/InGameStage.h"

namespace Scene = Kestovar::TutorialScene;

namespace {

// Resolves the stage at the time of the call, so an undo that runs when there is no stage does
// nothing instead of using a stale pointer.
void WithStage(void (*action)(InGameStage&)) {
  if (InGameStage* stage = Scene::Stage()) action(*stage);
}

}  // namespace

void TutorialEntityFirstTutorialSet::StartEntity() {
  TutorialEntity::StartEntity();
  InGameStage* stage = Scene::Stage();
  if (stage) {
    stage->TutorialHide(true);
    RecordUndo(Scene::kBarracksHiddenKey, [] { WithStage([](InGameStage& s) { s.TutorialHide(false); }); });
    // The stage's tutorial-only objects stay shown while this tutorial runs; a skip takes them away.
    RecordUndo(Scene::kTutorialObjectsKey,
               [] { WithStage([](InGameStage& s) { s.SetVisibleTuto(false); }); });
  }
  if (HUDBottom* bottom = Scene::Bottom()) {
    InGameAllUnitBuyUI::TutorialPrice = true;
    RecordUndo(Scene::kFreeUnitBuyKey, [] { InGameAllUnitBuyUI::TutorialPrice = false; });
    bottom->LockStageBtn();
  }
  // Gives both counters a starting text before the subscription exists: with a MAX_UNIT of 20 they
  // read 0/20.
  ShowCount(0);
  if (StageData* data = Kestovar::PlayerContext::Stage()) {
    // The callback captures the two text references and not the step, because it can outlive the
    // step. Each get() is tested on every change, since a text may be gone before the subscription
    // is.
    engine::Ref<engine::ui::Text> click = clickCountDownText, press = pressCountDownText;
    auto subscription = data->UnitList.CountChanged().Subscribe([click, press](int count) {
      StageData* now = Kestovar::PlayerContext::Stage();
      const std::string text = std::to_string(count) + "/" + std::to_string(now ? now->MAX_UNIT : 0);
      if (engine::ui::Text* t = click.get()) t->text(text);
      if (engine::ui::Text* t = press.get()) t->text(text);
    });
    // The counters follow the army for as long as the map lives, not only while this step does.
    if (TutorialMap* map = Map())
      subscription.AddTo(map->gameObject());
    else
      subscription.AddTo(gameObject());
  }
  if (stage) {
    // The fire is looked up again inside its undo for the same reason as the stage: it may have
    // gone by then.
    if (InGameFire* fire = stage->ingameFire.get()) {
      fire->TutorialFireSet(true);
      RecordUndo(Scene::kFireFullKey, [] {
        WithStage([](InGameStage& s) {
          if (InGameFire* f = s.ingameFire.get()) f->TutorialFireSet(false);
        });
      });
    }
    stage->SetEraUpDim(true, false);
    RecordUndo(Scene::kEraUpDimKey, [] { WithStage([](InGameStage& s) { s.SetEraUpDim(false, false); }); });
  }
  if (GameRoot* root = GameRoot::Instance())
    if (auto* notifications = root->Find<GameNotificationSystem>())
      if (auto* farm = notifications->GetData(NotificationCategory::Farm, -1, -1)) farm->on.Value(false);
  Done();
}

// Without stage data the maximum falls back to 0, so the text becomes 0/0 rather than staying
// unset.
void TutorialEntityFirstTutorialSet::ShowCount(int count) {
  StageData* data = Kestovar::PlayerContext::Stage();
  const std::string text = std::to_string(count) + "/" + std::to_string(data ? data->MAX_UNIT : 0);
  if (engine::ui::Text* t = clickCountDownText.get()) t->text(text);
  if (engine::ui::Text* t = pressCountDownText.get()) t->text(text);
}
