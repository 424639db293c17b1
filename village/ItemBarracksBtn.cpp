/*
 * Fills three small widgets: a barracks selector and two manager displays. ItemBarracksBtn reads
 * its barracks from the player's stage and shows either the lock or the select button; its Init
 * empties the click actions, so callers add theirs with SetOnClickBarracks after it. The two
 * manager components keep no values of their own and draw what their Init receives.
 */
#include "village/ItemBarracksBtn.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/BarracksBasic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Kestovar::PlayerContext;

void ItemBarracksBtn::Awake() {
  if (auto* button = selectBtn.get())
    button->onClick.AddListener([self = engine::Ref<ItemBarracksBtn>(this)] {
      if (!self) return;
      // A copy: an action may add or clear actions of this item.
      auto actions = self->onClickBtn;
      for (auto& action : actions)
        if (action) action();
    });
}

void ItemBarracksBtn::OnDisable() {
  disposables.Clear();
}

void ItemBarracksBtn::Init(int barracksIdx) {
  disposables.Clear();
  onClickBtn.clear();
  StageData* stage = PlayerContext::Stage();
  data = stage ? stage->GetBarracks(barracksIdx) : nullptr;
  // A missing stage or an unknown barracks counts as closed, so the lock is shown.
  const bool open = data && data->IsOpend;
  Kestovar::Utility::SetActiveCheck(lockObj.get(), !open);
  Kestovar::Utility::SetActiveCheck(selectBtn ? &selectBtn->gameObject() : nullptr, open);
  // The icon of a closed item is left as it was.
  if (!open) return;
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto row = table ? table->GetData(barracksIdx) : nullptr;
  auto* config = Kestovar::Config::Instance();
  if (auto* image = classImage.get(); image && row && config)
    image->sprite(config->GetDynamicImg(row->barracks_icon()));
}

// Adds to the earlier actions instead of replacing them; a click runs them in the order they were
// added.
void ItemBarracksBtn::SetOnClickBarracks(std::function<void()> action) {
  onClickBtn.push_back(std::move(action));
}

// With 3 owned of 5 the texts read 3 and /5, the check is hidden and the background takes
// Image_Disable. At 5 of 5 or above the check shows and the background takes Image_CardItemBg.
void ManagerAutoComponent::Init(int level, int owned, int limit) {
  if (auto* text = levelText.get()) text->text(std::to_string(level));
  if (auto* text = countText.get()) text->text(std::to_string(owned));
  if (auto* text = limitText.get()) text->text("/" + std::to_string(limit));
  Kestovar::Utility::SetActiveCheck(completeCheck.get(), owned >= limit);
  auto* config = Kestovar::Config::Instance();
  if (auto* image = bgImg.get(); image && config)
    image->color(config->GetImageColor(owned < limit ? "Image_Disable" : "Image_CardItemBg"));
}

void ManagerBestComponent::Init(std::shared_ptr<engine::Sprite> sprite, bool complete) {
  if (auto* image = propertyIcon.get()) image->sprite(std::move(sprite));
  Kestovar::Utility::SetActiveCheck(completeCheck.get(), complete);
}
