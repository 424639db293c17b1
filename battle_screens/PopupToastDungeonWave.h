#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Text;
}
}  // namespace engine

// The toast between two waves of the daily dungeon: it names the wave, stays for idleTime of the
// battle's time and then hides, running the opener's close action, which the dungeon waits for
// before the next wave.
class PopupToastDungeonWave : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupToastDungeonWave;

  engine::Ref<engine::ui::Text> waveText;
  float idleTime = 1.0f;
  int wave = 0;

  void SetWave(int _wave);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::RoutineHandle stay_;
};
