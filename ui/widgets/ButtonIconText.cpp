/*
 * Fills an icon and a count and forwards button clicks to the one-shot OnClick. SetData and
 * SetIcon also make the button clickable, even after OneClick has turned it off; SetDataIconText
 * and SetCnt leave that state alone. Missing parts are skipped.
 */
#include "ui/widgets/ButtonIconText.h"

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ButtonIconText::Awake() {
  if (btn) {
    // The listener holds a Ref tested at click time, so a click after this component is gone does
    // nothing.
    engine::Ref<ButtonIconText> self(this);
    btn->onClick.AddListener([self] {
      if (self) self->OnClickBtn();
    });
  }
}

void ButtonIconText::OnEnable() {
  if (btn && OneClick) btn->interactable(true);
}

void ButtonIconText::SetData(Kestovar::Config::RewardType type, int idx, const engine::BigInteger& cnt,
                             bool shortCnt) {
  SetBtnEnable(true);
  SetDataIconText(type, idx, cnt, shortCnt);
}

void ButtonIconText::SetDataIconText(Kestovar::Config::RewardType type, int idx,
                                     const engine::BigInteger& cnt, bool shortCnt) {
  if (icon) icon->sprite(ProjectUtility::GetRewardIconImg(type, idx));
  SetCnt(cnt, shortCnt);
}

void ButtonIconText::SetCnt(const engine::BigInteger& cnt, bool shortCnt) {
  SetCnt(shortCnt ? Kestovar::Utility::CalculateMoneyToString(cnt) : cnt.ToString());
}

void ButtonIconText::SetCnt(const std::string& cnt) {
  if (text) text->text(cnt);
}

void ButtonIconText::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  SetBtnEnable(true);
  if (icon) icon->sprite(std::move(sprite));
}

void ButtonIconText::SetBtnEnable(bool value) {
  if (btn) btn->interactable(value);
}

void ButtonIconText::OnClickBtn() {
  // Taken out before it runs, so that a callback may set the next one.
  auto callback = std::move(OnClick);
  OnClick = nullptr;
  if (callback) callback();
  // Runs after the callback, so with OneClick the button ends up off even if the callback turned
  // it on.
  if (OneClick && btn) btn->interactable(false);
}
