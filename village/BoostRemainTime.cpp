/*
 * Follows the farm booster's remaining time from Awake on and shows each new value as a short text
 * and, where a bar is set, as a share of the longest time. The subscription is tied to this
 * component.
 */
#include "village/BoostRemainTime.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"

void BoostRemainTime::Awake() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  root->BoostSystem()
      .RemainFarmBoostTime
      .Subscribe([self = engine::Ref<BoostRemainTime>(this)](int time) {
        if (self) self->UpdateTime(time);
      })
      .AddTo(*this);
}

void BoostRemainTime::UpdateTime(int time) {
  auto* text = remainText.get();
  if (time < 0) {
    if (text) text->text(Kestovar::Utility::GetTimeStringFormattingShort(0));
    return;
  }
  if (text) text->text(Kestovar::Utility::GetTimeStringFormattingShort(time));
  auto* fill = FillAmount.get();
  auto* root = GameRoot::Instance();
  if (!fill || !root) return;
  const BoostSystem& boost = root->BoostSystem();
  // Without a longest time there is nothing to measure against: the bar is full while it runs.
  const float max = static_cast<float>(boost.booster_max_limit_time);
  // The bar reads the stored time, not the argument: 900 left of a longest 3600 fills it to 0.25.
  const float left = static_cast<float>(boost.RemainFarmBoostTime.Value());
  fill->fillAmount(max > 0 ? left / max : (left > 0 ? 1.0f : 0.0f));
}
