#pragma once
// Pieces the hero rows and the hero detail popups share: the card-count bar toward the next level,
// the recovery bar with its countdown and what it shows, the level-up button's card count. Included
// only by those screens' sources.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

namespace Kestovar::HeroCardParts {

// The card icon and a bar `width` wide at `y` in `box`, its count written over it, and the glow
// of a full bar.
template <class Row>
void AddCardCount(engine::GameObject& box, Row& row, float y, float width) {
  const float bar = width - 36;
  engine::GameObject& cards = SharedPopups::AddBox(box, "CardCount", {0, y}, {width, 28});
  row.cardObj = &cards;
  row.cardImg = &SharedPopups::AddImage(cards, "Card", {14 - width / 2, 0}, {24, 28});
  auto& back = SharedPopups::AddImage(cards, "Bar", {14, 0}, {bar, 24}, {0.1f, 0.1f, 0.1f, 1});
  auto& fill = SharedPopups::AddImage(back.gameObject(), "Fill", {0, 0}, {bar, 24}, {0.3f, 0.8f, 0.4f, 1});
  row.cardSlider = &SharedPopups::AddSlider(fill);
  engine::ui::Text& count = SharedPopups::AddText(back.gameObject(), "Count", {0, 0}, {bar, 24}, 18);
  auto& progress = count.gameObject().AddComponent<ProgressText>();
  progress.text = &count;
  row.cardText = &progress;
  row.cardMaxEfc =
      &SharedPopups::AddImage(back.gameObject(), "Full", {0, 0}, {bar + 6, 30}, {1, 0.9f, 0.3f, 0.4f})
           .gameObject();
  row.cardMaxEfc->SetActive(false);
}

// The recovery bar `width` wide at `y` in `box` with its countdown text, hidden until asked for.
template <class Row>
void AddRecovery(engine::GameObject& box, Row& row, float y, float width) {
  const float bar = width - 6;
  engine::GameObject& hp = SharedPopups::AddBox(box, "Hp", {0, y}, {width, 24});
  row.hpObj = &hp;
  auto& back = SharedPopups::AddImage(hp, "Bar", {0, 0}, {bar, 20}, {0.1f, 0.1f, 0.1f, 1});
  auto& fill = SharedPopups::AddImage(back.gameObject(), "Fill", {0, 0}, {bar, 20}, {0.85f, 0.2f, 0.2f, 1});
  row.hpSlider = &SharedPopups::AddSlider(fill);
  row.hpText = &SharedPopups::AddText(back.gameObject(), "Time", {0, 0}, {bar, 20}, 16);
  hp.SetActive(false);
}

// A row's creation step: each of its buttons runs the row's OnClickSlot, and the recovery bar runs
// from 0 to 1.
template <class Row>
void BindSlot(Row& row, std::initializer_list<engine::ui::Button*> buttons) {
  engine::Ref<Row> self(&row);
  for (engine::ui::Button* button : buttons)
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->OnClickSlot();
      });
  if (engine::ui::Slider* bar = row.hpSlider.get()) {
    bar->minValue(0);
    bar->maxValue(1);
  }
}

// The start of a row's Init: the row starts afresh (no subscriptions, no tap action, the recovery
// bar hidden) and shows the empty slot for heroIdx -1, which stops there; otherwise the normal
// button and the row's hero record. Returns the hero's table row (none without one).
template <class Row>
std::shared_ptr<HeroBasicData> BeginInit(Row& row, int heroIdx, bool showCard) {
  row.disposables.Clear();
  row.OnClickSlotEvent = nullptr;
  row.showCardUI = showCard;
  Utility::SetActiveCheck(row.hpObj.get(), false);
  if (row.emptySlotBtn) row.emptySlotBtn->gameObject().SetActive(heroIdx == -1);
  if (heroIdx == -1) {
    Utility::SetActiveCheck(row.lockObj.get(), false);
    return nullptr;
  }
  if (row.normalBtn) row.normalBtn->gameObject().SetActive(true);
  StageData* stage = PlayerContext::Stage();
  row.heroData = stage ? stage->GetHero(heroIdx) : nullptr;
  auto heroes = PlayerContext::Table<HeroBasic>();
  return heroes ? heroes->GetData(heroIdx) : nullptr;
}

