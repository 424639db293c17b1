/*
 * Shows one subjugation chapter as an island card, either locked with a reason or open with its
 * progress and the strength of the next stage. Set decides between the two from the player's era
 * and the chapter's row, and the result kept in locked_ later guards the enter action. Binding is
 * not purely visual: the first time an open chapter is shown, it adds a progress entry to the
 * player's record and requests a save. Entering stores the chosen chapter in that record before
 * the information popup opens.
 */
#include "battle_screens/ItemSubInfo.h"

#include <string>

#include "battle_screens/PopupSubjugationInfo.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/Era.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/SubjugationStageExtention.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Eras from this one on open no island, whatever the table says.
constexpr int kFirstClosedEra = 9;
// The emblem of an island whose era has no row.
constexpr int kFallbackEra = 7;

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

SubjugationData* Record() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

std::shared_ptr<Kestovar::EraData> EraRow(int era) {
  auto eras = PlayerContext::Table<Kestovar::Era>();
  return eras ? eras->GetData(era) : nullptr;
}

}  // namespace

// The picture and the enter button lead to the same action.
void ItemSubInfo::Awake() {
  engine::Ref<ItemSubInfo> self(this);
  for (engine::ui::Button* button : {btnChapterOpen.get(), btnChapterEnter.get()})
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->OnClickEnter();
      });
}

void ItemSubInfo::Set(int chapter) {
  // 1.
  chapterIdx = chapter;
  auto chapters = PlayerContext::Table<Kestovar::SubjugationChapter>();
  auto row = chapters ? chapters->GetData(chapter) : nullptr;
  // A rebound card starts with its start panel closed, whatever was open before.
  OffStart();
  ::StageData* stage = PlayerContext::Stage();
  SubjugationData* record = Record();
  // Without era state the player counts as being in era 1.
  const int era = stage && stage->EraState ? stage->EraState->CurrentEra : 1;
  // 2. A card without its row cannot be entered either.
  locked_ = !row || !record || era < row->unlock_era_idx() || row->unlock_era_idx() >= kFirstClosedEra;
  // With unlock era 4 the card is locked in era 3 and open from era 4 on; with unlock era 9 it
  // stays locked even in era 12.
  if (locked_) {
    Active(rootStageInfo, false);
    Active(rootLock, true);
    // The lock text names the era to reach; without a chapter row or an era row it falls back to
    // the general next-era text.
    auto lockEra = row ? EraRow(row->unlock_era_idx()) : nullptr;
    if (textLock)
      textLock->text(
          lockEra ? SharedPopups::Format("str_subjugation_area_lock", SharedPopups::Text(lockEra->name()))
                  : SharedPopups::Text("str_subjugation_next_era"));
    return;
  }
  // 3.
  Active(rootStageInfo, true);
  Active(rootLock, false);
  const SubjugationData::SubjClearStage* entry = nullptr;
  for (const auto& e : record->ClearStage)
    if (e.chapterIdx == chapter) entry = &e;
  // A chapter seen for the first time gets an entry with 0 as its stage. The pointer is taken only
  // after push_back, which may move the vector's elements.
  if (!entry) {
    record->ClearStage.push_back({chapter, 0});
    PlayerContext::RequestSave();
    entry = &record->ClearStage.back();
  }
  const int cleared = entry->stageIdx;
  // 4.
  auto emblem = EraRow(record->GetCurEra(chapter));
  if (!emblem) emblem = EraRow(kFallbackEra);
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (imgChapter && emblem && config) imgChapter->sprite(config->GetClassEmblem(emblem->icon()));
  // 5.
  auto stages = PlayerContext::Table<Kestovar::SubjugationStage>();
  // The total is the row count of the whole stage table, so it is the same for each chapter.
  const int total = stages ? static_cast<int>(stages->DataList().size()) : 0;
  if (textStage) textStage->SetValue(std::to_string(cleared), std::to_string(total), false);
  // 6. Without a next stage the power text stays as it was.
  if (!stages) return;
  auto next = stages->GetData(Kestovar::SubjugationStageExtention::GetNextStageIdx(*stages, cleared));
  if (!next) return;
  int sum = 0;
  // Monsters and their appear values are paired by position; entries beyond the shorter list are
  // ignored.
  const size_t n = std::min(next->monster_idx().size(), next->appear_value().size());
  for (size_t i = 0; i < n; ++i)
    sum += ProjectUtility::GetMonsterSp(next->monster_idx()[i], next->appear_value()[i]);
  // The chapter's increase is in thousandths: 1500 gives 1.5. A sum of 201 then makes 301.5, shown
  // as 302, while 203 makes 304.5, shown as 304, since halves go to the even number.
  const float factor = static_cast<float>(row->increase_value()) / 1000.0f;
  const int power = engine::RoundHalfEvenToInt(factor * static_cast<float>(sum));
  if (textSP) textSP->text(Kestovar::Utility::CalculateStatToString(engine::BigInteger(power)));
}

