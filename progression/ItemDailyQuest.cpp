/*
 * Keeps a daily-quest row in step with the player's counter for that quest. Set ties the row to a
 * quest and its entry and, if the quest is not yet received, subscribes to the counter;
 * OnChangeQuestValue then updates the label, slider, button and highlight. OnDisable ends the
 * subscription, so a row that was switched off needs another Set before it follows the counter
 * again. IsCurrent and IsClaimable give the kinds of row their checks before paying.
 */
#include "progression/ItemDailyQuest.h"

#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/tables/QuestDaily.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Null when there is no player mode, no quest data or no entry for the quest. The lookup uses
// find, so asking never adds an entry.
std::shared_ptr<DailyQuestValueData> EntryOf(int idx) {
  auto* mode = PlayerContext::Mode();
  auto quests = mode ? mode->QuestData() : nullptr;
  if (!quests) return nullptr;
  auto it = quests->DailyQuestValue.find(idx);
  return it == quests->DailyQuestValue.end() ? nullptr : it->second;
}

}  // namespace

void ItemDailyQuest::Awake() {
  if (auto* slider = questProg.get()) {
    // The row writes fractions to the slider, a percentage divided by 100, so the range has to be
    // 0 to 1.
    slider->minValue(0);
    slider->maxValue(1);
  }
}

void ItemDailyQuest::OnDisable() {
  disposables.Clear();
}

void ItemDailyQuest::OnDestroy() {
  disposables.Clear();
  // The tween drives the slider, so it must not outlive the row.
  sliderTween.Kill();
}

// Whole-number division rounds down, so 100 appears only once the target is really met: 299 of 300
// gives 99. The result may pass 100, as 7 of 5 gives 140.
BigInteger ItemDailyQuest::Progress(const BigInteger& counter, int target) {
  if (target <= 0) return BigInteger(100);
  return counter * BigInteger(100) / BigInteger(target);
}

bool ItemDailyQuest::IsCurrent() const {
  if (!tableData || !questData) return false;
  auto* mode = PlayerContext::Mode();
  auto quests = mode ? mode->QuestData() : nullptr;
  // Compares the objects, not their values: a reset puts a new entry under the same quest, and
  // only its identity tells it from the old one.
  return quests && quests->GetDailyData(tableData->idx()) == questData.get();
}

bool ItemDailyQuest::IsClaimable() const {
  if (!tableData || !questData || questData->receive) return false;
  return Progress(questData->prop.Value(), tableData->quest_value()) >= BigInteger(100);
}

void ItemDailyQuest::Set(const std::shared_ptr<Kestovar::QuestDailyData>& row,
                         std::function<void()> clearCb) {
  // Ends the old subscription before tableData changes; otherwise the previous quest's counter
  // would be drawn against the new quest's target.
  disposables.Clear();
  tableData = row;
  clearCallback = std::move(clearCb);
  // A tween still running from the previous quest would move the slider away from the 0 set next.
  sliderTween.Kill();
  if (auto* slider = questProg.get()) slider->value(0);
  if (!row) return;
  if (auto* t = titleText.get()) t->text(SharedPopups::Text(row->title()));
  questData = EntryOf(row->idx());
  const bool received = questData && questData->receive;
  // Without an entry there is no counter to follow, so the row only blocks its button.
  if (!questData) {
    if (auto* b = activeBtn.get()) b->interactable(false);
  } else if (received) {
    if (auto* b = activeBtn.get()) b->interactable(false);
    // A received quest shows its target on both sides, such as 5/5, and not the counter, which may
    // have gone beyond it.
    if (auto* t = questProgText.get())
      t->text(engine::Format("{0}/{1}", row->quest_value(), row->quest_value()));
    if (auto* slider = questProg.get()) slider->value(1);
    Show(compObj, false);
  } else {
    const BigInteger p = Progress(questData->prop.Value(), row->quest_value());
    // The starting value is set directly, without a glide: 2 of 5 gives 40 and puts the slider at
    // 0.4.
    if (auto* slider = questProg.get()) slider->value(static_cast<float>(p.ToDouble() / 100.0));
    engine::Ref<ItemDailyQuest> self(this);
    // The entry is held so that the subscription ends cleanly even after a reset replaced it.
    std::shared_ptr<DailyQuestValueData> entry = questData;
    entry->prop
        .Subscribe([self, entry](const BigInteger& v) {
          if (self) self->OnChangeQuestValue(v);
        })
        .AddTo(disposables);
  }
  // Set on every path that has a row, so a reused row loses the marks of a received quest.
  Show(completeSliderObj, received);
  Show(completeBtnObj, received);
}

void ItemDailyQuest::OnChangeQuestValue(const BigInteger& value) {
  if (!tableData) return;
  const float target = static_cast<float>(Progress(value, tableData->quest_value()).ToDouble() / 100.0);
  if (auto* t = questProgText.get())
    t->text(engine::Format("{0}/{1}", value.ToString(), tableData->quest_value()));
  SetProgress(questProg.get(), target, {});
  // The same limit as in IsClaimable, 1.0 here for 100 there; change both together, or the button
  // and the claim will disagree.
  const bool reached = target >= 1;
  if (auto* b = activeBtn.get()) b->interactable(reached);
  Show(compObj, reached);
}

void ItemDailyQuest::SetProgress(engine::ui::Slider* slider, float target, std::function<void()> comp) {
  sliderTween.Pause();
  if (!slider) return;
  if (target > 0) {
    // The callback below waits the same 0.7 seconds, so that it runs as the slider arrives; keep
    // the two values equal.
    sliderTween = engine::tween::ValueTo(*slider, target, 0.7f);
    if (comp) {
      if (GameRoot* root = GameRoot::Instance())
        root->WaitTimeAndCallback(0.7f, std::move(comp));
      else
        comp();
    }
    return;
  }
  slider->value(0);
  if (comp) comp();
}

// Leaves activeBtn and completeBtnObj unset; the kind of row adds those itself.
ItemDailyQuest& ItemDailyQuest::BuildBase(ItemDailyQuest& item) {
  engine::GameObject& row = item.gameObject();
  row.AddComponent<engine::ui::Image>().color({0.22f, 0.24f, 0.3f, 1});
  engine::GameObject& comp = SharedPopups::AddBox(row, "compObj", {0, 0}, {800, 150});
  comp.AddComponent<engine::ui::Image>().color({1, 0.85f, 0.3f, 0.25f});
  comp.SetActive(false);
  item.compObj = &comp;
  item.titleText = &SharedPopups::AddText(row, "titleText", {-120, 40}, {520, 50}, 28);
  engine::GameObject& bar =
      SharedPopups::AddImage(row, "questProg", {-120, -20}, {520, 30}, {0.12f, 0.12f, 0.16f, 1}).gameObject();
  auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {520, 30}, {0.35f, 0.75f, 0.35f, 1});
  item.questProg = &SharedPopups::AddSlider(fill);
  item.questProgText = &SharedPopups::AddText(bar, "questProgText", {0, 0}, {520, 30}, 22);
  engine::GameObject& done = SharedPopups::AddBox(bar, "completeSliderObj", {0, 0}, {520, 30});
  done.AddComponent<engine::ui::Image>().color({0.2f, 0.5f, 0.2f, 0.6f});
  done.SetActive(false);
  item.completeSliderObj = &done;
  return item;
}
