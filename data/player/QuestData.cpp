/*
 * Keeps the main quest order, the progress counters and the day's drawn daily quests. Init moves
 * the loaded order and reward flag into reactive properties and subscribes the plain fields to
 * them, so later changes go through the properties and reach the fields from there; it has to run
 * before NextQuest for that. GetProperty picks the counter a main quest follows. ResetDailyQuest
 * fills DailyQuestValue, which GetDailyData and ClearDailyQuest then read by idx.
 */
#include "data/player/QuestData.h"

#include <optional>
#include <string>
#include <vector>

#include "data/player/EraData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "engine/platform/Debug.h"
#include "engine/system/Random.h"

using Kestovar::PlayerContext;

namespace {

using Row = std::shared_ptr<Kestovar::QuestDailyData>;

// Draws up to `count` different quests from the pool without putting any back, so a pool that the
// era leaves short ends the draw instead of looping.
void Draw(std::vector<Row> pool, int count, const char* kind,
          engine::Dictionary<int, std::shared_ptr<DailyQuestValueData>>& drawn) {
  int added = 0;
  while (added < count && !pool.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    const int idx = pool[static_cast<size_t>(pick)]->idx();
    pool.erase(pool.begin() + pick);
    // Both draws of a day fill the same dictionary, so an idx taken by the first is skipped in the
    // second. A skipped row is not counted but has left the pool, so the loop still ends.
    if (drawn.find(idx) != drawn.end()) continue;
    drawn[idx] = std::make_shared<DailyQuestValueData>();
    ++added;
  }
  if (added < count) {
    engine::Debug::LogWarning(std::string("QuestData.ResetDailyQuest: only ") + std::to_string(added) + " " +
                              kind + " daily quests open to the era, " + std::to_string(count) + " wanted");
  }
}

}  // namespace

void QuestData::Init() {
  initDisposables_.Clear();
  // Past the last main quest the order stands one beyond it (every quest done).
  const auto last =
      Kestovar::SavedNumbers::LastOf<Kestovar::Quest>([](const auto& row) { return row.quest_order(); });
  // With a last quest_order of 40, a saved 60 becomes 41 and a saved 0 becomes 1.
  CurQuestOrder = Kestovar::SavedNumbers::Bound("QuestData", "main quest order", CurQuestOrder, 1,
                                                last ? std::optional<int>(*last + 1) : std::nullopt);
  // The property takes the loaded value before the subscription exists, so the field cannot be
  // overwritten with the property's earlier value.
  CurQuestOrderProperty.Value(CurQuestOrder);
  initDisposables_.Add(CurQuestOrderProperty.Subscribe([this](const int& v) { CurQuestOrder = v; }));
  ReceivedRewardProperty.Value(ReceivedReward);
  initDisposables_.Add(ReceivedRewardProperty.Subscribe([this](const bool& v) { ReceivedReward = v; }));
}

QuestData::Progress* QuestData::GetProperty(int order) {
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  auto quest = quests ? quests->GetData(order) : nullptr;
  if (!quest) return nullptr;
  auto kinds = PlayerContext::Table<Kestovar::QuestBasic>();
  auto kind = kinds ? kinds->GetData(quest->quest_type()) : nullptr;
  // Quests of type 1 share one counter whatever order is asked for, so its number belongs to the
  // current quest alone. A quest without a QuestBasic row falls through to the accumulated
  // counter.
  if (kind && kind->type() == 1) return &NoneAccQuestValue;
  return &GetAccQV(quest->quest_type());
}

QuestData::Progress& QuestData::GetAccQV(int key) {
  auto& value = QuestValues[key];
  if (!value) value = std::make_shared<Progress>(engine::BigInteger(0));
  return *value;
}

void QuestData::NextQuest() {
  // The counter is zeroed before the order moves, so a subscriber to the order does not see the
  // old quest's progress under the new quest.
  NoneAccQuestValue.Value(engine::BigInteger(0));
  CurQuestOrderProperty.Value(CurQuestOrderProperty.Value() + 1);
  ReceivedRewardProperty.Value(false);
}

void QuestData::ResetDailyQuest() {
  DailyQuestValue.clear();
  auto* stage = PlayerContext::Stage();
  // Without a stage or era state the draw uses era 1.
  const int era = stage && stage->EraState ? stage->EraState->CurrentEra : 1;
  auto table = PlayerContext::Table<Kestovar::QuestDaily>();
  if (!table)
    engine::Debug::LogWarning("QuestData.ResetDailyQuest: no QuestDaily table; no daily quests today");
  std::vector<Row> adRows, otherRows;
  if (table) {
    for (const auto& row : table->DataList()) {
      if (!row || row->era_idx() > era) continue;
      (row->reward_ad() == 1 ? adRows : otherRows).push_back(row);
    }
    Draw(std::move(adRows), AdQuestCount, "advertisement", DailyQuestValue);
    Draw(std::move(otherRows), NormalQuestCount, "normal", DailyQuestValue);
  }
  // Sent even when nothing was drawn, so listeners also learn of an empty day.
  Kestovar::PlayerSignals::DailyQuestsDrawn.Invoke();
}

DailyQuestValueData* QuestData::GetDailyData(int idx) const {
  auto it = DailyQuestValue.find(idx);
  // The dictionary keeps ownership; do not hold the pointer across ResetDailyQuest, which clears
  // the entries.
  return it == DailyQuestValue.end() ? nullptr : it->second.get();
}

void QuestData::ClearDailyQuest(int idx) {
  auto* daily = GetDailyData(idx);
  if (!daily || daily->receive) return;
  // Marked before the signal goes out, so a listener that calls back in for the same idx cannot
  // take the reward twice.
  daily->receive = true;
  Kestovar::PlayerSignals::DailyQuestCounted.Invoke(DailyQuestType::SP_ClearDailyQuest, 1);
  PlayerContext::RequestSave();

  const int stageNum = PlayerContext::LastPlayMainStageNum();
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  auto row = stages ? stages->GetData(Kestovar::StageKey{stageNum, -1}) : nullptr;
  // A stage without its row still reports; -1 marks the unknown chapter.
  const int chapter = row ? row->chapter_group() : -1;
  PlayerContext::SendEvent("m_day_quest", {KvParameter("chapter", chapter), KvParameter("stage", stageNum),
                                           KvParameter("idx", idx)});
}

std::shared_ptr<QuestData> QuestData::Clone() const {
  // The copy's CurQuestOrderProperty stays at 1 until Init runs on the copy and publishes
  // CurQuestOrder.
  auto copy = std::make_shared<QuestData>();
  copy->CurQuestOrder = CurQuestOrder;
  copy->QuestValues = QuestValues;
  copy->NoneAccQuestValue.Value(NoneAccQuestValue.Value());
  return copy;
}
