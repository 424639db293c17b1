/*
 * Shows the player's pass level and the quests cleared towards the next one, and opens the pass
 * popup on a tap. EnableStep is the common refresh: it reads level and count from the era record,
 * lets OnChangePassLevel write the text and pick the next table row, then sets the slider.
 * PlaySliderAnim moves the slider first and refreshes once the move has had its time. Callbacks
 * that may arrive late hold a Ref to the widget and test it before use.
 */
#include "screens/HUDPassComponent.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/QuestPass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/GameNotificationSystem.h"
#include "progression/PopupPremiumPass.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"

using Kestovar::PlayerContext;

namespace {

// Null without a stage record; the two readers below then answer 0, so the widget can be drawn
// before a player is loaded.
EraData* Era() {
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->EraState.get() : nullptr;
}

int PassLevel() {
  EraData* era = Era();
  return era ? era->PassLevelProperty.Value() : 0;
}

int QuestClearCount() {
  EraData* era = Era();
  return era ? era->QuestClearCountProperty.Value() : 0;
}

}  // namespace

// Binds only the parts assigned by now, so the slider and button must be set on the widget before
// it wakes.
void HUDPassComponent::Awake() {
  if (engine::ui::Slider* slider = passLevelSlider.get()) slider->minValue(0);
  engine::Ref<HUDPassComponent> self(this);
  if (engine::ui::Button* button = passBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickPass();
    });
}

void HUDPassComponent::OnEnable() {
  EnableStep();
}

void HUDPassComponent::OnDestroy() {
  disposables.Clear();
  if (sliderTween.valid()) sliderTween.Kill();
}

void HUDPassComponent::Init() {
  // A change of game type empties the tutorial's registry: the button is marked again each time the
  // widget is set up, whenever the HUD was built.
  if (engine::ui::Button* button = passBtn.get())
    if (auto* mark = button->GetComponent<TutorialRegister>()) mark->AddData(TutorialIdent::QuestPassBtn);
  // Taking the level as the baseline first keeps the refresh below from counting it as a level-up.
  oldLevel = PassLevel();
  EnableStep();
  GameRoot* root = GameRoot::Instance();
  GameNotificationSystem* red = root ? root->Find<GameNotificationSystem>() : nullptr;
  auto* entry = red ? red->GetData(NotificationCategory::PassRewardGetable, -1, -1) : nullptr;
  notiPrevValue = entry && entry->on.Value();
}

void HUDPassComponent::EnableStep() {
  // -1 means no level has been read yet; without this the first enabling at level 5 would pass for
  // a rise from -1.
  if (oldLevel == -1) oldLevel = PassLevel();
  // Runs before the slider is written, because it chooses nextPassTd and sets the range the count
  // is shown in.
  OnChangePassLevel(PassLevel());
  if (nextPassTd)
    if (engine::ui::Slider* slider = passLevelSlider.get())
      slider->value(static_cast<float>(QuestClearCount()));
}

// With oldLevel 2 and x 3, oldLevel becomes 3, levelUp is set, and row 4 supplies the slider's
// maximum. An equal or lower x leaves both fields alone.
void HUDPassComponent::OnChangePassLevel(int x) {
  if (x > oldLevel) {
    oldLevel = x;
    levelUp = true;
  }
  if (engine::ui::Text* text = passLevelText.get()) text->text(Kestovar::SharedPopups::Format("str_lv2", x));
  // At the last level there is no next row: the slider keeps what it showed.
  auto passes = PlayerContext::Table<Kestovar::QuestPass>();
  nextPassTd = passes ? passes->GetData(x + 1) : nullptr;
  if (nextPassTd)
    if (engine::ui::Slider* slider = passLevelSlider.get())
      slider->maxValue(static_cast<float>(nextPassTd->quest_count()));
  GameRoot* root = GameRoot::Instance();
  if (GameNotificationSystem* red = root ? root->Find<GameNotificationSystem>() : nullptr)
    red->UpdateNotification(NotificationCategory::PassRewardGetable);
}

