/*
 * Shows how far the player's items reach towards the next era, and starts the move into that era
 * when they suffice. Awake wires the buttons and Init binds to the player's era record; from then
 * on the record's two properties drive the display. A new era reloads the table rows, colours and
 * titles and then runs the item step, which writes the count, moves the slider and brings up the
 * ready look and the arrow. A tap on the upgrade button raises the era in the record and changes
 * no title or colour itself. Build assembles the panel but doesn't call Init.
 */
#include "screens/HUDEraComponenet.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"
#include "village/PopupEraUpgradeInfo.h"
#include "village/PopupEraUpgradeStart.h"

namespace {

using Kestovar::SharedPopups;

// Entering this era opens the era tutorial once its announcement has closed.
constexpr int kTutorialEra = 2;
constexpr const char* kEraTutorial = "4";

// Returns null when the table is missing. OnChangeEra takes a null next row as the sign of the
// last era, so a missing table looks the same as having reached the end.
std::shared_ptr<Kestovar::EraData> EraRow(int era) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::Era>();
  return table ? table->GetData(era) : nullptr;
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->text(std::move(value));
}

void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color color) {
  if (engine::ui::Image* i = image.get()) i->color(color);
}

Kestovar::UISystem* Screens(const engine::Component& component) {
  return SharedPopups::ManagerOf(component);
}

}  // namespace

void HUDEraComponenet::Awake() {
  // Goal falls back on this value in the last era, so Awake has to run before the first item
  // update.
  LAST_ERA_ITEM_VALUE = Kestovar::PlayerContext::Define(LastEraGoalKey);
  // The listeners hold a Ref and test it, so a click that arrives after this component is gone
  // does nothing.
  engine::Ref<HUDEraComponenet> self(this);
  if (engine::ui::Button* button = eraUpgradeBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickUpgradeEra();
    });
  if (engine::ui::Button* button = eraProgBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickEra();
    });
  if (engine::ui::Slider* slider = eraProg.get()) {
    // The range matches the held-to-goal ratio that OnChangeEraItem passes on.
    slider->minValue(0);
    slider->maxValue(1);
    slider->value(0);
  }
}

// The subscriptions made in Init capture a bare `this`, so they must end before the object does.
void HUDEraComponenet::OnDestroy() {
  disposables.Clear();
}

void HUDEraComponenet::Init() {
  // Clearing first lets Init run again without each change being handled twice.
  disposables.Clear();
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  eraData = stage ? stage->EraState : nullptr;
  if (!eraData) {
    KvLog::LogError("HUDEraComponenet: the player has no era record");
    return;
  }
  // The item handler measures against nextEra, which the era handler fills, so the era is
  // subscribed first.
  disposables.Add(eraData->CurrentEraProperty.Subscribe([this](int era) { OnChangeEra(era); }));
  disposables.Add(eraData->EraItemProperty.Subscribe([this](int count) { OnChangeEraItem(count); }));
}

void HUDEraComponenet::OnChangeEra(int era) {
  // ShowButton ignores a look that is already active. Hiding it here lets the pop play again if
  // the items held also cover the new goal.
  if (engine::anim::Animator* look = eraBtnActiveAnim.get()) look->gameObject().SetActive(false);
  // In era 1 this loads rows 1 and 2, and the colour key becomes "EraBack02". If row 2 didn't
  // exist, era 1 would be the last: the panel would keep its own colour, "EraBack01", and the
  // title would take its name from GetLastEraNameKey, since there is no row to read it from.
  curEra = EraRow(era);
  nextEra = EraRow(era + 1);
  isMaxEra = nextEra == nullptr;
  const Kestovar::Config* config = Kestovar::Config::Instance();
  auto colour = [config](int index) {
    const std::string key = engine::Format("EraBack{0:00}", index);
    return config ? config->GetImageColor(key) : engine::Color::white;
  };
  if (!isMaxEra) {
    const engine::Color back = colour(era + 1);
    Tint(eraBtnImage, back);
    Tint(eraBtnInImage, back);
    const std::string title = SharedPopups::Format("str_era_start", SharedPopups::Text(nextEra->name()));
    Write(eraBtnTitleText, title);
    Write(eraButtonText, title);
  } else {
    const std::string name = SharedPopups::Text(ProjectUtility::GetLastEraNameKey(era + 1));
    Write(eraBtnTitleText, SharedPopups::Format("str_era_start", name));
    Write(eraButtonText, SharedPopups::Text("str_next_era_getting_ready"));
    const engine::Color back = colour(era);
    Tint(eraBtnImage, back);
    Tint(eraBtnInImage, back);
  }
  // The goal has changed even if the item count hasn't, so text, slider and ready look are worked
  // out again.
  OnChangeEraItem(eraData ? eraData->EraItemProperty.Value() : 0);
}

