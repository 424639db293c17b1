/*
 * Holds the player's heroes, barracks, army, stage records and hero slots, and reports changes to
 * the rest of the game through PlayerSignals. After a load, Init first bounds the saved numbers,
 * then starts unset cooldowns, subscribes, and derives the highest main stage and the next
 * barracks to open. Stage records live in stageState, and MainHighStage is worked out from them
 * again whenever a stage is added or a result comes in. Hero slots hold hero numbers, with -1 for
 * an empty slot, and the slot methods keep a hero in one slot at most.
 */
#include "data/player/StageData.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/player/TimeSystem.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/system/TimeSpan.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerSignals;
using Kestovar::StageKey;

using Category = NotificationCategory;

namespace {

void Notify(Category category) {
  PlayerSignals::RedDotChanged.Invoke(category);
}

void AddDailyQuest(DailyQuestType type, int value) {
  PlayerSignals::DailyQuestCounted.Invoke(type, value);
}

// Cooldowns are stored as the moment they end, not as a remaining time, so they go on running
// while the game is closed.
int64_t TicksAfter(int seconds) {
  return TimeSystem::GetCurTime().Add(engine::TimeSpan::FromSeconds(seconds)).Ticks();
}

}  // namespace

StageData::StageData()
    : FarmState(std::make_shared<FarmData>(1, 1, -1, 0, false, false, false, 0, 0)),
      EraState(std::make_shared<EraData>(1, 0, 0, 0, std::vector<int>{}, std::vector<std::vector<bool>>{})),
      UpgradeData(std::make_shared<::UpgradeData>()) {
  // The five entries fix the number of slots: the slot methods take their index limit from
  // HeroSlot.Count(), and activeHeroSlot says how many of them are open.
  for (int i = 0; i < 5; ++i) HeroSlot.Add(-1);
}

StageData::~StageData() = default;

// ---- heroes ----

std::shared_ptr<HeroData> StageData::GetHero(int heroIdx) const {
  auto it = HeroState.find(heroIdx);
  return it == HeroState.end() ? nullptr : it->second;
}

bool StageData::HasHero(int hIdx) const {
  auto hero = GetHero(hIdx);
  // A hero record alone is not ownership; at least one card is needed.
  return hero && hero->CardCount > 0;
}

void StageData::AddHero(int hIdx, int value) {
  auto hero = GetHero(hIdx);
  if (!hero) return;
  hero->IncreaseCard(value);
  OnAddHero.Invoke();
}

void StageData::UpdateHeroHp() {
  int idle = 0;
  for (const auto& [idx, hero] : HeroState) {
    if (!hero || hero->IsLock) continue;
    // Recovery is checked before the flag is read, so a hero whose rest ends in this call can
    // already count as idle. Idle means unlocked, not recovering and in no slot.
    hero->CheckRecovery();
    if (!hero->IsRecoveryNow.Value() && GetHeroInSlot(idx) == -1) ++idle;
  }
  PlayerSignals::IdleHeroChecked.Invoke(idle > 0);
}

// ---- barracks and the village army ----

std::shared_ptr<BarracksData> StageData::GetBarracks(int barracksIdx) const {
  auto it = BarracksState.find(barracksIdx);
  return it == BarracksState.end() ? nullptr : it->second;
}

void StageData::OpenBarracks() {
  // NextOpenOrder reaches MaxOpenFloor when nothing is left to open. With six rows ordered 0 to 5,
  // a value of 6 stops here.
  if (NextOpenOrder >= MaxOpenFloor) return;
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  if (!table) return;
  std::shared_ptr<Kestovar::BarracksBasicData> row;
  for (const auto& r : table->DataList()) {
    if (r && r->order() == NextOpenOrder) {
      row = r;
      break;
    }
  }
  auto barracks = row ? GetBarracks(row->idx()) : nullptr;
  if (!barracks) return;
  // Kept aside because NextOpenOrder moves on before the signal, which must name the floor just
  // opened.
  const int order = NextOpenOrder;
  // The purchase is recorded before anything is shown, so it holds without a village too.
  barracks->SetOpend(true);
  ++NextOpenOrder;
  // The loaded village shows the floor, grows its walker pool and plays the opening sound.
  PlayerSignals::BarracksOpened.Invoke(order);
}

