#pragma once
#include <memory>
#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "screens/BottomComponent.h"

namespace engine::rx {
class Disposable;
}
class StageClearData;

// The stage-map tab button: a tab button with a live counter of the cleared stages out of the
// stages on the map.
class BottomStageComponent : public BottomComponent {
 public:
  engine::Ref<engine::ui::Text> progressText;
  // Renewed by every Set: the watch on new stage records.
  engine::rx::CompositeDisposable disposables;

  // The base's Set, then the counter, kept up as records are added and cleared.
  void Set(bool lockState) override;
  // "{cleared}/{stages}": the cleared records, main and hidden alike, out of the map's stages.
  void RefreshCounter();
  // The stages of the map: the stage rows below the tutorial's numbers.
  static int MapStageCount();

  void Update() override;
  void OnDestroy() override;

 private:
  void WatchClear(const std::shared_ptr<StageClearData>& record);
  void HandleTestKey();

  // One watch per record added uncleared; each ends at its record's first change of the flag.
  std::vector<std::shared_ptr<engine::rx::Disposable>> clearWatches_;
};
