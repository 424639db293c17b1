/*
 * Shows a daily quest's reward amount on its button and carries out the claim. A tap only runs
 * onClickReward, which is set from outside; the claim itself is ClearQuest, which marks the quest
 * cleared in the player's data, runs clearCallback and then draws the row again from the same
 * table entry. Build makes the row inactive, to serve as a template that is cloned by building it
 * anew.
 */
#include "progression/ItemDailyQuestNormal.h"

#include <string>

#include "core/RewardInfo.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/tables/QuestDaily.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

void ItemDailyQuestNormal::Awake() {
  ItemDailyQuest::Awake();
  engine::Ref<ItemDailyQuestNormal> self(this);
  if (auto* b = rewardBtn.get())
    b->onClick.AddListener([self] {
      if (self && self->onClickReward) {
        // Runs a copy, so that onClickReward may be replaced during the call without destroying
        // the function that is running.
        auto run = self->onClickReward;
        run();
      }
    });
}

void ItemDailyQuestNormal::Set(const std::shared_ptr<Kestovar::QuestDailyData>& row,
                               std::function<void()> clearCb) {
  // Assigned before the base Set, so that whatever it does with activeBtn reaches this row's
  // button.
  activeBtn = rewardBtn;
  ItemDailyQuest::Set(row, std::move(clearCb));
  if (row)
    if (auto* t = rewardText.get()) t->text(std::to_string(row->reward_value()));
}

std::unique_ptr<RewardInfo> ItemDailyQuestNormal::ClearQuest() {
  if (!IsCurrent() || !IsClaimable()) return nullptr;
  // Keeps the claimed row alive to the end: the callback may set another one on this item, and the
  // reward must still come from this one.
  auto row = tableData;
  if (auto* mode = PlayerContext::Mode())
    if (auto quests = mode->QuestData()) quests->ClearDailyQuest(row->idx());
  if (clearCallback) {
    auto run = clearCallback;
    run();
  }
  Set(row, clearCallback);
  return std::make_unique<RewardInfo>(row->reward_type(), row->reward_idx(),
                                      engine::BigInteger(row->reward_value()));
}

engine::GameObject& ItemDailyQuestNormal::Build(engine::GameObject& parent) {
  engine::GameObject& row = SharedPopups::AddBox(parent, "normalTemplate", {0, 0}, {800, 150});
  auto& item = row.AddComponent<ItemDailyQuestNormal>();
  BuildBase(item);
  engine::ui::Text* label = nullptr;
  item.rewardBtn = &SharedPopups::AddButton(row, "rewardBtn", {270, 0}, {220, 100}, &label);
  item.rewardText = label;
  engine::GameObject& received =
      SharedPopups::AddBox(item.rewardBtn->gameObject(), "completeBtnObj", {0, 0}, {220, 100});
  received.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 0.7f});
  received.SetActive(false);
  item.completeBtnObj = &received;
  row.SetActive(false);
  row.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject());
  });
  return row;
}
