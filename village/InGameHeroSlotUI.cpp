/*
 * Shows a hero's share of hit points on a slider, with either the time left or a "max" text above
 * it. The owner pushes values through SetSlider, and the UI system calls back when the language
 * changes.
 */
#include "village/InGameHeroSlotUI.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

void InGameHeroSlotUI::Awake() {
  if (engine::ui::Slider* slider = hpSlider.get()) {
    // The slider runs from 0 to 1 because SetSlider receives a share, not hit points.
    slider->minValue(0);
    slider->maxValue(1);
  }
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<Kestovar::UISystem>())
    root->UISystem().AddLocalizeRefresh(this);
}

void InGameHeroSlotUI::OnDestroy() {
  // Looked up again: a bar outliving the root (at the end of a run) has nobody left to tell.
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<Kestovar::UISystem>())
    root->UISystem().RemoveLocalizeRefresh(this);
}

// With 0.5 and 90.9 the bar is half full and the text shows 90 seconds, the fraction being cut
// off. Exactly 0 still shows a time; only a negative number gives the "max" text.
void InGameHeroSlotUI::SetSlider(float cur, double sec) {
  if (engine::ui::Slider* slider = hpSlider.get()) slider->value(cur);
  engine::ui::Text* text = hpText.get();
  if (!text) return;
  if (sec >= 0)
    text->text(Kestovar::Utility::GetTimeStringFormattingShort(static_cast<int>(sec)));
  else
    text->text(Kestovar::SharedPopups::Text("str_max"));
}

// Rewrites just the full bar's text. A running time is left for the next SetSlider call.
void InGameHeroSlotUI::RefreshText() {
  engine::ui::Slider* slider = hpSlider.get();
  engine::ui::Text* text = hpText.get();
  if (slider && text && slider->value() >= 1) text->text(Kestovar::SharedPopups::Text("str_max"));
}

void InGameHeroSlotUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameHeroSlotUI",
      [](engine::GameObject& root) {
        auto& bar = root.AddComponent<InGameHeroSlotUI>();
        // Narrower than the space between two footholds, so that neighbouring bars stay apart.
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 56, 30);
        bar.hpSlider =
            &Kestovar::SharedPopups::AddGauge(look, "HpSlider", {0, -8}, {54, 10}, {0.4f, 0.85f, 0.35f, 1});
        auto& text = Kestovar::SharedPopups::AddText(look, "HpText", {0, 7}, {56, 16}, 14);
        bar.hpText = &text;
      },
      true);
}
