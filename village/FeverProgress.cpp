/*
 * Draws the fever gauge and reacts to taps on it. Awake wires the button and registers the gauge
 * with the fever system, and UpdateValue then draws either the running fever's remaining time or
 * the fill towards the next one. UpdateValue also switches the hue cycle on and off through
 * outlineFrame and timeDelta, which Update advances frame by frame. Build creates the objects and
 * connects the references the other methods use; these skip a reference that is null.
 */
#include "village/FeverProgress.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/FeverSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/PopupFever.h"

void FeverProgress::Awake() {
  if (auto* b = button.get())
    b->onClick.AddListener([self = engine::Ref<FeverProgress>(this)] {
      // The listener holds a Ref instead of a bare pointer, so a click after the gauge is
      // destroyed does nothing.
      if (self) self->OnClickFever();
    });
  Kestovar::Utility::SetActiveCheck(fullObj.get(), false);
  Kestovar::Utility::SetActiveCheck(notEnoughObj.get(), true);
  // Registered last, so that the first drawing of the gauge is the one that stays.
  if (auto* root = GameRoot::Instance()) root->FeverSystem().SetUI(this);
}

void FeverProgress::UpdateValue(int cur, int max) {
  auto* root = GameRoot::Instance();
  // While a fever runs, cur and max are ignored and only the time display changes; the fill, the
  // full marker and the hue state keep their last values.
  if (root && root->FeverSystem().FeverTime.Value()) {
    const FeverSystem& fever = root->FeverSystem();
    const float left = fever.FeverRemindTime.Value();
    if (auto* text = FeverOnText.get())
      text->text(Kestovar::Utility::GetTimeStringFormattingBoost(static_cast<int>(left)));
    // With 15 s left of a 60 s fever the image is a quarter full. A zero feverTimer gives an empty
    // image instead of a division by zero.
    if (auto* image = FeverOnImg.get()) image->fillAmount(fever.feverTimer > 0 ? left / fever.feverTimer : 0);
    return;
  }
  // A gauge without a maximum is full as soon as it holds anything.
  const float ratio = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : (cur > 0 ? 1.0f : 0.0f);
  // The ratio is not capped here: 3 of 10 gives 0.3, and 12 of 10 gives 1.2.
  if (auto* text = textCnt.get()) text->text(engine::FormatValue(ratio, "0%"));
  if (auto* image = sliderImg.get()) image->fillAmount(ratio);
  const bool full = cur >= max;
  Kestovar::Utility::SetActiveCheck(fullObj.get(), full);
  Kestovar::Utility::SetActiveCheck(notEnoughObj.get(), !full);
  if (!full) {
    outlineFrame = false;
    // Update returns early once outlineFrame is false, so the hue has to be put back here or the
    // gauge would keep its last tint.
    if (auto* graphic = hsv.get()) graphic->hueShift = 0;
  } else if (!outlineFrame) {
    // Reached only on the change to full. Further updates of a full gauge leave timeDelta alone,
    // so the hue cycle does not jump back to its start.
    timeDelta = 0;
    outlineFrame = true;
  }
}

void FeverProgress::Update() {
  auto* graphic = hsv.get();
  if (!outlineFrame || !graphic) return;
  const float half = hsvTime / 2;
  // The cycle's end spends one frame at hue 0 without adding time, and the next frame starts a new
  // cycle from 0.
  if (timeDelta >= hsvTime) {
    timeDelta = 0;
    graphic->hueShift = 0;
    return;
  }
  const float rise = half > 0 ? std::clamp(timeDelta / half, 0.0f, 1.0f) : 1.0f;
  const float fall = half > 0 ? std::clamp((timeDelta - half) / half, 0.0f, 1.0f) : 1.0f;
  // With hsvTime 2, half is 1: at 0.5 s rise is 0.5 and the hue 180, at 1 s it is 360, and at 1.5
  // s fall is 0.5 and the hue is back at 180.
  graphic->hueShift = timeDelta <= half ? 360 * rise : 360 * (1 - fall);
  timeDelta += engine::Time::deltaTime();
}

