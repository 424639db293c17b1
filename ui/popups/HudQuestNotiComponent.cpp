/*
 * Plays a quest gauge filling up to its target, then swaps it for a completion look. Build creates
 * the objects and wires them into the component; StartAction sets the starting texts and slider
 * value and runs one tween sequence: wait, fill, swap, hold, end callback. The sequence handle is
 * what the calls share, so a new StartAction or the component's destruction kills a run still in
 * progress. The steps that touch the component reach it through a Ref and test it first; the end
 * callback runs without it.
 */
#include "ui/popups/HudQuestNotiComponent.h"

#include <memory>
#include <utility>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {

// The whole-percent ratio of value to target as a fraction; a target of nothing or less reads as
// reached instead of dividing by it.
float WholePercent(const engine::BigInteger& value, const engine::BigInteger& target) {
  if (target <= engine::BigInteger(0)) return 1.0f;
  // Multiplying before the integer division keeps the ratio: 1 of 3 gives 100 / 3 = 33, so 0.33,
  // where 1 / 3 first would give 0.
  const engine::BigInteger percent = value * engine::BigInteger(100) / target;
  return static_cast<float>(percent.ToDouble()) / 100.0f;
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->text(value);
}

}  // namespace

void HudQuestNotiComponent::StartAction(const std::string& titleKey, const engine::BigInteger& startValue,
                                        const engine::BigInteger& endValue, int questType,
                                        std::function<void()> onEnd) {
  // The earlier run has to stop first, or two sequences would write the same slider and text. The
  // normal look is then put back because a finished run leaves the complete one showing.
  sequence_.Kill();
  if (engine::GameObject* normal = questNormal.get()) normal->SetActive(true);
  if (engine::GameObject* complete = questComplete.get()) complete->SetActive(false);
  const std::string title = SharedPopups::Text(titleKey);
  Write(questTitle, title);
  Write(questTitle2, title);

  const bool shortForm = ProjectUtility::IsBigIntQuest(questType);
  auto number = [shortForm](const engine::BigInteger& v) {
    return shortForm ? Utility::CalculateMoneyToString(v) : v.ToString();
  };
  const std::string endText = number(endValue);
  Write(questGauge, number(startValue) + "/" + endText);
  const float percent = WholePercent(startValue, endValue);
  if (engine::ui::Slider* slider = questSlider.get()) slider->value(percent);

  engine::Ref<HudQuestNotiComponent> self(this);
  // The tween's getter and setter outlive this call, so the current fraction sits on the heap and
  // both share it.
  auto fill = std::make_shared<float>(percent);
  engine::tween::Tween grow = engine::tween::To<float>(
      [fill] { return *fill; },
      [self, fill, endValue, endText, number](float v) {
        *fill = v;
        if (!self) return;
        if (engine::ui::Slider* slider = self->questSlider.get()) slider->value(v);
        const int p = engine::Mathf::RoundToInt(v * 100.0f);
        // The shown amount follows the rounded percent: with a target of 250, v = 0.5 gives p = 50
        // and so 125. At v = 1 it is exactly the target.
        const engine::BigInteger done = endValue * engine::BigInteger(p) / engine::BigInteger(100);
        Write(self->questGauge, number(done) + "/" + endText);
      },
      1.0f, FillLength);
  sequence_ = engine::tween::MakeSequence();
  sequence_.AppendInterval(FillDelay)
      .Append(grow)
      .AppendCallback([self] {
        if (!self) return;
        if (engine::GameObject* normal = self->questNormal.get()) normal->SetActive(false);
        if (engine::GameObject* complete = self->questComplete.get()) complete->SetActive(true);
        // Tests self again because the deferred call comes a frame later, when the component may
        // be gone.
        auto play = [self] {
          if (engine::anim::Animator* anim = self ? self->completeAni.get() : nullptr)
            anim->Play("ScaleShow", 0, 0.0f);
        };
        // The look plays a frame after it shows, so that its animator has started; the wait
        // belongs to the gauge and ends with it.
        if (self->isActiveAndEnabled())
          engine::Delay::AfterFrames(*self, 1, play);
        else
          play();
      })
      .AppendInterval(CompleteHold)
      .AppendCallback([end = std::move(onEnd)] {
        if (end) end();
      });
  // Unscaled time keeps the gauge moving while the game's time scale is zero, in step with the
  // animator that Build sets to UnscaledTime.
  sequence_.SetUnscaled();
  sequence_.SetTarget(engine::Ref<engine::Object>(this));
}

void HudQuestNotiComponent::OnDestroy() {
  sequence_.Kill();
}

namespace {

std::shared_ptr<const engine::anim::AnimatorController> CompleteController() {
  // Built on the first call and then shared by later ones, which is why it is handed out as const.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        // StartAction plays "ScaleShow" by name, so the state and that string must change
        // together.
        b.Clip(std::make_shared<Clip>(Clip{"Quest_Complete_Show", 0.3f, false, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Quest_Complete_Idle", 1.0f, true, {}}))
            .State("ScaleShow", "Quest_Complete_Show")
            .State("Idle", "Quest_Complete_Idle")
            .Default("Idle")
            .Transition("ScaleShow", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

HudQuestNotiComponent& HudQuestNotiComponent::Build(engine::GameObject& parent) {
  engine::GameObject& panel = SharedPopups::AddBox(parent, "Gauge", {0, 420}, {820, 160});
  panel.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.75f});
  auto& gauge = panel.AddComponent<HudQuestNotiComponent>();
  engine::GameObject& normal = SharedPopups::AddBox(panel, "Normal", {0, 0}, {820, 160});
  gauge.questNormal = &normal;
  gauge.questTitle = &SharedPopups::AddText(normal, "Title", {0, 40}, {780, 60}, 32);
  engine::GameObject& bar = SharedPopups::AddBox(normal, "Slider", {0, -30}, {700, 40});
  bar.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 1});
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {0.3f, 0.8f, 0.3f, 1});
  // The slider moves the fill's right edge; the fill spans the bar up to it.
  engine::ui::RectTransform* fillRect = fill.gameObject().rectTransform();
  // Both anchors start at the left edge over the full height, with no extra size, so the fill has
  // zero width until the slider moves its right edge.
  fillRect->anchorMin({0, 0});
  fillRect->anchorMax({0, 1});
  fillRect->sizeDelta({0, 0});
  auto& slider = bar.AddComponent<engine::ui::Slider>();
  slider.fillRect = fillRect;
  slider.minValue(0);
  slider.maxValue(1);
  gauge.questSlider = &slider;
  gauge.questGauge = &SharedPopups::AddText(bar, "GaugeText", {0, 0}, {700, 40}, 26);

  engine::GameObject& complete = SharedPopups::AddBox(panel, "Complete", {0, 0}, {820, 160});
  gauge.questComplete = &complete;
  engine::ui::Image& glow = complete.AddComponent<engine::ui::Image>();
  glow.color({1, 0.8f, 0.2f, 0.35f});
  glow.raycastTarget = false;
  gauge.questTitle2 = &SharedPopups::AddText(complete, "Title", {0, 0}, {780, 60}, 34);
  auto& anim = complete.AddComponent<engine::anim::Animator>();
  anim.controller = CompleteController();
  anim.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  gauge.completeAni = &anim;
  // Stays hidden until the fill has ended and StartAction's callback turns it on.
  complete.SetActive(false);
  return gauge;
}

}  // namespace Kestovar
