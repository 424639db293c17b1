/*
 * Shows the wave's number and hides the toast after idleTime, with a single pending delay that
 * each SetWave replaces.
 */
#include "battle_screens/PopupToastDungeonWave.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupToastDungeonWave::SetWave(int _wave) {
  wave = _wave;
  if (waveText) waveText->text(Kestovar::SharedPopups::Format("str_daily_dungeon_wave", wave));
  // Without this stop, the delay of an earlier call would cut the new wave's stay short: with
  // idleTime 1, a second call after 0.6 seconds would be hidden 0.4 seconds later.
  StopCoroutine(stay_);
  stay_ = engine::Delay::AfterSeconds(*this, idleTime, [this] { Hide(); });
}

void PopupToastDungeonWave::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastDungeonWave",
      [](engine::GameObject& root) {
        auto& toast = root.AddComponent<PopupToastDungeonWave>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, toast, Kestovar::UIBaseType::Top, false);
        engine::GameObject& band =
            Kestovar::SharedPopups::AddImage(root, "Band", {0, 300}, {1080, 160}, {0, 0, 0, 0.55f})
                .gameObject();
        toast.waveText = &Kestovar::SharedPopups::AddText(band, "WaveText", {0, 0}, {900, 120}, 64);
      },
      true);
}