void FeverProgress::OnClickFever() {
  auto* root = GameRoot::Instance();
  // A true result from GetFeverCoin ends the tap, so the popup opens only when that call returns
  // false.
  if (!root || root->FeverSystem().GetFeverCoin()) return;
  if (auto* ui = Kestovar::SharedPopups::ManagerOf(*this)) ui->OpenUI<PopupFever>();
}

void FeverProgress::SetValueText(int count) {
  if (auto* text = FeverCountText.get()) text->text(std::to_string(count));
}

FeverProgress& FeverProgress::Build(engine::GameObject& go) {
  using Kestovar::SharedPopups;
  auto* config = Kestovar::Config::Instance();
  engine::ui::Button& press = SharedPopups::AddButton(go, "FeverBtn", {0, 0}, {360, 90});
  engine::GameObject& area = press.gameObject();
  engine::GameObject& off = SharedPopups::AddBox(area, "FeverOff", {0, 0}, {360, 90});
  engine::ui::Image& back = SharedPopups::AddImage(off, "Gauge", {20, 0}, {260, 40}, {0.15f, 0.15f, 0.2f, 1});
  // The pictures over the button do not take raycasts, so a tap on them reaches the button
  // beneath.
  back.raycastTarget = false;
  engine::ui::Image& fill = SharedPopups::AddImage(off, "Fill", {20, 0}, {260, 40}, {1, 0.55f, 0.2f, 1});
  fill.raycastTarget = false;
  fill.type = engine::ui::ImageType::Filled;
  engine::ui::Image& icon = SharedPopups::AddImage(off, "CoinIcon", {-140, 0}, {72, 72});
  icon.raycastTarget = false;
  if (config) icon.sprite(config->GetDynamicImg("Dynamic_Icon_FeverCoin"));
  engine::ui::Text& percent = SharedPopups::AddText(off, "TextCnt", {20, 0}, {260, 40}, 26);
  engine::GameObject& full = SharedPopups::AddBox(off, "Full", {20, 0}, {270, 50});
  SharedPopups::AddImage(full, "Frame", {0, 0}, {270, 50}, {1, 0.9f, 0.3f, 0.6f}).raycastTarget = false;
  engine::GameObject& notEnough = SharedPopups::AddBox(off, "NotEnough", {20, 0}, {270, 50});
  engine::GameObject& on = SharedPopups::AddBox(area, "FeverOn", {0, 0}, {360, 90});
  on.SetActive(false);
  engine::ui::Image& onFill = SharedPopups::AddImage(on, "Fill", {20, 0}, {260, 40}, {1, 0.3f, 0.3f, 1});
  onFill.raycastTarget = false;
  onFill.type = engine::ui::ImageType::Filled;
  engine::ui::Text& onText = SharedPopups::AddText(on, "Time", {20, 0}, {260, 40}, 26);
  // Same x and y as CoinIcon, so particles sent to EffectEndPos end on the coin.
  engine::GameObject& effectEnd = SharedPopups::AddBox(area, "EffectEnd", {-140, 0}, {10, 10});
  auto& gauge = go.AddComponent<FeverProgress>();
  // Awake reads button, fullObj and notEnoughObj, so these must be set before it runs.
  gauge.button = &press;
  gauge.textCnt = &percent;
  gauge.sliderImg = &fill;
  // The same image serves as fill and as hue target, so the cycle tints the bar whose length shows
  // the progress.
  gauge.hsv = &fill;
  gauge.fullObj = &full;
  gauge.notEnoughObj = &notEnough;
  gauge.FeverOffObj = &off;
  gauge.FeverOnObj = &on;
  gauge.FeverOnImg = &onFill;
  gauge.FeverOnText = &onText;
  gauge.EffectEndPos = &effectEnd.transform();
  return gauge;
}

void FeverProgress::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      Address, "FeverProgress", [](engine::GameObject& go) { Build(go); }, true);
}