bool StageData::AddUnit(int idx, int bid, bool isQuestCounting) {
  auto unit = std::make_shared<UnitData>(idx, bid, UnitList.Count());
  // A unit paid for always joins the army; without a village it just stands on no ground.
  const auto& groundHasRoom = PlayerContext::hooks().villageGroundHasRoom;
  const bool onGround = groundHasRoom && groundHasRoom();
  // The ground's answer is the unit's place: a later removal of the unit frees it for a waiting one.
  unit->onGround = onGround;
  // The flag is up only while the unit is added, so that what reacts to the list's change can tell
  // this unit is not to be counted for the quest. It has to be lowered right after, or later units
  // would go uncounted too.
  if (!isQuestCounting) PlayerSignals::CreateUnitQuestSkipped.Invoke(true);
  UnitList.Add(unit);
  PlayerSignals::CreateUnitQuestSkipped.Invoke(false);
  // Tells whether the unit found room on the ground, not whether it was added.
  return onGround;
}

void StageData::RemoveUnit(int idx) {
  for (int i = 0; i < UnitList.Count(); ++i) {
    if (UnitList[i] && UnitList[i]->idx == idx) {
      // Removes one unit even if several share the idx; the return matters because the later
      // indexes have shifted.
      UnitList.RemoveAt(i);
      return;
    }
  }
}

void StageData::UpgradeUnit(int uid) {
  PlayerSignals::UnitLineUpgraded.Invoke(uid);
  for (const auto& unit : UnitList) {
    // Whole-number division drops the last two digits, which tell apart the units of one line: uid
    // 1204 turns units 1201 and 1203 into 1204 and leaves 1301 alone. The units change in place,
    // so the list's count does not.
    if (unit && unit->idx / 100 == uid / 100) unit->idx = uid;
  }
}

// ---- stages ----

void StageData::AddStageData(StageKey key) {
  // An existing record keeps its clear flag and tries.
  if (stageState.ContainsKey(key)) return;
  stageState.Add(key, std::make_shared<StageClearData>(key.first, key.second, false, 0));
  MainHighStage = GetLastPlayMainStage();
}

void StageData::StageEnter(int chapter, int num, int sub) {
  const StageKey key{num, sub};
  std::shared_ptr<StageClearData> record;
  if (stageState.TryGetValue(key, record)) {
    LastPlayStage = record;
    ++record->tryCount;
  } else {
    // The first entry makes the record with 0 tries and the second raises it to 1, so tryCount is
    // one less than the entries when StageEnter made the record.
    record = std::make_shared<StageClearData>(num, sub, false, 0);
    stageState.Add(key, record);
    LastPlayStage = record;
    MainHighStage = GetLastPlayMainStage();
  }
  SendStageStartLog(chapter, num, sub);
}

void StageData::SendStageStartLog(int chapter, int num, int sub) {
  std::vector<KvParameter> args{KvParameter("chapter", chapter), KvParameter("stage", num)};
  if (sub != -1) args.emplace_back("stage_sub", sub);
  PlayerContext::SendEvent(sub == -1 ? "m_stage_start" : "m_hidden_stage_start", args);
}

void StageData::StageClear(int num, int sub, bool clear) {
  std::shared_ptr<StageClearData> record;
  if (stageState.TryGetValue(StageKey{num, sub}, record)) {
    record->clear.Value(clear);
    if (clear) {
      Notify(Category::SlotOpen);
      auto table = PlayerContext::Table<Kestovar::BattleStage>();
      auto row = table ? table->GetData(record->GetKey()) : nullptr;
      if (row) {
        auto next = table->GetData(record->GetNextKey());
        // The chapter ends when no main stage follows or the next one belongs to a higher chapter
        // group. If stage 10 is in group 1 and stage 11 in group 2, clearing stage 10 stores the
        // time. GetNextKey ignores the sub-stage, so a hidden stage numbered 10 passes the same
        // test.
        if (!next || next->chapter_group() > row->chapter_group()) {
          engine::Preferences::SetString(Kestovar::PlayerRules::SAVE_STAGE_CLEAR_TIME_KEY,
                                         std::to_string(TimeSystem::GetCurTime().Ticks()));
        }
        // A boss value of -1 means the stage has none.
        if (row->boss() != -1) AddDailyQuest(DailyQuestType::SP_ClearBoss, 1);
      } else {
        engine::Debug::LogError("StageData.StageClear: no BattleStage row (" + std::to_string(num) + ", " +
                                std::to_string(sub) + "); chapter end and boss not checked");
      }
      if (sub != -1) AddDailyQuest(DailyQuestType::ClearHidden, 1);
    }
  }
  MainHighStage = GetLastPlayMainStage();
  Notify(Category::ChapterReward);
}

