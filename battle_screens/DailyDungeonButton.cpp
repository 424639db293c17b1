/*
 * Drives a button that shows a remaining time and a red dot, and that is visible once enough
 * heroes are eligible. Awake subscribes to the time and checks the heroes; if there are too few,
 * it also listens for added heroes and runs Recount on them. OnDestroy takes that listener off
 * again by the id kept in recount_.
 */
#include "battle_screens/DailyDungeonButton.h"

#include "battle_screens/PopupDungeon.h"
#include "core/Utility.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

void DailyDungeonButton::Awake() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  if (DungeonData* dungeon = mode ? mode->DungeonData().get() : nullptr) {
    engine::Ref<DailyDungeonButton> self(this);
    dungeon->RemainTime
        .Subscribe([self](const int& seconds) {
          DailyDungeonButton* button = self.get();
          if (!button) return;
          if (button->timeText)
            button->timeText->text(Kestovar::Utility::GetTimeStringFormattingShort(seconds));
          // At exactly 0 seconds the dot goes out.
          Kestovar::Utility::SetActiveCheck(button->reddot.get(), seconds > 0);
        })
        .AddTo(*this);
  }
  // With enough heroes already there, no listener is added and recount_ stays 0.
  if (PopupDungeon::EligibleHeroes().size() >= PopupDungeon::kPartySize) {
    gameObject().SetActive(true);
    return;
  }
  gameObject().SetActive(false);
  if (::StageData* stage = Kestovar::PlayerContext::Stage()) {
    engine::Ref<DailyDungeonButton> self(this);
    recount_ = stage->OnAddHero.AddListener([self] {
      if (DailyDungeonButton* button = self.get()) button->Recount();
    });
  }
}

void DailyDungeonButton::Recount() {
  // The count is taken afresh instead of adding one, so a granted hero that is not eligible
  // changes nothing.
  gameObject().SetActive(PopupDungeon::EligibleHeroes().size() >= PopupDungeon::kPartySize);
}

void DailyDungeonButton::OnDestroy() {
  // 0 stands for "never listened".
  if (recount_ == 0) return;
  if (::StageData* stage = Kestovar::PlayerContext::Stage()) stage->OnAddHero.RemoveListener(recount_);
  recount_ = 0;
}

DailyDungeonButton& DailyDungeonButton::Build(engine::GameObject& button) {
  using Kestovar::SharedPopups;
  auto& component = button.AddComponent<DailyDungeonButton>();
  component.timeText = &SharedPopups::AddText(button, "TimeText", {0, -40}, {240, 36}, 24);
  auto& dot = SharedPopups::AddImage(button, "Reddot", {110, 45}, {30, 30}, {0.9f, 0.15f, 0.15f, 1});
  component.reddot = &dot.gameObject();
  return component;
}
