/*
 * Lets the player claim a daily quest's reward through a rewarded advertisement. Set shows one of
 * two buttons, depending on whether the player is free of ads, and both lead to OnClickReward.
 * That method checks the quest, starts the advertisement and pays in its callback, after checking
 * the entry again. The popup hears about it through clearCallback after a claim, or through
 * onStale when a reset has replaced the entry.
 */
#include "progression/ItemDailyQuestAds.h"

#include <string>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/tables/QuestDaily.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Without a game root or shop the player counts as not free of ads.
bool AdsFree() {
  GameRoot* root = GameRoot::Instance();
  auto* shop = root ? root->Find<ShopSystem>() : nullptr;
  return shop && shop->IsAdsFree.Value();
}

}  // namespace

void ItemDailyQuestAds::Awake() {
  // The base sets the slider's range, so it has to run as well.
  ItemDailyQuest::Awake();
  engine::Ref<ItemDailyQuestAds> self(this);
  for (auto* b : {adsBtn.get(), noAdsBtn.get()})
    if (b)
      b->onClick.AddListener([self] {
        if (self) self->OnClickReward();
      });
}

void ItemDailyQuestAds::Set(const std::shared_ptr<Kestovar::QuestDailyData>& row,
                            std::function<void()> clearCb) {
  const bool free = AdsFree();
  // Chosen before the base Set, which enables or blocks activeBtn; chosen later, that state would
  // land on the button of the previous choice.
  activeBtn = free ? noAdsBtn : adsBtn;
  ItemDailyQuest::Set(row, std::move(clearCb));
  // Exactly one button is visible. The choice is made per Set, so a purchase that removes ads
  // shows here only after the next one.
  if (auto* b = noAdsBtn.get()) b->gameObject().SetActive(free);
  if (auto* b = adsBtn.get()) b->gameObject().SetActive(!free);
  if (row)
    if (auto* t = rewardText.get()) t->text(std::to_string(row->reward_value()));
}

void ItemDailyQuestAds::OnClickReward() {
  if (!tableData || !questData || questData->receive) return;
  // A reset since the row was set up replaced its entry: show today's quests and claim nothing.
  if (!IsCurrent()) {
    if (onStale) onStale();
    return;
  }
  if (!IsClaimable()) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<ItemDailyQuestAds> self(this);
  // The callback shares ownership of the table row and the entry, so both stay valid if this row
  // is set to another quest or destroyed during the advertisement.
  auto row = tableData;
  auto entry = questData;
  root->PluginSystem().ADProp().ShowRewardAD(
      KvMaxProp::AdRewardType::DailyQuest, [self, row, entry](bool ok) {
        // An advertisement that did not succeed changes nothing, and the quest can still be
        // claimed.
        if (!ok) return;
        // The advertisement may have run across the reset: the entry must still be today's and open.
        auto* mode = PlayerContext::Mode();
        auto quests = mode ? mode->QuestData() : nullptr;
        if (!quests || quests->GetDailyData(row->idx()) != entry.get() || entry->receive) {
          if (self && self->onStale) self->onStale();
          return;
        }
        ProjectUtility::PlayGoodsEffect({0, 0, 0}, row->reward_type(), row->reward_idx(),
                                        engine::BigInteger(row->reward_value()), true, {}, 0, "", true, true,
                                        false, true);
        quests->ClearDailyQuest(row->idx());
        // The reward is paid and the quest cleared by now, so a destroyed row misses only the
        // redraw.
        if (!self) return;
        // The popup's refresh sets every row up again in the new order; setting this one back to its old
        // quest after it would show that quest twice.
        if (self->clearCallback) {
          // Runs a copy because the popup's refresh may call Set on this very row, which assigns
          // clearCallback while it is still executing.
          auto run = self->clearCallback;
          run();
          return;
        }
        // With no popup to refresh, the row sets itself up again to show the quest's new state.
        self->Set(row, {});
      });
}

engine::GameObject& ItemDailyQuestAds::Build(engine::GameObject& parent) {
  engine::GameObject& row = SharedPopups::AddBox(parent, "adsTemplate", {0, 0}, {800, 150});
  auto& item = row.AddComponent<ItemDailyQuestAds>();
  BuildBase(item);
  engine::ui::Text* label = nullptr;
  item.adsBtn = &SharedPopups::AddButton(row, "adsBtn", {270, 0}, {220, 100}, &label);
  // The reward amount is the label of the advertisement button, so it is hidden along with that
  // button.
  item.rewardText = label;
  item.noAdsBtn = &SharedPopups::AddButton(row, "noAdsBtn", {270, 0}, {220, 100});
  engine::GameObject& received = SharedPopups::AddBox(row, "completeBtnObj", {270, 0}, {220, 100});
  received.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 0.7f});
  received.SetActive(false);
  item.completeBtnObj = &received;
  row.SetActive(false);
  // Further rows are made by running Build again under the given parent, not by copying this
  // object, so a change to the layout here reaches them too. Each comes back inactive, like the
  // template.
  row.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject());
  });
  return row;
}
