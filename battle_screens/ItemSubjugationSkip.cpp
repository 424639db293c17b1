/*
 * Fills the texts of a skip row. Awake connects the button and writes the explanation lines once,
 * while Set stores the stage it is given and writes how many tickets the player owns.
 */
#include "battle_screens/ItemSubjugationSkip.h"

#include <string>

#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
constexpr int kSkipTicket = 401;
// The explanation line that names the power rate.
constexpr size_t kRateLine = 2;
}  // namespace

void ItemSubjugationSkip::Awake() {
  engine::Ref<ItemSubjugationSkip> self(this);
  if (skipBtn)
    skipBtn->onClick.AddListener([self] {
      if (self) self->OnClickSkip();
    });
  RefreshText();
}

void ItemSubjugationSkip::Set(int chapter, int idx) {
  stageChapter = chapter;
  stageIdx = idx;
  // Without a mode or without the item the text reads 1/0. Counts are not added up: if several
  // entries carry the ticket's ID, the last one decides.
  int owned = 0;
  if (auto* mode = PlayerContext::Mode())
    for (const auto& item : mode->ItemData())
      if (item && item->ItemID == kSkipTicket) owned = item->Count;
  if (skipCountText) skipCountText->text(engine::Format("1/{0}", owned));
}

void ItemSubjugationSkip::RefreshText() {
  for (size_t i = 0; i < skipDescArr.size(); ++i) {
    engine::ui::Text* text = skipDescArr[i].get();
    if (!text) continue;
    // The index starts at 0 but the text keys start at 1, so i = 2, which is kRateLine, reads the
    // key ending in _3 and then gets the rate filled in.
    std::string line = SharedPopups::Text(engine::Format("str_subjugation_skip_warining_{0}", i + 1));
    if (i == kRateLine) line = engine::Format(line, PlayerContext::Define("subjugation_clearing_sp_rate"));
    text->text(line);
  }
}

ItemSubjugationSkip& ItemSubjugationSkip::Build(engine::GameObject& parent, const char* name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {600, 300});
  auto& row = box.AddComponent<ItemSubjugationSkip>();
  row.skipBtn = &SharedPopups::AddButton(box, "SkipBtn", {0, -100}, {300, 100});
  row.skipCountText = &SharedPopups::AddText(row.skipBtn->gameObject(), "Count", {0, -40}, {200, 30}, 22);
  // The lines stand at y 110, 55 and 0. Their order in skipDescArr decides which text each one
  // gets.
  for (int i = 0; i < 3; ++i)
    row.skipDescArr.emplace_back(&SharedPopups::AddText(
        box, "Desc" + std::to_string(i + 1), {0, 110.0f - 55.0f * static_cast<float>(i)}, {580, 50}, 22));
  return row;
}
