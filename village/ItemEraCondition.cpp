/*
 * Fills one line of the requirements for the next era with a picture, a text and, for the level
 * and quest conditions, a tick. The player's numbers are read from the era record at each call, so
 * a line shows the state at the time it was set and does not follow later changes. Without a stage
 * or a record the numbers count as 0.
 */
#include "village/ItemEraCondition.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Config.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/EraItem.h"
#include "data/tables/QuestPass.h"
#include "data/tables/generated/EraData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

::EraData* Record() {
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->EraState.get() : nullptr;
}

void Picture(engine::ui::Image* image, const std::string& key) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (image && config) image->sprite(config->GetDynamicImg(key));
}

}  // namespace

void ItemEraCondition::Show(bool show) {
  gameObject().SetActive(show);
}

// Sets the record's EraItem against a fixed need of 1 and leaves checkObj as it was.
void ItemEraCondition::SetItem(const Kestovar::EraItemData& item, const Kestovar::EraData& nextEra) {
  Picture(icon.get(), item.icon());
  const ::EraData* record = Record();
  if (engine::ui::Text* line = text.get())
    line->text(SharedPopups::Format("str_era_condition_item", SharedPopups::Text(nextEra.short_name()),
                                    SharedPopups::Text(item.name()), record ? record->EraItem : 0, 1));
}

void ItemEraCondition::SetLevel(const Kestovar::EraData& nextEra) {
  (void)nextEra;
  const ::EraData* record = Record();
  const int level = record ? record->PassLevel : 0;
  if (engine::ui::Text* line = text.get())
    line->text(SharedPopups::Format("str_era_condition_level", 2, level, 2));
  Picture(icon.get(), "Dynamic_Icon_EraUp");
  // The goal is 2: level 1 leaves the tick off, level 2 turns it on.
  if (engine::GameObject* tick = checkObj.get()) tick->SetActive(level > 1);
}

int ItemEraCondition::QuestCount() {
  const ::EraData* record = Record();
  if (!record) return 0;
  // Summed wide and held to the integer range: the table's counts are not bounded.
  int64_t count = record->QuestClearCount;
  // With PassLevel 3, QuestClearCount 1, a count of 4 at level 2 and -1 at level 3, the result is
  // 1 + 4 = 5. The -1 row is skipped, as adding it would take one away.
  if (auto table = PlayerContext::Table<Kestovar::QuestPass>())
    for (const auto& row : table->DataList())
      if (row && row->quest_count() != -1 && row->level() >= 2 && row->level() <= record->PassLevel)
        count += row->quest_count();
  // A total below zero comes out as 0.
  return static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
}

void ItemEraCondition::SetQuest(const Kestovar::QuestPassData* row) {
  (void)row;
  const int count = QuestCount();
  if (engine::ui::Text* line = text.get())
    line->text(SharedPopups::Format("str_era_condition_quest", 2, count, 2));
  Picture(icon.get(), "Dynamic_Icon_QuestComplete");
  if (engine::GameObject* tick = checkObj.get()) tick->SetActive(count > 1);
}