// A locked hero the row shows was unlocked: init shows it again in place, and the row keeps its
// tap action.
template <class Row, class Init>
void ShowUnlocked(Row& row, bool lockNow, Init init) {
  if (!row.isLock || lockNow || !row.heroData) return;
  std::function<void()> action = std::move(row.OnClickSlotEvent);
  row.isLock = false;
  init();
  row.OnClickSlotEvent = std::move(action);
}

// Follows the row's hero: its level, its lock (the shown lock taken first, so that the lock flag's
// first report, the current value, is no unlock of a hero the row showed before) and, with the
// card count shown, its cards. The row's own handlers take each report.
template <class Row>
void FollowHero(Row& row, bool showCard, const std::string& cardSprite) {
  HeroData& hero = *row.heroData;
  row.isLock = hero.IsLockProperty.Value();
  engine::Ref<Row> self(&row);
  hero.LevelProperty
      .Subscribe([self](int level) {
        if (self) self->OnChangeLevel(level);
      })
      .AddTo(row.disposables);
  hero.IsLockProperty
      .Subscribe([self](bool locked) {
        if (self) self->OnChangeLock(locked);
      })
      .AddTo(row.disposables);
  row.isLock = hero.IsLock;
  Utility::SetActiveCheck(row.lockObj.get(), row.isLock);
  if (row.lockInfoText) row.lockInfoText->gameObject().SetActive(false);
  Utility::SetActiveCheck(row.cardObj.get(), showCard);
  if (!showCard) return;
  if (Config* config = Config::Instance(); config && !cardSprite.empty() && row.cardImg)
    row.cardImg->sprite(config->GetHeroCardImg(cardSprite));
  hero.CardCountProperty
      .Subscribe([self](int count) {
        if (self) self->OnChangeCardCount(count);
      })
      .AddTo(row.disposables);
}

// Shows the recovery bar: a recovering hero's share of hit points and the time left, else full.
template <class Row>
void ShowRecovery(Row& row) {
  Utility::SetActiveCheck(row.hpObj.get(), true);
  engine::ui::Slider* bar = row.hpSlider.get();
  const HeroData* hero = row.heroData.get();
  if (hero && hero->IsRecoveryNow.Value()) {
    if (bar) bar->value(hero->stats.hp > 0 ? hero->CurHp / hero->stats.hp : 0.0f);
    const double left = (hero->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
    if (engine::ui::Text* text = row.hpText.get()) {
      text->gameObject().SetActive(true);
      text->text(Utility::GetTimeStringFormattingShort(static_cast<int>(std::max(0.0, left))));
    }
  } else {
    if (bar) bar->value(1);
    if (engine::ui::Text* text = row.hpText.get()) text->gameObject().SetActive(false);
  }
}

// The level-up button of a detail popup: the cards held against those the next level needs, usable
// when the hero can level up and is unlocked, its dot once there are enough; at the top level it
// needs none and stays off.
template <class Popup>
void ShowUpgradeCards(Popup& popup, int cards) {
  if (!popup.heroData) return;
  const auto* next = popup.upTableData.get();
  engine::ui::Text* text = popup.upBtnCardText.get();
  engine::ui::Button* button = popup.upBtn.get();
  engine::GameObject* dot = popup.upRedDot.get();
  if (next) {
    if (text) text->text(engine::Format("{0}/{1}", cards, next->need_card()));
    if (button) button->interactable(popup.heroData->CheckUpgradeCount() && !popup.heroData->IsLock);
    if (dot) dot->SetActive(cards >= next->need_card());
  } else {
    if (text) text->text(engine::Format("{0}/0", cards));
    if (button) button->interactable(false);
    if (dot) dot->SetActive(false);
  }
}

}  // namespace Kestovar::HeroCardParts