void StageData::ChapterClearReward(int chapterIdx) {
  for (int done : ChapterClearRewardCompList) {
    if (done == chapterIdx) return;
  }
  // Only a chapter of the content has a reward to take; the list stays as short as the chapters.
  if (auto chapters = PlayerContext::Table<Kestovar::BattleChapter>();
      chapters && !chapters->DataList().empty()) {
    if (!chapters->GetData(chapterIdx)) {
      Kestovar::SavedNumbers::Report("StageData", "chapter reward taken of chapter", chapterIdx, "left out");
      return;
    }
  } else if (ChapterClearRewardCompList.size() >= kMaxChaptersWithoutTable) {
    Kestovar::SavedNumbers::Report("StageData", "chapter reward taken of chapter", chapterIdx,
                                   "left out: no BattleChapter rows to check it against");
    return;
  }
  ChapterClearRewardCompList.push_back(chapterIdx);
  Notify(Category::ChapterReward);
}

int StageData::GetClearCount() const {
  int count = 0;
  // Cleared hidden stages count as well as main ones.
  for (const auto& [key, record] : stageState) count += record && record->clear.Value();
  return count;
}

bool StageData::IsClearStage(int num, int sub) const {
  std::shared_ptr<StageClearData> record;
  return stageState.TryGetValue(StageKey{num, sub}, record) && record && record->clear.Value();
}

std::shared_ptr<StageClearData> StageData::GetLastClearStage() const {
  std::shared_ptr<StageClearData> best;
  for (const auto& [key, record] : stageState) {
    if (!record || !record->clear.Value()) continue;
    // The stage number decides first and the sub-stage breaks ties, so (7, -1) comes before (7,
    // 2), and both come before (8, -1).
    if (!best || record->stageNum > best->stageNum ||
        (record->stageNum == best->stageNum && record->stageSub > best->stageSub)) {
      best = record;
    }
  }
  return best;
}

std::shared_ptr<StageClearData> StageData::GetLastPlayMainStage() const {
  std::shared_ptr<StageClearData> best;
  for (const auto& [key, record] : stageState) {
    // Hidden stages are passed over, and a main stage counts once it has a record, cleared or not.
    if (!record || record->stageSub != -1) continue;
    if (!best || record->stageNum > best->stageNum) best = record;
  }
  // Callers get a record even when there is none yet, but this stand-alone one is not put into
  // stageState, so changes to it are not kept there.
  return best ? best : std::make_shared<StageClearData>(1, -1, false, 0);
}

// ---- hero slots ----

int StageData::GetSlot(int slotIdx) const {
  if (slotIdx < 0 || slotIdx >= HeroSlot.Count()) return -1;
  return HeroSlot[slotIdx];
}

int StageData::GetHeroInSlot(int hid) const {
  // Takes a hero number and returns the index of the slot that holds it, or -1 when the hero is in
  // no slot. Asking for -1 finds the first empty slot instead.
  return HeroSlot.IndexOf(hid);
}

void StageData::EnterSlot(int hid, int idx) {
  if (idx < 0 || idx >= HeroSlot.Count()) {
    engine::Debug::LogError("StageData.EnterSlot: no slot " + std::to_string(idx) + " for hero " +
                            std::to_string(hid));
    return;
  }
  const int before = GetHeroInSlot(hid);
  // The hero leaves the old slot before taking the new one, and whoever stood in the new slot is
  // replaced. Slots 7, -1, 9 become -1, -1, 7 when hero 7 enters slot 2.
  if (before != -1) HeroSlot.Set(before, -1);
  HeroSlot.Set(idx, hid);
  UpdateHeroHp();
}

