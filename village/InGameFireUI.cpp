/*
 * Shows a count against a need as slider, text and fill picture, and offers the era-up button when
 * the need is met. SetCount goes to Finish either directly or through SetProgress, which slides
 * first and finishes after ProgressSeconds. SetTutorialCount bypasses Finish, so it leaves the
 * button group as it was. A press on the button runs the action stored by SetOnClickEraUp.
 */
#include "village/InGameFireUI.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

// The cast avoids integer division: 3 of 10 gives 0.3. Nothing is clamped here, so 12 of 10 gives
// 1.2. The zero test comes first, so 0 of 0 is empty while 3 of 0 is full.
float InGameFireUI::Fraction(int cur, int max) {
  if (cur == 0) return 0;
  if (max <= 0) return cur > 0 ? 1.0f : 0.0f;
  return static_cast<float>(cur) / static_cast<float>(max);
}

void InGameFireUI::Awake() {
  if (engine::ui::Slider* bar = slider.get()) {
    // The range matches Fraction, where 1 is a met need.
    bar->minValue(0);
    bar->maxValue(1);
  }
  if (engine::GameObject* group = eraUpObject.get()) group->SetActive(false);
  if (engine::ui::Button* button = eraUpBtn.get())
    button->onClick.AddListener([self = engine::Ref<InGameFireUI>(this)] {
      InGameFireUI* gauge = self.get();
      if (!gauge || !gauge->onEraUp_) return;
      // A copy: the action may set another one.
      auto action = gauge->onEraUp_;
      action();
    });
}

// Text, fill picture and button change only in Finish, so with smooth they keep the old count
// until the slide ends. The callback carries the numbers passed here and does not read the torches
// again.
void InGameFireUI::SetCount(int cur, int max, bool smooth) {
  const float fraction = Fraction(cur, max);
  engine::Ref<InGameFireUI> self(this);
  auto finish = [self, cur, max, fraction] {
    if (InGameFireUI* gauge = self.get()) gauge->Finish(cur, max, fraction);
  };
  if (smooth)
    SetProgress(fraction, finish);
  else
    finish();
}

void InGameFireUI::SetProgress(float target, std::function<void()> finish) {
  if (engine::ui::Slider* bar = slider.get()) engine::tween::ValueTo(*bar, target, ProgressSeconds);
  if (!finish) return;
  // On the gauge itself, so that a gauge gone takes its pending finish with it.
  if (gameObject().activeInHierarchy())
    engine::Delay::AfterSeconds(*this, ProgressSeconds, std::move(finish));
  else
    finish();
}

void InGameFireUI::SetOnClickEraUp(std::function<void()> action) {
  onEraUp_ = std::move(action);
}

void InGameFireUI::SetTutorialCount(int cur, int max) {
  if (engine::ui::Slider* bar = slider.get()) bar->value(Fraction(cur, max));
  WriteCount(cur, max);
}

// The picture switches exactly when the need is met: 9/10 keeps the plain gauge, 10/10 takes the
// "_Auto" one.
void InGameFireUI::WriteCount(int cur, int max) {
  if (engine::ui::Text* text = count.get()) text->text(engine::Format("{0}/{1}", cur, max));
  if (engine::ui::Image* fill = sliderFill.get()) {
    Kestovar::Config* config = Kestovar::Config::Instance();
    if (config)
      fill->sprite(config->GetIngameImg(cur < max ? "Ingame_Progress_FacilityUI_Gauge"
                                                  : "Ingame_Progress_FacilityUI_Gauge_Auto"));
  }
}

// Sets the slider outright, which the direct path needs since it has no slide. The group is hidden
// first, so a count below the need returns with no button left over from an earlier one.
void InGameFireUI::Finish(int cur, int max, float fraction) {
  if (engine::ui::Slider* bar = slider.get()) bar->value(fraction);
  WriteCount(cur, max);
  if (engine::GameObject* group = eraUpObject.get()) group->SetActive(false);
  if (cur < max) return;
  StageData* stage = PlayerContext::Stage();
  // The era is read now, not when SetCount was called, so the caption follows the era at the end
  // of the slide.
  const int era = stage && stage->EraState ? stage->EraState->CurrentEra : 1;
  auto eras = PlayerContext::Table<Kestovar::Era>();
  auto next = eras ? eras->GetData(era + 1) : nullptr;
  // In the last era there is no next row: the caption takes the last-era name, but the group stays
  // hidden, so a full gauge offers no button.
  const std::string nameKey = next ? next->name() : ProjectUtility::GetLastEraNameKey(era);
  if (engine::ui::Text* text = nextEraText.get())
    text->text(Kestovar::SharedPopups::Format("str_era_start", Kestovar::SharedPopups::Text(nameKey)));
  if (engine::GameObject* group = eraUpObject.get()) group->SetActive(next != nullptr);
}

// Builds the template and fills the Refs the methods above use. The builder runs when the template
// is made, so a part not assigned here is simply skipped by their null checks.
void InGameFireUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameFireUI",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& gauge = root.AddComponent<InGameFireUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 240, 150);
        // Lifts the look 2 units above the root, which Init places on the followed object.
        look.transform().localPosition({0, 2.0f, 0});
        Kestovar::Config* config = Kestovar::Config::Instance();
        engine::GameObject& bar = SharedPopups::AddBox(look, "Slider", {0, -30}, {220, 30});
        bar.AddComponent<engine::ui::Image>().color({0.2f, 0.15f, 0.1f, 0.85f});
        auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {216, 26});
        if (config) fill.sprite(config->GetIngameImg("Ingame_Progress_FacilityUI_Gauge"));
        gauge.sliderFill = &fill;
        gauge.slider = &SharedPopups::AddSlider(fill);
        gauge.count = &SharedPopups::AddText(bar, "Count", {0, 0}, {200, 28}, 22);
        engine::GameObject& group = SharedPopups::AddBox(look, "EraUp", {0, 30}, {240, 80});
        gauge.nextEraText = &SharedPopups::AddText(group, "NextEra", {0, 25}, {240, 30}, 22);
        gauge.eraUpBtn = &SharedPopups::AddButton(group, "EraUpBtn", {0, -10}, {160, 44});
        gauge.eraUpObject = &group;
      },
      true);
}
