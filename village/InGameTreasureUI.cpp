/*
 * Counts a treasure hunt down as a filling bar with the time left, and swaps the bar for a mark
 * once the treasure is found. Show starts or stops a one-second timer, held in disposables, that
 * calls UpdateTime; UpdateTime reads the end time from the farm state afresh, so the widget keeps
 * no clock of its own. ShowDoneObject exchanges bar and mark until the next Show(true). The
 * template built in RegisterAssets wires the three references that these methods use.
 */
#include "village/InGameTreasureUI.h"

#include <cstdint>
#include <string>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/FarmData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Timer.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

void InGameTreasureUI::Awake() {
  // 1.
  if (engine::ui::Slider* bar = slider.get()) {
    bar->minValue(0);
    bar->maxValue(1);
  }
  // Full length of a hunt in seconds; UpdateTime divides the seconds left by it.
  max = PlayerContext::Define("farm_treasure_time");
}

void InGameTreasureUI::OnDestroy() {
  disposables.Clear();
}

// The old timer goes first, so a repeated Show(true) never leaves two running. The bar is switched
// on again because ShowDoneObject may have hidden it.
void InGameTreasureUI::Show(bool show) {
  // 2.
  disposables.Clear();
  gameObject().SetActive(show);
  if (engine::ui::Slider* bar = slider.get()) bar->gameObject().SetActive(true);
  if (!show) return;
  // Drawn at once, without waiting for the timer's first tick.
  UpdateTime();
  engine::Ref<InGameTreasureUI> self(this);
  disposables.Add(engine::rx::Interval(1).Subscribe([self](const std::int64_t&) {
    if (InGameTreasureUI* widget = self.get()) widget->UpdateTime();
  }));
  Kestovar::Utility::SetActiveCheck(doneObject.get(), false);
}

void InGameTreasureUI::UpdateTime() {
  // 3.
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->FarmState) return;
  // With max 300 and 75.5 s left the text gets 75 and the bar 1 - 75.5 / 300, about 0.75. Past the
  // end s is negative and the text stays at 0.
  const std::int64_t left = stage->FarmState->treasureEndTime - TimeSystem::GetCurTime().Ticks();
  const double s = engine::TimeSpan(left).TotalSeconds();
  const int whole = s > 0 ? static_cast<int>(s) : 0;
  if (engine::ui::Text* text = sliderText.get())
    text->text(Kestovar::Utility::GetTimeStringFormattingShort(whole));
  // A hunt already over reads a full bar (the slider holds the value to its range).
  if (engine::ui::Slider* bar = slider.get()) bar->value(max > 0 ? static_cast<float>(1 - s / max) : 1.0f);
}

void InGameTreasureUI::ShowDoneObject() {
  // 4.
  if (engine::ui::Slider* bar = slider.get()) bar->gameObject().SetActive(false);
  Kestovar::Utility::SetActiveCheck(doneObject.get(), true);
}

void InGameTreasureUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameTreasureUI",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& widget = root.AddComponent<InGameTreasureUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 220, 80);
        look.transform().localPosition({0, 1.4f, 0});
        engine::GameObject& bar = SharedPopups::AddBox(look, "Slider", {0, 0}, {200, 36});
        SharedPopups::AddImage(bar, "Back", {0, 0}, {200, 36}, {0.15f, 0.15f, 0.15f, 0.9f});
        auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {196, 30}, {1.0f, 0.7f, 0.0f, 1});
        auto& slider = SharedPopups::AddSlider(fill);
        widget.slider = &slider;
        widget.sliderText = &SharedPopups::AddText(bar, "SliderText", {0, 0}, {190, 32}, 22);
        // Hangs under look beside the bar, so hiding the bar leaves it visible.
        auto& done = SharedPopups::AddImage(look, "Done", {0, 0}, {64, 64});
        if (Kestovar::Config* config = Kestovar::Config::Instance())
          done.sprite(config->GetDynamicImg("Dynamic_Icon_Goods_Gem"));
        done.gameObject().SetActive(false);
        widget.doneObject = &done.gameObject();
      },
      true);
}
