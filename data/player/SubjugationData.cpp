/*
 * Holds the state of a run as two lists matched by position, HeroSlot and HeroHp, beside an army
 * list and per-chapter progress. Create bounds the lists against the content tables and then hooks
 * OnRunChanged to IsStart, so flipping that flag is what starts and ends the bookkeeping of a run.
 * While a run is on, AddHero may lengthen both lists; OnRunChanged cuts them back to SlotCount at
 * either end and, when the run stops, passes the remaining hit points to the village's HeroData.
 * Code that adds or removes a slot must keep the two lists aligned, because nothing but the
 * position links a hero to its hit points.
 */
#include "data/player/SubjugationData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SavedNumbers.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/SubjugationStageExtention.h"
#include "engine/platform/Debug.h"
#include "engine/system/Mathf.h"

using Kestovar::PlayerContext;

namespace {

// Heroes belong to StageData, so the slots here hold indexes and look the hero up when it is
// needed. The result is null while there is no stage data, and callers check for that.
std::shared_ptr<HeroData> FindHero(int heroIdx) {
  auto* stage = PlayerContext::Stage();
  return stage ? stage->GetHero(heroIdx) : nullptr;
}

// With no table loaded this gives a static table without rows, so callers can use the reference
// without a null check.
const Kestovar::SubjugationStage& StageTable() {
  static const Kestovar::SubjugationStage empty;
  auto table = PlayerContext::Table<Kestovar::SubjugationStage>();
  return table ? *table : empty;
}

}  // namespace

SubjugationData::SubjugationData() : HeroHp(SlotCount, -1) {
  for (int i = 0; i < SlotCount; ++i) HeroSlot.Add(-1);
  // A new game's record is never read from a save: it follows its runs from the start too.
  Create();
}

SubjugationData::~SubjugationData() = default;

// ---- slots and hit points ----

int SubjugationData::GetHeroSlot(int slotIdx) const {
  if (slotIdx < 0 || slotIdx >= HeroSlot.Count()) return -1;
  return HeroSlot[slotIdx];
}

// Gives the first matching position, or -1 when the hero is in no slot. Passing -1 looks for an
// empty slot instead.
int SubjugationData::FindHeroIndex(int heroIdx) const {
  return HeroSlot.IndexOf(heroIdx);
}

// Moves the hero rather than copying it: its old slot is emptied first, so it never stands in two.
// With slots 7, -1, 9, entering 7 at position 2 gives -1, -1, 7, and hero 9 is out. HeroHp is not
// moved along.
void SubjugationData::EnterSlot(int hid, int idx) {
  if (idx < 0 || idx >= HeroSlot.Count()) {
    engine::Debug::LogError("SubjugationData.EnterSlot: no slot " + std::to_string(idx) + " for hero " +
                            std::to_string(hid));
    return;
  }
  const int before = FindHeroIndex(hid);
  if (before != -1) HeroSlot.Set(before, -1);
  HeroSlot.Set(idx, hid);
}

void SubjugationData::OutSlot(int hid) {
  const int at = FindHeroIndex(hid);
  if (at != -1) HeroSlot.Set(at, -1);
}

bool SubjugationData::IsSlotEmpty() const {
  return IsEmptyHeroSlot();
}

// True when every slot is empty; a single free slot among filled ones gives false.
bool SubjugationData::IsEmptyHeroSlot() const {
  for (int slot : HeroSlot) {
    if (slot != -1) return false;
  }
  return true;
}

void SubjugationData::SetHeroHp(int slotIdx, int hp) {
  if (slotIdx < 0 || slotIdx >= static_cast<int>(HeroHp.size())) return;
  HeroHp[static_cast<size_t>(slotIdx)] = hp;
}

// A position outside the list gives 0, while a slot whose hit points were never set gives -1, so
// the two cases can be told apart.
int SubjugationData::GetHeroHp(int slotIdx) const {
  if (slotIdx < 0 || slotIdx >= static_cast<int>(HeroHp.size())) return 0;
  return HeroHp[static_cast<size_t>(slotIdx)];
}

