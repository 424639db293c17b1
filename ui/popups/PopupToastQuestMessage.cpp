/*
 * Plays a quest's gauge and hides the toast when the gauge reports its end. The opener's callback
 * waits in end and runs from OnHideAfter, so it also runs when something other than the gauge
 * hides the toast.
 */
#include "ui/popups/PopupToastQuestMessage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "ui/popups/HudQuestNotiComponent.h"
#include "ui/popups/PopupTemplateBuilder.h"

namespace Kestovar {

void PopupToastQuestMessage::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastQuestMessage>();
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, true);
  toast.noti = &HudQuestNotiComponent::Build(root);
}

void PopupToastQuestMessage::SetNoti(const std::string& titleKey, const engine::BigInteger& startValue,
                                     const engine::BigInteger& endValue, int quest_type,
                                     std::function<void()> onEnd) {
  end = std::move(onEnd);
  HudQuestNotiComponent* gauge = noti.get();
  if (!gauge) return;
  engine::Ref<PopupToastQuestMessage> self(this);
  gauge->StartAction(titleKey, startValue, endValue, quest_type, [self] {
    if (self) self->Hide();
  });
}

void PopupToastQuestMessage::OnHideAfter() {
  UIBase::OnHideAfter();
  // The callback is moved out and end cleared before the call, because it may call SetNoti again
  // and store a new end, which clearing afterwards would lose.
  std::function<void()> run = std::move(end);
  end = nullptr;
  if (run) run();
}

}  // namespace Kestovar