void StageData::OutSlot(int idx) {
  if (idx < 0 || idx >= HeroSlot.Count()) return;
  HeroSlot.Set(idx, -1);
}

void StageData::OutSlotByHeroIdx(int hid) {
  for (int i = 0; i < HeroSlot.Count(); ++i) {
    if (HeroSlot[i] == hid) HeroSlot.Set(i, -1);
  }
}

bool StageData::IsSlotEmpty() const {
  // Looks at every slot, open or not, whereas HasEmptySlot stops at the open ones.
  for (int slot : HeroSlot) {
    if (slot != -1) return false;
  }
  return true;
}

bool StageData::HasEmptySlot() const {
  // With three of five slots open, an empty fourth slot does not count.
  const int open = std::min(HeroSlot.Count(), activeHeroSlot.Value());
  for (int i = 0; i < open; ++i) {
    if (HeroSlot[i] == -1) return true;
  }
  return false;
}

void StageData::AddHeroSlot() {
  // Once every slot is open the count stays put, though the notification below is still sent.
  if (activeHeroSlot.Value() < HeroSlot.Count()) activeHeroSlot.Value(activeHeroSlot.Value() + 1);
  Notify(Category::SlotOpen);
}

// ---- cooldowns ----

void StageData::SetAdsGachaTime(int type) {
  // Type 1 is the normal draw; any other value restarts the special one.
  if (type == 1) {
    normalFreeGachaTime = TicksAfter(PlayerContext::Define("hero_gacha_normal_free_cooltime"));
  } else {
    specialFreeGachaTime = TicksAfter(PlayerContext::Define("hero_gacha_special_free_cooltime"));
  }
}

// ---- life cycle ----

void StageData::BoundLoadedNumbers() {
  using Kestovar::SavedNumbers;
  // Slots beyond the list cannot be opened, so a saved 9 with five slots becomes 5.
  activeHeroSlot.Value(
      SavedNumbers::Bound("StageData", "open hero slots", activeHeroSlot.Value(), 0, HeroSlot.Count()));
  lastWatchChapter = SavedNumbers::Bound(
      "StageData", "last watched chapter", lastWatchChapter, 0,
      SavedNumbers::LastOf<Kestovar::BattleChapter>([](const auto& row) { return row.idx(); }));
  // -1 passes unchanged because Init reads it as \"not set\" and starts the cooldown from it.
  normalFreeGachaTime =
      SavedNumbers::BoundTicks("StageData", "normal free draw time", normalFreeGachaTime, -1);
  specialFreeGachaTime =
      SavedNumbers::BoundTicks("StageData", "special free draw time", specialFreeGachaTime, -1);
  rabbitCoolTime = SavedNumbers::BoundTicks("StageData", "rabbit cooldown", rabbitCoolTime, -1);

  // A slot holds a hero of the content, each hero in one slot at most.
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  // Without hero rows no hero can be called unknown, so a missing table does not empty the slots.
  const bool checkHeroes = heroes && !heroes->DataList().empty();
  auto unknownHero = [&](int hid) { return checkHeroes && !heroes->GetData(hid); };
  for (int i = 0; i < HeroSlot.Count(); ++i) {
    const int hid = HeroSlot[i];
    if (hid == -1) continue;
    // IndexOf gives the first slot with this hero, so a different index means an earlier slot
    // already has it: of slots 4, 4 the second is emptied.
    if (unknownHero(hid) || HeroSlot.IndexOf(hid) != i) {
      SavedNumbers::Report("StageData", "hero of slot " + std::to_string(i), hid, "the slot is emptied");
      HeroSlot.Set(i, -1);
    }
  }

  // Stage records of stages the content does not have are set aside: their numbers would decide
  // the highest stage reached.
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  if (stages && !stages->DataList().empty()) {
    // The keys are gathered first because removing entries while walking stageState would break
    // the loop.
    std::vector<StageKey> unknown;
    for (const auto& [key, record] : stageState) {
      if (!record || !stages->GetData(key)) unknown.push_back(key);
    }
    for (const auto& key : unknown) {
      SavedNumbers::Report(
          "StageData",
          "stage record (" + std::to_string(key.first) + ", " + std::to_string(key.second) + ") stage number",
          key.first, "the record is left out");
      stageState.Remove(key);
    }
  }
  for (const auto& [key, record] : stageState) {
    if (record)
      record->tryCount = SavedNumbers::Bound(
          "StageData", [&key] { return "tries of stage " + std::to_string(key.first); }, record->tryCount, 0,
          std::nullopt);
  }

  // The army never holds more than the largest era allows plus the heroes of the slots.
  const auto eraCap = SavedNumbers::LastOf<Kestovar::Era>([](const auto& row) { return row.unit_max(); });
  if (eraCap) {
    // If the largest unit_max is 40, five slots make the cap 45, and an army of 48 loses its last
    // three units.
    const int cap = *eraCap + HeroSlot.Count();
    if (UnitList.Count() > cap) {
      SavedNumbers::Report("StageData", "army size", UnitList.Count(),
                           "the units past " + std::to_string(cap) + " are left out");
      while (UnitList.Count() > cap) UnitList.RemoveAt(UnitList.Count() - 1);
    }
  }

  // The new-hero marks name heroes of the content, once each.
  std::vector<int> marks;
  for (int hid : NewHeroNotiList) {
    // A repeated mark is dropped without a warning; only an unknown hero is reported. The
    // remaining marks keep their order.
    if (std::find(marks.begin(), marks.end(), hid) != marks.end()) continue;
    if (unknownHero(hid)) {
      SavedNumbers::Report("StageData", "new-hero mark", hid, "left out");
      continue;
    }
    marks.push_back(hid);
  }
  NewHeroNotiList = std::move(marks);
}