int HUDEraComponenet::ItemCount() const {
  return eraData ? eraData->EraItemProperty.Value() : 0;
}

int HUDEraComponenet::Goal() const {
  if (isMaxEra || !nextEra) return LAST_ERA_ITEM_VALUE;
  return nextEra->item_value();
}

// Reads the count from the record and not from the argument, so both callers show the same value.
// With 30 held of 40 the text is "30/40" and the ratio 0.75; with 50 of 40 it is 1.25, which also
// counts as reached. The casts matter, as whole-number division would turn 30/40 into 0.
void HUDEraComponenet::OnChangeEraItem(int count) {
  (void)count;
  const int held = ItemCount();
  const int goal = Goal();
  Write(eraProgText, engine::Format("{0}/{1}", held, goal));
  // A goal of nothing (its tuning missing) counts as reached rather than dividing by it.
  const float ratio = goal > 0 ? static_cast<float>(held) / static_cast<float>(goal) : 1.0f;
  SetProgress(eraProg.get(), ratio, {});
  if (ratio >= 1) {
    // In the last era the button still gets its ready look, but no arrow points to it, as a tap
    // there only brings a toast.
    if (!isMaxEra) ShowEraArrow();
    ShowButton(eraBtnActiveAnim.get());
  }
}

// `complete` is run by a GameRoot timer of the same length and not by the tween, so it also runs
// when there is no slider. Without a GameRoot it is dropped.
void HUDEraComponenet::SetProgress(engine::ui::Slider* slider, float target, std::function<void()> complete) {
  // An earlier move is left to run; the later one started last and so writes last.
  if (slider) engine::tween::ValueTo(*slider, target, ProgressDuration);
  if (!complete) return;
  if (GameRoot* root = GameRoot::Instance()) root->WaitTimeAndCallback(ProgressDuration, std::move(complete));
}

void HUDEraComponenet::ShowButton(engine::anim::Animator* anim) {
  // Item updates come here again and again while the goal is met; this check keeps the pop from
  // restarting each time.
  if (!anim || anim->gameObject().activeSelf()) return;
  anim->gameObject().SetActive(true);
  // The controller's default state is "Idle", so without this call the look would appear without
  // its pop.
  anim->Play("ScaleShow");
}

void HUDEraComponenet::ShowEraArrow() {
  // The arrow is requested at most once per component. While the load is under way a further call
  // just returns; once it has arrived, the same arrow is shown again.
  if (eraFocusArrow || arrowLoadStart) {
    if (engine::GameObject* arrow = eraFocusArrow.get()) arrow->SetActive(true);
    return;
  }
  Kestovar::UISystem* ui = Screens(*this);
  if (!ui) return;
  // Set before the request, so another item update during the load can't ask for a second arrow.
  arrowLoadStart = true;
  engine::Ref<HUDEraComponenet> self(this);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [self](InGameFocusArrow& arrow) {
        // The load can outlive this component; then there is no anchor to attach the arrow to.
        if (!self) return;
        arrow.Init(self->eraArrowTrans.get(), true, 0, false);
        self->eraFocusArrow = &arrow.gameObject();
        arrow.gameObject().SetActive(true);
      },
      false);
}

