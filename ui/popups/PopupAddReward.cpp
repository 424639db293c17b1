#include "ui/popups/PopupAddReward.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

void PopupAddReward::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupAddReward>();
  PopupTemplateBuilder::Options options;
  options.size = {720, 640};
  // A tap beside the offer is no answer to it; the close button is.
  options.dimCloses = false;
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  popup.closeButton = parts.closeButton;
  engine::GameObject& content = *parts.content;
  engine::GameObject& reward = SharedPopups::AddBox(content, "MultipleReward", {0, 120}, {400, 200});
  popup.multipleReward = &reward;
  popup.rewardIcon = &SharedPopups::AddImage(reward, "RewardIcon", {-80, 0}, {160, 160});
  popup.multipleValue = &SharedPopups::AddText(reward, "MultipleValue", {100, 0}, {200, 80}, 40);
  popup.multipleDesc = &SharedPopups::AddText(content, "MultipleDesc", {0, -40}, {620, 100}, 32);
  engine::ui::Text* label = nullptr;
  popup.doubleButton = &SharedPopups::AddButton(content, "DoubleButton", {0, -190}, {320, 110}, &label);
  // The factor speaks every language; the offer's words, when an opener wants them, go in the
  // description.
  label->text("x2");
  popup.multiple = label;
  popup.multipleGetReard = &popup.doubleButton->gameObject();
}

void PopupAddReward::Awake() {
  UIBase::Awake();
  engine::Ref<PopupAddReward> self(this);
  // The close button is the frame's, which the base already binds to Hide.
  if (closeButton && closeButton != closeBtn)
    closeButton->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  if (doubleButton)
    doubleButton->onClick.AddListener([self] {
      if (self) self->OnClickDoubleButton();
    });
}

void PopupAddReward::GetRewardType(int type, int idx) {
  rewardType = type;
  rewardIdx = idx;
}

void PopupAddReward::GetAction(std::function<void()> ac) {
  getAC = std::move(ac);
}

void PopupAddReward::ForgetActions() {
  action = nullptr;
  getAC = nullptr;
}

void PopupAddReward::OnClickDoubleButton(std::function<void()>) {
  // A second tap reaches a popup already gone; an action stored for it must not run twice.
  if (!gameObject().activeSelf()) return;
  std::function<void()> run = std::move(getAC);
  ForgetActions();
  if (run) run();
  // Closed at once, without the hide animation; the manager still hears of the close.
  InvokeOnce(OnUIHide);
  OnHideAfter();
}

void PopupAddReward::Hide() {
  if (gameObject().activeSelf()) {
    std::function<void()> run = std::move(action);
    ForgetActions();
    if (run) run();
  }
  UIBase::Hide();
}

}  // namespace Kestovar
