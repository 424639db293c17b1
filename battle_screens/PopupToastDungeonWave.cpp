#include "battle_screens/PopupToastDungeonWave.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupToastDungeonWave::SetWave(int _wave) {
  wave = _wave;
  StopCoroutine(stay_);
  stay_ = engine::Delay::AfterSeconds(*this, idleTime, [this] { Hide(); });
}

void PopupToastDungeonWave::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastDungeonWave",
      [](engine::GameObject& root) {
        auto& toast = root.AddComponent<PopupToastDungeonWave>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, toast, Kestovar::UIBaseType::Top, false);
      },
      true);
}