void HUDEraComponenet::ShowLastEraToast() {
  if (Kestovar::UISystem* ui = Screens(*this)) {
    const std::string message = SharedPopups::Text("str_last_era_upgrade_toast");
    ui->OpenUI<Kestovar::PopupToastmessage>(
        [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
  }
}

void HUDEraComponenet::OnClickUpgradeEra() {
  if (isMaxEra) {
    ShowLastEraToast();
    return;
  }
  // The button answers only once the torches cover the next era; a tap before that would give the
  // era for nothing.
  if (!eraData || !nextEra || eraData->EraItemProperty.Value() < nextEra->item_value()) return;
  if (engine::GameObject* arrow = eraFocusArrow.get()) arrow->SetActive(false);
  Kestovar::UISystem* ui = Screens(*this);
  if (!ui) return;
  // Both are copied because OnChangeEra replaces nextEra once the era rises. The popup keeps the
  // row being entered, and its callbacks need nothing from this component.
  std::shared_ptr<Kestovar::EraData> entering = nextEra;
  std::shared_ptr<::EraData> record = eraData;
  ui->OpenUI<PopupEraUpgradeStart>([entering, record](PopupEraUpgradeStart& popup) {
    popup.Init(entering);
    record->IncreaseEra();
    // The era is read when the popup has closed, after the increase: going from 1 to 2 starts the
    // tutorial, going from 2 to 3 doesn't.
    Kestovar::UIBase::AddHook(popup.OnUIHideAfter, [record] {
      if (record->CurrentEraProperty.Value() != kTutorialEra) return;
      GameRoot* root = GameRoot::Instance();
      if (auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr)
        tutorial->StartTutorial(kEraTutorial);
    });
  });
}

// Unlike the upgrade button, this one opens its popup however few items are held; only the last
// era turns it into a toast.
void HUDEraComponenet::OnClickEra() {
  if (isMaxEra) {
    ShowLastEraToast();
    return;
  }
  if (Kestovar::UISystem* ui = Screens(*this))
    ui->OpenUI<PopupEraUpgradeInfo>([](PopupEraUpgradeInfo& popup) { popup.Init(); });
}

// ---- The template piece

namespace {

// The ready look: a short pop as it appears, then a steady glow.
std::shared_ptr<const engine::anim::AnimatorController> ReadyController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        // The pop plays once for 0.3 seconds and passes to the looping one-second glow without a
        // trigger.
        b.Clip(std::make_shared<Clip>(Clip{"Era_Ready_Show", 0.3f, false, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Era_Ready_Idle", 1.0f, true, {}}))
            .State("ScaleShow", "Era_Ready_Show")
            .State("Idle", "Era_Ready_Idle")
            .Default("Idle")
            .Transition("ScaleShow", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

// Creates the panel under `parent` and stores each part in the component's fields, which the other
// methods check for null before use. The caller still has to call Init to connect it to the
// player's record.
HUDEraComponenet& HUDEraComponenet::Build(engine::GameObject& parent) {
  engine::GameObject& panel = SharedPopups::AddBox(parent, "HUDEra", {0, 0}, {640, 240});
  auto& era = panel.AddComponent<HUDEraComponenet>();
  era.eraBtnImage = &panel.AddComponent<engine::ui::Image>();
  era.eraBtnInImage = &SharedPopups::AddImage(panel, "Inner", {0, 0}, {600, 200});
  era.eraBtnTitleText = &SharedPopups::AddText(panel, "TitleText", {0, 80}, {600, 50}, 34);

  engine::ui::Button& progress = SharedPopups::AddButton(panel, "ProgressButton", {-80, 0}, {420, 60});
  era.eraProgBtn = &progress;
  engine::GameObject& bar = SharedPopups::AddBox(progress.gameObject(), "Progress", {0, 0}, {400, 30});
  bar.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.1f, 1});
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {1, 0.6f, 0.2f, 1});
  // The slider moves the fill's right edge; the fill spans the bar up to it.
  engine::ui::RectTransform* fillRect = fill.gameObject().rectTransform();
  fillRect->anchorMin({0, 0});
  // Both x anchors start at 0 with no extra width, so the bar begins empty. At a ratio of 0.75 the
  // fill's right edge stands at 300 of the bar's 400 units.
  fillRect->anchorMax({0, 1});
  fillRect->sizeDelta({0, 0});
  auto& slider = bar.AddComponent<engine::ui::Slider>();
  slider.fillRect = fillRect;
  era.eraProg = &slider;
  era.eraProgText = &SharedPopups::AddText(progress.gameObject(), "ProgressText", {0, 0}, {400, 30}, 24);

  engine::ui::Text* label = nullptr;
  engine::ui::Button& upgrade = SharedPopups::AddButton(panel, "UpgradeButton", {0, -70}, {360, 70}, &label);
  era.eraUpgradeBtn = &upgrade;
  era.eraButtonText = label;
  engine::ui::Image& glow =
      SharedPopups::AddImage(upgrade.gameObject(), "Ready", {0, 0}, {380, 90}, {1, 0.9f, 0.4f, 0.45f});
  // The glow lies over the button and is larger, 380 by 90 against 360 by 70, so it must let taps
  // through.
  glow.raycastTarget = false;
  auto& look = glow.gameObject().AddComponent<engine::anim::Animator>();
  look.controller = ReadyController();
  look.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  era.eraBtnActiveAnim = &look;
  // Has to start inactive, because ShowButton takes an active look as already shown.
  glow.gameObject().SetActive(false);
  // A point without size whose transform ShowEraArrow hands to the arrow as its place.
  era.eraArrowTrans = &SharedPopups::AddBox(upgrade.gameObject(), "ArrowAnchor", {0, 60}, {0, 0}).transform();
  return era;
}
