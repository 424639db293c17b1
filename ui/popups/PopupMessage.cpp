/*
 * A reusable dialog with one or two buttons and an optional reward row. Show stores the texts, the
 * callbacks and the closing rule; the click handlers wired up in Awake later run the stored
 * callback and hide the dialog if that rule says so. Each Show replaces what the previous one
 * stored.
 */
#include "ui/popups/PopupMessage.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

void PopupMessage::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupMessage>();
  PopupTemplateBuilder::Options options;
  options.size = {820, 600};
  // The dialog is closed by its own buttons only: a stray tap must not skip a question.
  options.closeButton = false;
  options.dimCloses = false;
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& content = *parts.content;
  popup.textTitle = &SharedPopups::AddText(content, "Title", {0, 220}, {700, 80}, 44);
  popup.textMessage = &SharedPopups::AddText(content, "Message", {0, 50}, {700, 240}, 32);
  // Icon and amount share this parent box, so Show can switch the whole row by toggling the icon's
  // parent.
  engine::GameObject& reward = SharedPopups::AddBox(content, "Reward", {0, -110}, {400, 80});
  popup.RewardImg = &SharedPopups::AddImage(reward, "RewardImg", {-80, 0}, {72, 72});
  popup.RewardText = &SharedPopups::AddText(reward, "RewardText", {60, 0}, {220, 72}, 34);
  // Each AddButton call writes its label here, so the pointer has to be copied out before the next
  // call overwrites it.
  engine::ui::Text* label = nullptr;
  popup.YesBtn = &SharedPopups::AddButton(content, "YesBtn", {170, -210}, {300, 100}, &label);
  popup.textYesBtn = label;
  popup.NoBtn = &SharedPopups::AddButton(content, "NoBtn", {-170, -210}, {300, 100}, &label);
  popup.textNoBtn = label;
}

// The listeners are added once and look up OnYes and OnNo at click time, so a later Show needs no
// rewiring. They hold a Ref and do nothing once the popup is gone.
void PopupMessage::Awake() {
  UIBase::Awake();
  engine::Ref<PopupMessage> self(this);
  if (YesBtn) YesBtn->onClick.AddListener([self] {
    if (self) self->OnClickYes();
  });
  if (NoBtn) NoBtn->onClick.AddListener([self] {
    if (self) self->OnClickNo();
  });
}

void PopupMessage::Show(const std::string& title, const std::string& message, Type MessageType,
                        std::function<void()> onYes, std::function<void()> onNo, const std::string& yes_str_key,
                        const std::string& no_str_key, bool clickHide) {
  if (textTitle) textTitle->text(title);
  if (textMessage) textMessage->text(message);
  if (MessageType == Type::TWO_BTN) {
    if (textYesBtn) textYesBtn->text(SharedPopups::Text(yes_str_key));
    if (textNoBtn) textNoBtn->text(SharedPopups::Text(no_str_key));
    // Switched back on explicitly, because an earlier one-button message may have hidden it on
    // this same popup.
    if (NoBtn) NoBtn->gameObject().SetActive(true);
  } else if (MessageType == Type::ONE_BTN) {
    if (textYesBtn) textYesBtn->text(SharedPopups::Text(yes_str_key));
    if (NoBtn) NoBtn->gameObject().SetActive(false);
  }
  OnYes = std::move(onYes);
  OnNo = std::move(onNo);
  ClickHide = clickHide;
  // The plain form hides the reward row, which may still be on from an earlier message with a
  // reward.
  if (RewardImg) {
    if (engine::Transform* row = RewardImg->transform().parent()) row->gameObject().SetActive(false);
  }
}

void PopupMessage::Show(const std::string& title, const std::string& message, int rewardType, int rewardIdx,
                        const engine::BigInteger& rewardValue, Type MessageType, std::function<void()> onYes,
                        std::function<void()> onNo, const std::string& yes_str_key, const std::string& no_str_key,
                        bool clickHide) {
  // Has to run first: the plain form switches the reward row off, and the lines below switch it on
  // again and fill it.
  Show(title, message, MessageType, std::move(onYes), std::move(onNo), yes_str_key, no_str_key, clickHide);
  if (RewardImg) {
    if (engine::Transform* row = RewardImg->transform().parent()) row->gameObject().SetActive(true);
    RewardImg->sprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(rewardType), rewardIdx));
  }
  if (RewardText) RewardText->text(Utility::CalculateMoneyToString(rewardValue));
}

// The given order is written after CustomSortingOrder has run, so it is the last value set here.
// Without a canvas there is nothing to write.
void PopupMessage::SetCustomOrder(int order) {
  CustomSortingOrder();
  if (engine::ui::Canvas* c = canvas()) c->sortingOrder(order);
}

void PopupMessage::OnClickYes() {
  // The action stays: a dialog kept open (clickHide false) answers every click.
  if (OnYes) {
    // Runs a copy, because the action may call Show on this same dialog and replace OnYes while it
    // is still executing.
    auto run = OnYes;
    run();
  }
  if (ClickHide) Hide();
}

void PopupMessage::OnClickNo() {
  if (OnNo) {
    // Copied for the same reason as in OnClickYes. An empty OnNo is fine: the button then only
    // closes the dialog, if ClickHide is set.
    auto run = OnNo;
    run();
  }
  if (ClickHide) Hide();
}

}  // namespace Kestovar