void SubjugationData::AddHero(int heroIdx) {
  HeroSlot.Add(heroIdx);
  // Hit points are appended just when they land at the new hero's position: with five entries in
  // each list, the sixth slot gets the sixth value. If the lists already differ in length, a push
  // would give the value to another slot's hero.
  if (HeroSlot.Count() != static_cast<int>(HeroHp.size()) + 1) return;
  auto hero = FindHero(heroIdx);
  // Hit points are kept whole, with halves going to the even neighbour: 102.5 becomes 102 and
  // 103.5 becomes 104. A hero that cannot be found gets -1.
  HeroHp.push_back(hero ? engine::RoundHalfEvenToInt(hero->stats.hp) : -1);
}

// ---- army ----

bool SubjugationData::AddUnit(int idx, int bid, bool isQuestCounting) {
  (void)bid;
  (void)isQuestCounting;
  // The subjugation army only grows on the village's subjugation ground.
  const auto& hooks = PlayerContext::hooks();
  if (!hooks.subjugationGroundExists || !hooks.subjugationGroundExists()) return false;
  UnitList.Add(idx);
  // Asked after the unit has joined, so the result says whether there is room for another one.
  // False can therefore come back although the unit was added.
  return hooks.subjugationGroundHasRoom && hooks.subjugationGroundHasRoom();
}

// Goes negative when the list is longer than the cap; it is not clamped to 0.
int SubjugationData::GetUnitEnoughCount() const {
  return PlayerContext::Define("subjugation_produce_unit_max_vlaue") - UnitList.Count();
}

// ---- chapters ----

const SubjugationData::SubjClearStage* SubjugationData::FindClearStage(int chapterIdx) const {
  for (const auto& entry : ClearStage) {
    if (entry.chapterIdx == chapterIdx) return &entry;
  }
  return nullptr;
}

// Changes an existing entry in place; a chapter without an entry stays without one.
void SubjugationData::SetClearStage(int chapterIdx, int stageIdx) {
  for (auto& entry : ClearStage) {
    if (entry.chapterIdx == chapterIdx) {
      entry.stageIdx = stageIdx;
      return;
    }
  }
}

// A chapter with no progress entry counts as era 1.
int SubjugationData::GetCurEra(int chapterIdx) const {
  const auto* entry = FindClearStage(chapterIdx);
  if (!entry) return 1;
  return Kestovar::SubjugationStageExtention::GetCurEra(StageTable(), entry->stageIdx);
}

int SubjugationData::GetNextStageIdx(int chapterIdx) const {
  const auto* entry = FindClearStage(chapterIdx);
  // Without an entry, -1 is passed as the last cleared stage.
  return Kestovar::SubjugationStageExtention::GetNextStageIdx(StageTable(), entry ? entry->stageIdx : -1);
}

// ---- the run ----

void SubjugationData::Create() {
  BoundLoadedNumbers();
  // With two handlers left subscribed, the end of a run would be handled twice. The second pass
  // would find the hit points already reset to -1 and empty the slots of the surviving heroes.
  disposables_.Clear();
  disposables_.Add(IsStart.Changes().Subscribe([this](const bool& started) { OnRunChanged(started); }));
}

namespace {

// Keeps the entries the content knows (all of them when the table has no rows to ask).
template <class T, class Key>
void KeepKnown(std::vector<int>& list, const char* field, Key key) {
  auto table = PlayerContext::Table<T>();
  if (!table || table->DataList().empty()) return;
  std::vector<int> kept;
  for (int value : list) {
    if (table->GetData(key(value))) {
      kept.push_back(value);
    } else {
      Kestovar::SavedNumbers::Report("SubjugationData", field, value, "left out");
    }
  }
  list = std::move(kept);
}

}  // namespace

