/*
 * Shows the current era and opens a bubble with its benefits. Init subscribes to the era of the
 * stage, and OnChangeEra draws name, emblem, colour and benefit lines from the tables. While
 * IsPlayEraAnimation is set, era changes, text refreshes and taps are ignored; CallChangeEra
 * lowers the flag and draws the era that is current by then. A tap opens the bubble and puts a
 * listener on the mode's camera, whose next touch closes the bubble again.
 */
#include "screens/HUDUserInfoComponent.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/Era.h"
#include "data/tables/FarmUpgrade.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

Kestovar::SoundPlayer* Sound() {
  return Kestovar::SoundPlayer::Instance();
}

// The camera of the running mode: its touches close the bubble.
PanAndZoom* ModeCamera() {
  // Null when the root, the running mode or its camera is missing; the bubble then opens without a
  // touch listener.
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

}  // namespace

// The bubble must start inactive, because OnClickEraInfoBtn ignores taps while it is active. The
// registration for language changes made here is undone in OnDestroy.
void HUDUserInfoComponent::Awake() {
  if (engine::GameObject* info = eraInfoObj.get()) info->SetActive(false);
  engine::Ref<HUDUserInfoComponent> self(this);
  if (engine::ui::Button* button = eraBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickEraInfoBtn();
    });
  if (Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this)) ui->AddLocalizeRefresh(this);
}

// The camera and the UI system hold this widget as a key, so both entries are removed before it
// goes.
void HUDUserInfoComponent::OnDestroy() {
  disposables.Clear();
  if (PanAndZoom* camera = touchCamera_.get()) camera->onStartEveryTouch.RemoveListener(this);
  touchCamera_ = nullptr;
  if (Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this)) ui->RemoveLocalizeRefresh(this);
}

// Falls back to era 1 when there is no stage or era state.
int HUDUserInfoComponent::CurrentEra() const {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEraProperty.Value() : 1;
}

void HUDUserInfoComponent::Init() {
  disposables.Clear();
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->EraState) return;
  engine::Ref<HUDUserInfoComponent> self(this);
  disposables.Add(stage->EraState->CurrentEraProperty.Subscribe([self](const int& era) {
    if (self) self->OnChangeEra(era);
  }));
}

// The result has BenefitLineCount entries even when the era has no row, so callers can index it
// without checking its size.
std::vector<std::string> HUDUserInfoComponent::GetEraBenefitTexts(int e) {
  std::vector<std::string> lines(BenefitLineCount);
  auto eras = PlayerContext::Table<Kestovar::Era>();
  auto row = eras ? eras->GetData(e) : nullptr;
  if (!row) return lines;
  // The content writes the bonus in hundredths of a whole; the bubble shows the whole part.
  lines[0] = SharedPopups::Format("str_era_benefit_1", row->farm_bonus() / 100);
  lines[1] = SharedPopups::Format("str_era_benefit_2", row->unit_max());
  StageData* stage = PlayerContext::Stage();
  const int slots = stage ? stage->HeroSlot.Count() : 0;
  // An era opens as many hero slots as its number, up to the slots that exist: with 5 slots, era 3
  // shows 3 and era 7 shows 5. Without a stage it shows 0.
  lines[2] = SharedPopups::Format("str_era_benefit_3", std::min(e, slots));
  // Counts the units that open in exactly this era, not those opened earlier.
  int opening = 0;
  if (auto units = PlayerContext::Table<Kestovar::BarracksUnit>())
    for (const auto& unit : units->DataList())
      if (unit && unit->open_era_idx() == e) ++opening;
  lines[3] = SharedPopups::Format("str_era_benefit_4", opening);
  // An era without a farm level of its own shows 0 rather than a stale or negative level.
  int farmLevel = 0;
  // The highest farm level among the era's rows: levels 11, 12 and 13 show 13.
  if (auto farm = PlayerContext::Table<Kestovar::FarmUpgrade>())
    for (const auto& level : farm->DataList())
      if (level && level->era_gourp() == e) farmLevel = std::max(farmLevel, level->level());
  // The text key ends in 6 although this is the fifth line; key numbers and line positions part
  // here.
  lines[4] = SharedPopups::Format("str_era_benefit_6", farmLevel);
  return lines;
}

// A change that arrives during the animation is dropped, not queued. Nothing is lost, since
// CallChangeEra reads the current era itself.
void HUDUserInfoComponent::OnChangeEra(int e) {
  // 1.
  if (IsPlayEraAnimation) return;
  // 2.
  auto eras = PlayerContext::Table<Kestovar::Era>();
  auto row = eras ? eras->GetData(e) : nullptr;
  // Without a row the name, emblem, colour and curEraTd stay those of the last era found, while
  // the benefit lines below become empty.
  if (row) {
    curEraTd = row;
    if (engine::ui::Text* name = eraNameText.get()) name->text(SharedPopups::Text(row->name()));
    Kestovar::Config* config = Kestovar::Config::Instance();
    if (engine::ui::Image* icon = eraIcon.get(); icon && config)
      icon->sprite(config->GetClassEmblem(row->icon()));
    // The colour name pads the era to two digits: era 3 asks for "EraBack03", era 12 for
    // "EraBack12".
    if (engine::ui::Image* back = eraBgImage.get(); back && config)
      back->color(config->GetImageColor(engine::Format("EraBack{0:00}", e)));
  }
  // 3.
  const std::vector<std::string> lines = GetEraBenefitTexts(e);
  // Build makes six texts for five lines, so the sixth is switched off here.
  for (size_t i = 0; i < eraBenefitText.size(); ++i) {
    engine::ui::Text* text = eraBenefitText[i].get();
    if (!text) continue;
    const bool used = i < lines.size();
    text->gameObject().SetActive(used);
    if (used) text->text(lines[i]);
  }
}