// The slider moves within the range of the level shown so far; the level, its text and the next
// range are read again only in the callback.
void HUDPassComponent::PlaySliderAnim() {
  engine::ui::Slider* slider = passLevelSlider.get();
  if (!slider) return;
  engine::Ref<HUDPassComponent> self(this);
  SetProgress(*slider, static_cast<float>(QuestClearCount()), [self] {
    if (self) self->EnableStep();
  });
}

void HUDPassComponent::SetProgress(engine::ui::Slider& slider, float t, std::function<void()> complete) {
  // The earlier move is stopped for good: a paused tween would stay with the runner for ever, one
  // more at every landing of a quest reward.
  if (sliderTween.valid()) sliderTween.Kill();
  // The callback is timed by the game root, not by the tween, and runs at once when there is no
  // root. A count of 0 skips the move and sets the slider directly.
  if (t > 0) {
    sliderTween = engine::tween::ValueTo(slider, t, SliderSeconds);
    GameRoot* root = GameRoot::Instance();
    if (root && complete)
      root->WaitTimeAndCallback(SliderSeconds, std::move(complete));
    else if (complete)
      complete();
    return;
  }
  slider.value(0);
  if (complete) complete();
}

engine::Transform* HUDPassComponent::GetPassBtnPos() const {
  engine::ui::Button* button = passBtn.get();
  return button ? &button->transform() : nullptr;
}

void HUDPassComponent::OnClickPass() {
  if (engine::GameObject* arrow = focusArrow.get()) arrow->SetActive(false);
  if (Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this)) ui->OpenUI<PopupPremiumPass>();
}

void HUDPassComponent::ShowArrow() {
  if (engine::GameObject* arrow = focusArrow.get()) {
    arrow->SetActive(true);
    return;
  }
  // A load is under way, so a second call must not request another arrow.
  if (wait) return;
  Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Set only once a manager is found, so a call that came too early can be repeated later.
  wait = true;
  engine::Ref<HUDPassComponent> self(this);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [self](InGameFocusArrow& arrow) {
        HUDPassComponent* widget = self.get();
        if (!widget) return;
        // From here focusArrow decides whether an arrow exists; if that arrow is destroyed, the
        // next ShowArrow loads a new one.
        widget->wait = false;
        arrow.Init(widget->arrowTrans.get(), true, 0, false);
        widget->focusArrow = &arrow.gameObject();
        arrow.gameObject().SetActive(true);
      },
      false);
}

HUDPassComponent& HUDPassComponent::Build(engine::GameObject& parent) {
  using Kestovar::SharedPopups;
  // Held until the function returns, so it spans the assignment of the button, text and slider
  // that Awake and OnEnable read.
  engine::ConstructionScope scope;
  engine::GameObject& root = SharedPopups::AddBox(parent, "HUDPass", {0, 0}, {160, 180});
  auto& widget = root.AddComponent<HUDPassComponent>();
  engine::ui::Button& button = SharedPopups::AddButton(root, "PassBtn", {0, 20}, {140, 140});
  if (engine::ui::Image* plate = button.gameObject().GetComponent<engine::ui::Image>())
    plate->color({0.55f, 0.35f, 0.8f, 1});
  auto& icon = SharedPopups::AddImage(button.gameObject(), "Icon", {0, 10}, {96, 96});
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    icon.sprite(config->GetDynamicImg("Dynamic_Icon_QuestCoin"));
  widget.passBtn = &button;
  // Init looks up this same component to mark the button again.
  button.gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::QuestPassBtn);
  widget.passLevelText = &SharedPopups::AddText(button.gameObject(), "LevelText", {0, -45}, {140, 40}, 26);
  engine::GameObject& bar = SharedPopups::AddBox(root, "PassSlider", {0, -70}, {140, 22});
  SharedPopups::AddImage(bar, "Back", {0, 0}, {140, 22}, {0.1f, 0.1f, 0.12f, 1});
  auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {0.95f, 0.75f, 0.2f, 1});
  auto& slider = SharedPopups::AddSlider(fill);
  widget.passLevelSlider = &slider;
  // A box without size, used only as the position the arrow is set up on.
  widget.arrowTrans = &SharedPopups::AddBox(root, "ArrowPos", {0, 110}, {0, 0}).transform();
  return widget;
}
