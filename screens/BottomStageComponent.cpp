/*
 * Keeps a caption of cleared stages out of all map stages in step with the player's records. Set
 * subscribes to added records, and one that arrives uncleared gets its own watch through
 * WatchClear; both routes end in RefreshCounter, which recounts from the data instead of keeping a
 * running tally. OnDestroy ends the subscription and the watches.
 */
#include "screens/BottomStageComponent.h"

#include <string>

#include "core/DeveloperTools.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/input/Input.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Text.h"

namespace {
// Stage numbers from here on are the tutorial's battles, never shown on the map nor cleared there.
constexpr int kFirstOffMapStage = 10000;
}  // namespace

void BottomStageComponent::Set(bool locked) {
  BottomComponent::Set(locked);
  // Drops the subscription of an earlier Set, so that an added record is not handled twice. Clear
  // watches already running are kept.
  disposables.Clear();
  if (StageData* stage = Kestovar::PlayerContext::Stage()) {
    engine::Ref<BottomStageComponent> self(this);
    disposables.Add(stage->stageState.Added().Subscribe(
        [self](const engine::rx::DictionaryAddEvent<Kestovar::StageKey, std::shared_ptr<StageClearData>>&
                   added) {
          BottomStageComponent* button = self.get();
          if (!button) return;
          button->RefreshCounter();
          if (added.value && !added.value->clear.Value()) button->WatchClear(added.value);
        }));
  }
  RefreshCounter();
}

void BottomStageComponent::WatchClear(const std::shared_ptr<StageClearData>& record) {
  std::erase_if(clearWatches_, [](const auto& watch) { return !watch || watch->IsDisposed(); });
  auto watch = std::make_shared<engine::rx::Disposable>();
  // Held weakly by the callback: a strong pointer could let the subscription keep itself alive
  // through its own callback.
  std::weak_ptr<engine::rx::Disposable> weak = watch;
  engine::Ref<BottomStageComponent> self(this);
  // Shared, so that the callback can change the flag and it outlives this call. During the first
  // report Subscribe has not returned yet, so watch does not hold the subscription and there is
  // nothing to end.
  auto first = std::make_shared<bool>(true);
  *watch = record->clear.Subscribe([self, weak, first](const bool&) {
    if (BottomStageComponent* button = self.get()) button->RefreshCounter();
    // The subscription reports the flag as it is at once; the watch ends at its first change.
    if (*first) {
      *first = false;
      return;
    }
    if (auto ended = weak.lock()) ended->Dispose();
  });
  clearWatches_.push_back(std::move(watch));
}

// Rows numbered 1, 9999 and 10000 give 2, as the last is off the map. A missing table gives 0.
int BottomStageComponent::MapStageCount() {
  auto table = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
  if (!table) return 0;
  int count = 0;
  for (const auto& row : table->DataList())
    if (row && row->stage_num() < kFirstOffMapStage) ++count;
  return count;
}

void BottomStageComponent::RefreshCounter() {
  auto* text = progressText.get();
  if (!text) return;
  StageData* stage = Kestovar::PlayerContext::Stage();
  const int cleared = stage ? stage->GetClearCount() : 0;
  text->text(std::to_string(cleared) + "/" + std::to_string(MapStageCount()));
}

void BottomStageComponent::Update() {
#if YUVANTRA_DEVELOPER_TOOLS
  HandleTestKey();
#endif
}

#if YUVANTRA_DEVELOPER_TOOLS
void BottomStageComponent::HandleTestKey() {
  if (engine::Input::GetKeyDown(engine::KeyCode::O)) RefreshCounter();
}
#endif

void BottomStageComponent::OnDestroy() {
  disposables.Dispose();
  for (const auto& watch : clearWatches_)
    if (watch) watch->Dispose();
  clearWatches_.clear();
}
