#include "ui/popups/PopupToastQuestMessage.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr float kFillDelay = 0.5f;
constexpr float kFillLength = 0.5f;
constexpr float kCompleteHold = 0.3f;
}  // namespace

void PopupToastQuestMessage::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastQuestMessage>();
  PopupTemplateBuilder::BuildScreen(root, toast, UIBaseType::Top, true);
  engine::GameObject& panel = SharedPopups::AddBox(root, "Gauge", {0, 420}, {820, 160});
  panel.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.75f});
  toast.titleText = &SharedPopups::AddText(panel, "Title", {0, 40}, {780, 60}, 32);
  engine::GameObject& bar = SharedPopups::AddBox(panel, "Slider", {0, -30}, {700, 40});
  bar.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 1});
  auto& slider = bar.AddComponent<engine::ui::Slider>();
  slider.minValue(0);
  slider.maxValue(1);
  toast.gauge = &slider;
  toast.gaugeText = &SharedPopups::AddText(bar, "GaugeText", {0, 0}, {700, 40}, 26);
  engine::GameObject& normal = SharedPopups::AddBox(panel, "Normal", {360, 0}, {60, 60});
  normal.AddComponent<engine::ui::Image>().color({0.6f, 0.6f, 0.6f, 1});
  toast.normalObj = &normal;
  engine::GameObject& complete = SharedPopups::AddBox(panel, "Complete", {360, 0}, {60, 60});
  complete.AddComponent<engine::ui::Image>().color({1, 0.8f, 0.2f, 1});
  toast.completeObj = &complete;
}

std::string PopupToastQuestMessage::GaugeText(const engine::BigInteger& value, const engine::BigInteger& target,
                                              int questType) const {
  if (questType == kMoneyQuestTypeA || questType == kMoneyQuestTypeB)
    return Utility::CalculateMoneyToString(value) + "/" + Utility::CalculateMoneyToString(target);
  return engine::Format("{0}/{1}", value.ToString(), target.ToString());
}

namespace {

engine::Routine RunGauge(engine::Ref<PopupToastQuestMessage> toast, engine::BigInteger target, int questType,
                         std::function<void()> done) {
  co_await engine::WaitForSecondsRealtime{kFillDelay};
  if (!toast) co_return;
  if (toast->gauge) engine::tween::ValueTo(*toast->gauge, 1.0f, kFillLength).SetUnscaled();
  co_await engine::WaitForSecondsRealtime{kFillLength};
  if (!toast) co_return;
  if (toast->gaugeText) {
    if (questType == PopupToastQuestMessage::kMoneyQuestTypeA || questType == PopupToastQuestMessage::kMoneyQuestTypeB)
      toast->gaugeText->text(Utility::CalculateMoneyToString(target) + "/" + Utility::CalculateMoneyToString(target));
    else
      toast->gaugeText->text(engine::Format("{0}/{1}", target.ToString(), target.ToString()));
  }
  if (toast->normalObj) toast->normalObj->SetActive(false);
  if (toast->completeObj) toast->completeObj->SetActive(true);
  co_await engine::WaitForSecondsRealtime{kCompleteHold};
  if (toast && done) done();
}

}  // namespace

void PopupToastQuestMessage::SetNoti(const std::string& titleKey, const engine::BigInteger& startValue,
                                     const engine::BigInteger& endValue, int quest_type, std::function<void()> onEnd) {
  end = std::move(onEnd);
  if (normalObj) normalObj->SetActive(true);
  if (completeObj) completeObj->SetActive(false);
  if (titleText) titleText->text(SharedPopups::Text(titleKey));
  if (gaugeText) gaugeText->text(GaugeText(startValue, endValue, quest_type));
  if (gauge) {
    // A target of 0 reads as already full rather than dividing by it.
    float start = 1;
    if (endValue > engine::BigInteger(0)) {
      const engine::BigInteger percent = startValue * engine::BigInteger(100) / endValue;
      start = engine::Mathf::Clamp(static_cast<float>(percent.ToDouble()), 0.0f, 100.0f) / 100.0f;
    }
    gauge->value(start);
  }
  if (!gameObject().activeInHierarchy()) return;
  engine::Ref<PopupToastQuestMessage> self(this);
  StopAllCoroutines();
  StartCoroutine(RunGauge(self, endValue, quest_type, [self] {
    if (self) self->Hide();
  }));
}

void PopupToastQuestMessage::OnHideAfter() {
  UIBase::OnHideAfter();
  std::function<void()> run = std::move(end);
  end = nullptr;
  if (run) run();
}

}  // namespace Kestovar
