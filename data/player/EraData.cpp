#include "data/player/EraData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/tables/Era.h"
#include "data/tables/EraExtention.h"
#include "data/tables/QuestPass.h"
#include "engine/platform/Debug.h"

using Kestovar::PlayerContext;

namespace {

std::optional<int> LastEra() {
  return Kestovar::SavedNumbers::LastOf<Kestovar::Era>([](const auto& row) { return row.idx(); });
}

std::optional<int> LastPassLevel() {
  return Kestovar::SavedNumbers::LastOf<Kestovar::QuestPass>([](const auto& row) { return row.level(); });
}

}  // namespace

EraData::EraData() {
  Create();
}

EraData::EraData(int era, int level, int clearCnt, int inven, const std::vector<int>& levelRewardKey,
                 std::vector<std::vector<bool>> levelRewardValue)
    : CurrentEra(era), PassLevel(level), QuestClearCount(clearCnt), EraItem(inven) {
  using Kestovar::SavedNumbers;
  CurrentEra = SavedNumbers::Bound("EraData", "era", CurrentEra, 1, LastEra());
  const auto lastPassLevel = LastPassLevel();
  PassLevel = SavedNumbers::Bound("EraData", "pass level", PassLevel, 0, lastPassLevel);
  QuestClearCount = SavedNumbers::Bound("EraData", "quest clear count", QuestClearCount, 0, std::nullopt);
  EraItem = SavedNumbers::Bound("EraData", "torches", EraItem, 0, std::nullopt);
  const size_t n = std::min(levelRewardKey.size(), levelRewardValue.size());
  if (n > 0) {
    // Every level's flags in one shared block that each entry points into: a late save has dozens
    // of levels, and a block of its own for each would be two allocations a level. The lists are
    // never resized from outside, so the entries stay where they are.
    auto block = std::make_shared<std::vector<std::vector<bool>>>(std::move(levelRewardValue));
    LevelRewardInfo.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      auto& flags = (*block)[i];
      if (flags.empty()) continue;
      const int passLevel = levelRewardKey[i];
      // The flags of a level the pass does not have could never be shown or taken.
      if (passLevel < 1 || (lastPassLevel && passLevel > *lastPassLevel)) {
        SavedNumbers::Report("EraData", "reward flags of pass level", passLevel, "the flags are left out");
        continue;
      }
      LevelRewardInfo[passLevel] = std::shared_ptr<std::vector<bool>>(block, &flags);
    }
  }
  Create();
}

void EraData::Create() {
  CurrentEraProperty.Value(CurrentEra);
  PassLevelProperty.Value(PassLevel);
  QuestClearCountProperty.Value(QuestClearCount);
  EraItemProperty.Value(EraItem);
  disposables_.Add(CurrentEraProperty.Subscribe([this](const int& v) { CurrentEra = v; }));
  disposables_.Add(PassLevelProperty.Subscribe([this](const int& v) { PassLevel = v; }));
  disposables_.Add(QuestClearCountProperty.Subscribe([this](const int& v) { QuestClearCount = v; }));
  disposables_.Add(EraItemProperty.Subscribe([this](const int& v) { EraItem = v; }));
}

void EraData::IncreaseEra() {
  if (CurrentEra >= Kestovar::EraExtention::GetMaxEra(PlayerContext::Table<Kestovar::Era>())) return;
  auto table = PlayerContext::Table<Kestovar::Era>();
  auto row = table ? table->GetData(CurrentEraProperty.Value() + 1) : nullptr;
  if (!row) {
    // A gap in the era numbers: stay in this era rather than jump past the missing one.
    engine::Debug::LogError("EraData.IncreaseEra: no Era row " +
                            std::to_string(CurrentEraProperty.Value() + 1));
    return;
  }
  if (EraItem >= row->item_value()) {
    EraItemProperty.Value(EraItemProperty.Value() - row->item_value());
  } else {
    EraItemProperty.Value(0);
  }
  CurrentEraProperty.Value(CurrentEraProperty.Value() + 1);
  PlayerContext::SendEvent("m_era_change", {KvParameter("stage", PlayerContext::LastPlayMainStageNum()),
                                            KvParameter("era_idx", CurrentEra)});
}

void EraData::AddEraItem(int cnt) {
  EraItemProperty.Value(EraItemProperty.Value() + cnt);
}

void EraData::IncreasePassLevel(int value) {
  PassLevelProperty.Value(PassLevelProperty.Value() + value);
}

void EraData::QuestClear(int value) {
  // A count that has no next pass level to spend it on keeps growing; it stops at the top.
  const int64_t count = static_cast<int64_t>(QuestClearCountProperty.Value()) + value;
  QuestClearCountProperty.Value(
      static_cast<int>(std::clamp<int64_t>(count, 0, Kestovar::SavedNumbers::kMaxInt)));
  auto table = PlayerContext::Table<Kestovar::QuestPass>();
  auto row = table ? table->GetData(PassLevel + 1) : nullptr;
  if (row && QuestClearCount >= row->quest_count()) {
    PassLevelProperty.Value(PassLevelProperty.Value() + 1);
    QuestClearCountProperty.Value(QuestClearCountProperty.Value() - row->quest_count());
  }
}

void EraData::ResetQuestCount() {
  QuestClearCountProperty.Value(0);
  PlayerContext::RequestSave();
}

std::vector<bool>& EraData::GetLevelRewardInfo(int level) {
  auto it = LevelRewardInfo.find(level);
  if (it == LevelRewardInfo.end() || !it->second) {
    auto flags = std::make_shared<std::vector<bool>>(2, false);
    LevelRewardInfo[level] = flags;
    return *flags;
  }
  auto& flags = *it->second;
  // A short list read from an old save still answers both flags.
  if (flags.size() < 2) flags.resize(2, false);
  return flags;
}

void EraData::SetLevelRewardInfo(int level, int index, bool receive) {
  if (index != 0 && index != 1) return;
  GetLevelRewardInfo(level)[static_cast<size_t>(index)] = receive;
  if (receive) {
    Kestovar::PlayerSignals::RedDotChanged.Invoke(NotificationCategory::PassRewardGetable);
  }
}

bool EraData::HasGetablePassReward() {
  const auto& hooks = PlayerContext::hooks();
  if (hooks.tutorialActive && hooks.tutorialActive("2")) return false;
  const bool premium = hooks.premiumPass && hooks.premiumPass();
  // Every level from 1 up to the current one has its rewards; a level whose flags were never
  // written has both still to take. Walking the flags written rather than the levels keeps the
  // check as short as the record, whatever level was read from the save.
  int written = 0;
  for (const auto& [level, flags] : LevelRewardInfo) {
    if (level < 1 || level > PassLevel || !flags) continue;
    ++written;
    const bool normal = !flags->empty() && (*flags)[0];
    const bool extra = flags->size() > 1 && (*flags)[1];
    if (!normal || (!extra && premium)) return true;
  }
  return written < PassLevel;
}

std::shared_ptr<IReadOnlyData> EraData::Clone() const {
  auto copy = std::make_shared<EraData>(CurrentEra, PassLevel, QuestClearCount, EraItem, std::vector<int>{},
                                        std::vector<std::vector<bool>>{});
  copy->LevelRewardInfo = LevelRewardInfo;
  return copy;
}