void SubjugationData::BoundLoadedNumbers() {
  using Kestovar::SavedNumbers;
  // During a run buffs may have brought every hero in behind the five slots; outside one, five.
  const auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  const int heroRows =
      heroes && !heroes->DataList().empty() ? static_cast<int>(heroes->DataList().size()) : 0;
  // Outside a run the limit is 5. During one, 12 hero rows allow 5 + 12 = 17 slots, and a missing
  // or empty table still allows 5 + 5 = 10.
  const int slots = SlotCount + (IsStart.Value() ? std::max(heroRows, SlotCount) : 0);
  if (HeroSlot.Count() > slots || static_cast<int>(HeroHp.size()) > slots) {
    SavedNumbers::Report("SubjugationData", "hero slots", std::max<int64_t>(HeroSlot.Count(), HeroHp.size()),
                         "the slots past " + std::to_string(slots) + " are left out");
    // Going from the back keeps the lower positions valid while entries are removed.
    for (int i = HeroSlot.Count() - 1; i >= slots; --i) HeroSlot.RemoveAt(i);
    if (HeroHp.size() > static_cast<size_t>(slots)) HeroHp.resize(static_cast<size_t>(slots));
  }
  const int unitCap = PlayerContext::Define("subjugation_produce_unit_max_vlaue");
  // A cap of 0 or less is taken as no cap, so the army is then left whole.
  if (unitCap > 0 && UnitList.Count() > unitCap) {
    SavedNumbers::Report("SubjugationData", "army size", UnitList.Count(),
                         "the units past " + std::to_string(unitCap) + " are left out");
    while (UnitList.Count() > unitCap) UnitList.RemoveAt(UnitList.Count() - 1);
  }

  // One progress entry per chapter of the content, on a stage the content has.
  auto chapters = PlayerContext::Table<Kestovar::SubjugationChapter>();
  const bool checkChapters = chapters && !chapters->DataList().empty();
  const bool checkStages = !StageTable().DataList().empty();
  std::vector<SubjClearStage> kept;
  for (const auto& entry : ClearStage) {
    // Repeats are looked for among the kept entries, so the first usable entry of a chapter wins.
    // One dropped for its stage does not block a later entry of the same chapter.
    const bool repeated = std::any_of(
        kept.begin(), kept.end(), [&](const SubjClearStage& k) { return k.chapterIdx == entry.chapterIdx; });
    if (repeated || (checkChapters && !chapters->GetData(entry.chapterIdx))) {
      SavedNumbers::Report("SubjugationData", "cleared chapter", entry.chapterIdx, "left out");
      continue;
    }
    if (checkStages && !StageTable().GetData(entry.stageIdx)) {
      SavedNumbers::Report("SubjugationData",
                           "last cleared stage of chapter " + std::to_string(entry.chapterIdx),
                           entry.stageIdx, "left out");
      continue;
    }
    kept.push_back(entry);
  }
  ClearStage = std::move(kept);

  KeepKnown<Kestovar::SubjugationBuff>(BuffIdxs, "buff", [](int v) { return v; });
  KeepKnown<Kestovar::SubjugationStage>(ClearedStageList, "cleared stage", [](int v) { return v; });
}

// Slots and hit points are cut back each on its own: a loaded record may hold lists of different
// lengths.
void SubjugationData::TrimToSlotCount() {
  for (int i = HeroSlot.Count() - 1; i >= SlotCount; --i) HeroSlot.RemoveAt(i);
  if (HeroHp.size() > static_cast<size_t>(SlotCount)) HeroHp.resize(SlotCount);
}

// Buffs are dropped both when a run starts and when it ends. Example for the end: slots 7 and 9
// with hit points 40 and 0 give hero 7 a recovery from 40 and leave it in place, while hero 9 gets
// 0 and its slot becomes -1.
void SubjugationData::OnRunChanged(bool started) {
  BuffIdxs.clear();
  // Done before the loop below, so heroes that buffs appended behind the five slots are gone by
  // then and get no recovery call.
  TrimToSlotCount();
  if (started) return;
  // The run is over: each hero leaves it with the hit points it had left and heals from there;
  // a fallen hero also leaves its slot.
  for (int i = 0; i < HeroSlot.Count(); ++i) {
    const int hid = HeroSlot[i];
    if (hid == -1) continue;
    if (i >= static_cast<int>(HeroHp.size())) {
      engine::Debug::LogWarning("SubjugationData: no hit points for the hero of slot " + std::to_string(i) +
                                "; it keeps its state");
      continue;
    }
    const int hp = HeroHp[static_cast<size_t>(i)];
    if (auto hero = FindHero(hid)) hero->SetRecovery(static_cast<float>(hp));
    // The test also covers -1, so a hero whose hit points were never set leaves its slot too.
    if (hp <= 0) HeroSlot.Set(i, -1);
  }
  for (auto& hp : HeroHp) hp = -1;
}