void ItemSubInfo::OffStart() {
  Active(rootStart, false);
}

void ItemSubInfo::OnClickEnter() {
  // A locked island is not played: its buttons lie under the lock, and a stray call changes nothing.
  if (locked_) return;
  SubjugationData* record = Record();
  GameRoot* root = GameRoot::Instance();
  if (!record || !root) return;
  record->CurChapter = chapterIdx;
  // Copied to a local so that the popup's callback does not depend on this card.
  const int island = chapterIdx;
  root->UISystem().OpenUI<PopupSubjugationInfo>([island](PopupSubjugationInfo& info) { info.Init(island); });
}

// The callback runs before this card's panel is shown, so a handler that closes the panels of all
// cards through OffStart does not close this one.
void ItemSubInfo::OnClickOpen() {
  if (OnClickOpend) OnClickOpend();
  Active(rootStart, true);
}

// The scope holds back Awake until the references are filled; Awake reads both buttons once, and a
// button missing then would never get its listener.
ItemSubInfo& ItemSubInfo::Build(engine::GameObject& parent, const char* name, engine::Vector2 position) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, position, {400, 420});
  auto& card = box.AddComponent<ItemSubInfo>();
  SharedPopups::AddImage(box, "Bg", {0, 0}, {400, 420}, {0.2f, 0.3f, 0.4f, 1});
  // The open island: its picture as a button, emblem, progress, next-stage power and enter button.
  engine::GameObject& info = SharedPopups::AddBox(box, "StageInfo", {0, 0}, {400, 420});
  card.rootStageInfo = &info;
  card.btnChapterOpen = &SharedPopups::AddButton(info, "BtnOpen", {0, 60}, {380, 280});
  card.imgChapter = &SharedPopups::AddImage(info, "Emblem", {-140, 160}, {80, 80});
  auto& progress = SharedPopups::AddText(info, "Stage", {60, 160}, {220, 40}, 26);
  card.textStage = &progress.gameObject().AddComponent<ProgressText>();
  card.textSP = &SharedPopups::AddText(info, "Sp", {0, -110}, {360, 40}, 26);
  engine::ui::Text* label = nullptr;
  card.btnChapterEnter = &SharedPopups::AddButton(info, "BtnEnter", {0, -170}, {240, 70}, &label);
  if (label) label->text(SharedPopups::Text("str_battle_popup_fight"));
  // Lies at the same place as the enter button and stays hidden until OnClickOpen.
  engine::GameObject& start = SharedPopups::AddBox(info, "Start", {0, -170}, {300, 80});
  card.rootStart = &start;
  start.SetActive(false);
  // The locked island.
  engine::GameObject& lock = SharedPopups::AddBox(box, "Lock", {0, 0}, {400, 420});
  card.rootLock = &lock;
  SharedPopups::AddImage(lock, "Shade", {0, 0}, {400, 420}, {0, 0, 0, 0.6f});
  card.textLock = &SharedPopups::AddText(lock, "LockText", {0, 0}, {360, 80}, 28);
  lock.SetActive(false);
  return card;
}
