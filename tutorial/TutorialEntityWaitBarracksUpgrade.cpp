/*
 * Holds the tutorial until the barracks lines have gained targetLevel levels in total since the
 * start. StartEntity starts Check, which polls SummedLevel once a frame, and covers the panel's
 * buttons with proxies. A tap on a proxy goes to OnProxy, which upgrades through the covered card
 * and puts the panel's cards into tutorial mode. Check takes them out of it at the end, and the
 * recorded undo can do the same from the shared card list.
 */
#include "tutorial/TutorialEntityWaitBarracksUpgrade.h"

#include <algorithm>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialHighlight.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupBarracksUpgrade.h"

namespace H = Kestovar::TutorialHighlight;

// Gives 0 when the stage, its upgrade data or the table is missing; null rows are skipped.
int TutorialEntityWaitBarracksUpgrade::SummedLevel() {
  StageData* stage = Kestovar::PlayerContext::Stage();
  auto table = Kestovar::PlayerContext::Table<Kestovar::BarracksBasic>();
  if (!stage || !stage->UpgradeData || !table) return 0;
  int sum = 0;
  for (const auto& row : table->DataList())
    if (row) sum += stage->UpgradeData->GetLevel(row->idx());
  return sum;
}

ItemCardButtonUpgrade* TutorialEntityWaitBarracksUpgrade::CardOf(engine::Transform* button) {
  return button ? button->gameObject().GetComponentInParent<ItemCardButtonUpgrade>() : nullptr;
}

void TutorialEntityWaitBarracksUpgrade::StartEntity() {
  TutorialEntity::StartEntity();
  for (const auto& arrow : arrowList) Kestovar::Utility::SetActiveCheck(arrow.get(), true);
  StartCoroutine(Check());
  PopupBarracksUpgrade* panel = H::OpenUpgradePanel();
  // Without an open panel no proxies are built, but Check has been started and still watches the
  // levels.
  if (!panel) return;
  for (engine::Transform* button : panel->GetUpgradeBtnPos()) {
    if (!button) continue;
    auto proxy = engine::GameObject::CreateUI("UpgradeProxy", &transform());
    engine::ui::RectTransform* rt = proxy->rectTransform();
    if (auto* covered = button->gameObject().rectTransform()) {
      rt->anchorMin(covered->anchorMin());
      rt->anchorMax(covered->anchorMax());
      rt->pivot(covered->pivot());
    }
    rt->position(button->position());
    proxy->AddComponent<engine::ui::Image>().color({1, 1, 1, 0.1f});
    auto& tap = proxy->AddComponent<engine::ui::Button>();
    // The step and the button are both captured as Refs: a tap after the step is gone does
    // nothing, and for a vanished button CardOf gets null and finds no card.
    engine::Ref<engine::Transform> covered(button);
    tap.onClick.AddListener([self = engine::Ref<TutorialEntityWaitBarracksUpgrade>(this), covered] {
      if (auto* step = self.get()) step->OnProxy(covered.get());
    });
    proxies_.emplace_back(proxy.get());
  }
}

void TutorialEntityWaitBarracksUpgrade::OnProxy(engine::Transform* button) {
  if (ItemCardButtonUpgrade* card = CardOf(button)) {
    // In tutorial mode the card's own button no longer stops at the line's limit; the proxy does.
    StageData* stage = Kestovar::PlayerContext::Stage();
    // Missing stage data counts as level 0 in the limit check.
    const int level = stage && stage->UpgradeData ? stage->UpgradeData->GetLevel(card->prop) : 0;
    if (!ProjectUtility::IsUpgradeLimit(card->prop, level)) card->OnClickUpgrade();
  }
  // This part runs on every tap, also when the tapped card was at its limit. The panel is asked
  // again because the upgrade has just run, and the mode is set anew on each card it lists.
  PopupBarracksUpgrade* panel = H::OpenUpgradePanel();
  if (!panel) return;
  for (engine::Transform* listed : panel->GetUpgradeBtnPos()) {
    ItemCardButtonUpgrade* card = CardOf(listed);
    if (!card) continue;
    card->TutorialDisableCheck(true);
    // Repeated taps list a card only once. The undo shares this list instead of copying it, so
    // cards added by later taps are covered too.
    auto& cards = *tutorialCards_;
    if (std::none_of(cards.begin(), cards.end(),
                     [card](const engine::Ref<ItemCardButtonUpgrade>& c) { return c.get() == card; }))
      cards.emplace_back(card);
  }
  // A skip must not leave the cards following the money alone.
  RecordUndo(kCardModeKey, [cards = tutorialCards_] { LeaveTutorialMode(*cards); });
}

// Static and given only the list, so that the undo needs no living step. Cards destroyed meanwhile
// come back as null and are passed over.
void TutorialEntityWaitBarracksUpgrade::LeaveTutorialMode(
    const std::vector<engine::Ref<ItemCardButtonUpgrade>>& cards) {
  for (const auto& card : cards)
    if (ItemCardButtonUpgrade* c = card.get()) c->TutorialDisableCheck(false);
}

// With a starting sum of 12 and targetLevel 2, the wait ends once the sum reaches 14, whichever
// lines gained the levels and whether or not a proxy was used. At least one frame passes before
// Done, even with targetLevel 0.
engine::Routine TutorialEntityWaitBarracksUpgrade::Check() {
  const int total = SummedLevel();
  int sum = SummedLevel();
  co_await engine::NextFrame{};
  while (sum < total + targetLevel) {
    sum = SummedLevel();
    co_await engine::NextFrame{};
  }
  Done();
  if (PopupBarracksUpgrade* panel = H::OpenUpgradePanel())
    for (engine::Transform* listed : panel->GetUpgradeBtnPos())
      if (ItemCardButtonUpgrade* card = CardOf(listed)) card->TutorialDisableCheck(false);
  // A card the step put into tutorial mode leaves it also when the panel has closed meanwhile.
  LeaveTutorialMode(*tutorialCards_);
  // The cards have just left tutorial mode, so the undo has nothing left to put back.
  ClearUndo(kCardModeKey);
}