void HUDUserInfoComponent::RefreshText() {
  if (IsPlayEraAnimation) return;
  // Translates the name from the kept row first, so it follows the language even if OnChangeEra
  // finds no row for the current era.
  if (curEraTd)
    if (engine::ui::Text* name = eraNameText.get()) name->text(SharedPopups::Text(curEraTd->name()));
  OnChangeEra(CurrentEra());
}

void HUDUserInfoComponent::CallChangeEra() {
  // Lowered before OnChangeEra, which would otherwise return at its first check.
  IsPlayEraAnimation = false;
  if (Kestovar::SoundPlayer* sound = Sound()) sound->PlaySound("effect_vorel_lodge");
  OnChangeEra(CurrentEra());
}

// A tap while the bubble is open does nothing here; closing is left to HideEraInfo.
void HUDUserInfoComponent::OnClickEraInfoBtn() {
  engine::GameObject* info = eraInfoObj.get();
  if (IsPlayEraAnimation || !info || info->activeSelf()) return;
  if (Kestovar::SoundPlayer* sound = Sound()) sound->PlaySound("ui_vorel_basic_btn");
  info->SetActive(true);
  // Time 0 starts the clip from its beginning at every opening.
  if (engine::anim::Animator* anim = eraInfoAnim.get()) anim->Play("Show", -1, 0);
  if (PanAndZoom* camera = ModeCamera()) {
    engine::Ref<HUDUserInfoComponent> self(this);
    // The listener is keyed by this widget; removing it first keeps a single entry.
    camera->onStartEveryTouch.RemoveListener(this);
    camera->onStartEveryTouch.AddListener(this, [self] {
      if (self) self->HideEraInfo();
    });
    // Kept so that the listener is later taken off this same camera, even if another mode is
    // running by then.
    touchCamera_ = camera;
  }
}

// Can be called with the bubble already closed: there is then no camera to leave, and the object
// is set inactive again.
void HUDUserInfoComponent::HideEraInfo() {
  if (PanAndZoom* camera = touchCamera_.get()) camera->onStartEveryTouch.RemoveListener(this);
  touchCamera_ = nullptr;
  if (engine::GameObject* info = eraInfoObj.get()) info->SetActive(false);
}

// Without an icon the position of the widget itself stands in.
engine::Vector3 HUDUserInfoComponent::GetEraIconPos() const {
  if (engine::ui::Image* icon = eraIcon.get()) return icon->transform().position();
  return transform().position();
}

namespace {

// Built on first use and shared by all widgets. The default state, Idle, has no clip, so nothing
// plays until the bubble is opened; the name "Show" must match the Play call in OnClickEraInfoBtn.
std::shared_ptr<const engine::anim::AnimatorController> BubbleController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "EraInfo_Show";
        clip->length = 0.25f;
        b.Clip(clip);
        b.State("Idle", "").State("Show", "EraInfo_Show");
        b.Default("Idle");
      });
  return controller;
}

}  // namespace

HUDUserInfoComponent& HUDUserInfoComponent::Build(engine::GameObject& parent) {
  // The references are in place before the component wakes, as a layout would have them.
  engine::ConstructionScope scope;
  engine::GameObject& root = SharedPopups::AddBox(parent, "HUDUserInfo", {0, 0}, {360, 110});
  auto& widget = root.AddComponent<HUDUserInfoComponent>();
  widget.eraBgImage = &SharedPopups::AddImage(root, "EraBg", {0, 0}, {360, 110});
  widget.eraIcon = &SharedPopups::AddImage(root, "EraIcon", {-130, 0}, {90, 90});
  // The image and the name let touches through, so that the button covering the whole widget gets
  // them.
  widget.eraIcon->raycastTarget = false;
  widget.eraNameText = &SharedPopups::AddText(root, "EraName", {40, 0}, {260, 60}, 30);
  widget.eraNameText->raycastTarget = false;
  widget.eraBtn = &SharedPopups::AddButton(root, "EraBtn", {0, 0}, {360, 110});
  // The button's own image is made fully transparent, which leaves the background and emblem
  // visible.
  if (engine::ui::Image* plate = widget.eraBtn->gameObject().GetComponent<engine::ui::Image>())
    plate->color({0, 0, 0, 0});
  engine::GameObject& bubble = SharedPopups::AddBox(root, "EraInfo", {0, -230}, {460, 340});
  SharedPopups::AddImage(bubble, "Back", {0, 0}, {460, 340}, {0.1f, 0.11f, 0.15f, 0.95f}).raycastTarget =
      false;
  // The lines sit 52 apart from the top: 130, 78, 26, -26, -78, -130. Their order in
  // eraBenefitText is the order of GetEraBenefitTexts.
  for (int i = 0; i < 6; ++i) {
    auto& line = SharedPopups::AddText(bubble, "Benefit" + std::to_string(i + 1), {0, 130.0f - i * 52.0f},
                                       {430, 48}, 24);
    line.raycastTarget = false;
    widget.eraBenefitText.emplace_back(&line);
  }
  auto& animator = bubble.AddComponent<engine::anim::Animator>();
  animator.controller = BubbleController();
  // Unscaled time lets the bubble animate at its normal pace when the game is paused or sped up.
  animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  widget.eraInfoObj = &bubble;
  widget.eraInfoAnim = &animator;
  return widget;
}