void StageData::Init() {
  initDisposables_.Clear();
  // Runs before the subscriptions below, so trimming the army here does not send the MaxUnit
  // notification. It also has to come before MainHighStage is worked out, or a stage record about
  // to be dropped could decide it.
  BoundLoadedNumbers();
  // An unset time starts a full cooldown from now rather than making the draw free at once.
  if (normalFreeGachaTime == -1)
    normalFreeGachaTime = TicksAfter(PlayerContext::Define("hero_gacha_normal_free_cooltime"));
  if (specialFreeGachaTime == -1) {
    specialFreeGachaTime = TicksAfter(PlayerContext::Define("hero_gacha_special_free_cooltime"));
  }
  if (rabbitCoolTime == -1) rabbitCoolTime = TicksAfter(PlayerContext::Define("rabit_cooltime"));

  initDisposables_.Add(ShowUIProperty.Subscribe([this](const bool& shown) {
    // Setting the property to true works as a one-time trigger: it falls back to false at once,
    // and that second change does nothing here.
    if (shown) ShowUIProperty.Value(false);
  }));
  initDisposables_.Add(UnitList.CountChanged().Subscribe([](const int&) { Notify(Category::MaxUnit); }));

  MainHighStage = GetLastPlayMainStage();
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  const auto& rows = table ? table->DataList() : std::vector<std::shared_ptr<Kestovar::BarracksBasicData>>{};
  MaxOpenFloor = static_cast<int>(rows.size());
  // Starts from \"everything is open\", the value at which OpenBarracks stops; the loop lowers it
  // when it finds a closed floor.
  NextOpenOrder = rows.empty() ? 0 : MaxOpenFloor;
  // The first row is left out, so its barracks is never offered as the next to open. If rows 1 and
  // 2 are open and row 3 is closed, the order of row 3 is taken. Rows without a barracks record
  // are passed over.
  for (size_t i = 1; i < rows.size(); ++i) {
    auto barracks = rows[i] ? GetBarracks(rows[i]->idx()) : nullptr;
    if (barracks && !barracks->IsOpend) {
      NextOpenOrder = rows[i]->order();
      break;
    }
  }
}
