/*
 * Writes the farm's numbers into the panel's texts and switches the booster button between its
 * looks. Init fetches the farm record and subscribes the handlers, then binds the button, which
 * keeps a subscription list of its own so that it can rebind when a boost starts or ends without
 * disturbing the panel's. Awake hooks up the references it finds set and reads the farmer limit,
 * so Build's wiring has to be in place by then and Awake has to come before Init.
 */
#include "screens/HUDFarmInfoComponent.h"

#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameStage.h"
#include "village/PopupFarmBooster.h"

namespace {

constexpr const char* kBoostLimitKey = "booster_max_limit_time";

// May be null, so callers test it before they look up a system.
GameRoot* Root() {
  return GameRoot::Instance();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  Kestovar::Utility::SetActiveCheck(object.get(), shown);
}

// Works through the component's game object, so an unset reference has to be skipped before
// gameObject() is called.
template <class T>
void SetShownOf(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.get()) Kestovar::Utility::SetActiveCheck(&c->gameObject(), shown);
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->text(std::move(value));
}

// A missing root or tutorial system counts as no tutorial running, which leaves the red dot free
// to show.
bool TutorialRuns() {
  GameRoot* root = Root();
  auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

// Without a shop system the player counts as one with advertisements, so the button's Init carries
// on to its subscriptions.
bool AdsFree() {
  GameRoot* root = Root();
  auto* shop = root ? root->Find<ShopSystem>() : nullptr;
  return shop && shop->IsAdsFree.Value();
}

}  // namespace

// ---- The booster button

void HUDFarmInfoComponent::BoostButton::SetUp(std::function<void()> onClick) {
  if (engine::ui::Button* button = btn.get()) button->onClick.AddListener(std::move(onClick));
  if (engine::ui::Slider* bar = progress.get()) {
    bar->minValue(0);
    // The bar works in plain seconds: with a limit of 3600, a boost with 900 seconds left fills a
    // quarter of it.
    bar->maxValue(static_cast<float>(Kestovar::PlayerContext::Define(kBoostLimitKey)));
    bar->value(0);
  }
}

// Can run again at any time, since it first drops what the last run subscribed. The two early
// returns, for closed content and for an ads-free player, leave nothing subscribed, so a later
// change of either is noticed only at the next Init.
void HUDFarmInfoComponent::BoostButton::Init() {
  disposables.Clear();
  const bool open = ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::InGameTuto);
  SetShownOf(btn, open);
  if (!open) return;
  const bool adsFree = AdsFree();
  // Set in both cases, so a rebind also takes away an ads-free look left from before.
  SetShown(adsFreeObj, adsFree);
  if (adsFree) {
    SetShown(reddot, false);
    SetShownOf(progress, false);
    return;
  }
  GameRoot* root = Root();
  if (!root) return;
  // The subscriptions below may deliver their current value at once. If a boost is running while
  // isBoostOn is still false, OnChangeBoost sets it to true but, seeing this flag, doesn't call
  // Init. A nested Init would clear the list and fill it completely, and this run would then add
  // its own subscriptions on top, so every change would be handled twice.
  binding_ = true;
  if (auto* tutorial = root->Find<TutorialSystem>())
    disposables.Add(tutorial->IsActiveTutoProperty.Subscribe([this](bool active) { OnChangeTuto(active); }));
  if (auto* boost = root->Find<BoostSystem>())
    disposables.Add(boost->IsFarmBoost.Subscribe([this](bool on) { OnChangeBoost(on); }));
  if (auto* shop = root->Find<ShopSystem>())
    disposables.Add(shop->IsAdsFree.Subscribe([this](bool on) { OnChangeAdsFree(on); }));
  binding_ = false;
  // The seconds left feed the bar only while a boost runs.
  if (!isBoostOn) return;
  // Shares the list with the others, so the Init that OnChangeBoost runs when the boost ends drops
  // it again.
  if (auto* boost = root->Find<BoostSystem>()) {
    disposables.Add(boost->RemainFarmBoostTime.Subscribe([this](int seconds) {
      if (engine::ui::Slider* bar = progress.get()) bar->value(static_cast<float>(seconds));
    }));
  }
}

void HUDFarmInfoComponent::BoostButton::SetActive(bool value) {
  SetShownOf(btn, value);
}

void HUDFarmInfoComponent::BoostButton::Clear() {
  disposables.Clear();
}

// The bar and the dot are refreshed on every call, but the rebind happens only when the state
// differs from the last one. isBoostOn is stored before Init runs because Init reads it to decide
// whether to follow the seconds left.
void HUDFarmInfoComponent::BoostButton::OnChangeBoost(bool on) {
  SetShownOf(progress, on);
  SetShown(reddot, !on && !TutorialRuns());
  if (on != isBoostOn) {
    isBoostOn = on;
    if (!binding_) Init();
  }
}

// A running tutorial only hides the dot. When it ends, the look is worked out again from the
// boost's current state, and a missing boost system counts as no boost.
void HUDFarmInfoComponent::BoostButton::OnChangeTuto(bool active) {
  if (active) {
    SetShown(reddot, false);
    return;
  }
  GameRoot* root = Root();
  auto* boost = root ? root->Find<BoostSystem>() : nullptr;
  OnChangeBoost(boost && boost->IsFarmBoost.Value());
}

// Handles only the switch to ads-free; for the opposite direction the object keeps its look until
// the next Init sets it.
void HUDFarmInfoComponent::BoostButton::OnChangeAdsFree(bool on) {
  if (!on) return;
  SetShownOf(progress, false);
  SetShown(reddot, false);
  SetShown(adsFreeObj, true);
}

// ---- The panel

void HUDFarmInfoComponent::Awake() {
  // The callbacks hold a Ref and test it, so one that arrives after the panel is gone does
  // nothing.
  engine::Ref<HUDFarmInfoComponent> self(this);
  if (AnimationEventReceive* relay = farmLvAnimEvent.get()) {
    relay->OnAnimEvent = [self] {
      if (self) self->LevelChangePoint();
    };
  }
  boostButton.SetUp([self] {
    if (self) self->OnClickFarmBoost();
  });
  maxUnit = 0;
  if (auto farms = Kestovar::PlayerContext::Table<Kestovar::Farm>()) {
    const auto& rows = farms->DataList();
    // Reading only the last row relies on the table being in ascending order. With no rows the
    // limit stays 0.
    if (!rows.empty() && rows.back()) maxUnit = rows.back()->order();
  }
}

void HUDFarmInfoComponent::OnDestroy() {
  // The subscriptions capture a bare this, so they must not outlive the component.
  disposables.Clear();
  boostButton.Clear();
}

void HUDFarmInfoComponent::Init() {
  auto* stage = Kestovar::PlayerContext::Stage();
  data = stage ? stage->FarmState : nullptr;
  // Past this check stage is set as well, because data can only have come from it; the use of
  // stage->EraState further down depends on that. On failure nothing is bound, the booster button
  // included.
  if (!data) {
    KvLog::LogError("HUDFarmInfoComponent: the player has no farm record");
    return;
  }
  disposables.Add(
      data->FarmEachMoney.Subscribe([this](const engine::BigInteger& v) { OnChangeFarmMoney(v); }));
  disposables.Add(data->LevelProperty.Subscribe([this](int level) { OnChangeFarmLevel(level); }));
  disposables.Add(data->NextOrderProperty.Subscribe([this](int order) { OnChangeUnit(order); }));
  GameRoot* root = Root();
  if (auto* boost = root ? root->Find<BoostSystem>() : nullptr)
    disposables.Add(boost->IsFarmBoost.Subscribe([this](bool on) { OnSpeedBoost(on); }));
  if (stage->EraState)
    disposables.Add(stage->EraState->CurrentEraProperty.Subscribe([this](int era) { OnChangeEra(era); }));
  Write(levelText, std::to_string(data->LevelProperty.Value()));
  boostButton.Init();
}

// The subscriptions are dropped even when there is no current stage or farm whose page could be
// closed.
void HUDFarmInfoComponent::Hide() {
  if (InGameStage* stage = Kestovar::CurrentStage())
    if (InGameBarracksFarm* farm = stage->BarracksFarm()) farm->HidePage();
  disposables.Clear();
  boostButton.Clear();
}

// Goes past the check whether the content is open; the button's next Init decides its visibility
// afresh.
void HUDFarmInfoComponent::SetBoosterActive(bool b) {
  boostButton.SetActive(b);
}

engine::Transform* HUDFarmInfoComponent::GetUpBtnPos() {
  return &transform();
}

// Writes the amount from the record, for handlers that are told of something other than the money.
void HUDFarmInfoComponent::WriteAmount() {
  if (data) OnChangeFarmMoney(data->FarmEachMoney.Value());
}

void HUDFarmInfoComponent::OnChangeFarmMoney(const engine::BigInteger& value) {
  Write(amountText, Kestovar::Utility::CalculateMoneyToString(value));
}

void HUDFarmInfoComponent::OnChangeFarmLevel(int level) {
  Write(levelText, std::to_string(level));
}

// Reached through the relay set up in Awake. The level is read from the record at that moment, so
// the text shows the newest one even if it rose again after the animation began.
void HUDFarmInfoComponent::LevelChangePoint() {
  if (data) OnChangeFarmLevel(data->LevelProperty.Value());
}

void HUDFarmInfoComponent::OnChangeUnit(int nextOrder) {
  (void)nextOrder;
  if (!data) return;
  // NextOrder is the farmer to be bought next, so one less have been bought: with NextOrder 6 and
  // maxUnit 30 the text is "5/30".
  Write(unitCountText, engine::Format("{0}/{1}", data->NextOrder - 1, maxUnit));
  WriteAmount();
}

void HUDFarmInfoComponent::OnSpeedBoost(bool on) {
  (void)on;
  WriteAmount();
}

// An era without a row is logged and leaves the previous bonus text standing. A farm_bonus of 250
// becomes 2.5, is cut to 2 and shows as "x2".
void HUDFarmInfoComponent::OnChangeEra(int era) {
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  auto row = eras ? eras->GetData(era) : nullptr;
  if (!row) {
    KvLog::LogError(engine::Format("HUDFarmInfoComponent: no era row {0}", era));
    return;
  }
  // The content's bonuses are whole hundreds; a part below a hundred is not shown.
  const int times = static_cast<int>(std::trunc(row->farm_bonus() * 0.01));
  const Kestovar::Config* config = Kestovar::Config::Instance();
  const engine::Color blue = config ? config->GetTextColor("Default_Blue") : engine::Color::white;
  const std::string name = Kestovar::SharedPopups::Text(row->short_name());
  // Only the multiplier is coloured; it is appended after the translated sentence, which takes
  // just the era's short name. Without a config the colour is white.
  Write(eraBonusText, Kestovar::SharedPopups::Format("str_farm_era_bonus", name) +
                          ProjectUtility::GetColoredText(blue, engine::Format("x{0}", times)));
}

void HUDFarmInfoComponent::OnClickFarmBoost() {
  if (Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this))
    ui->OpenUI<PopupFarmBooster>([](PopupFarmBooster& popup) { popup.Init(); });
}

// ---- The template piece

namespace {

// The level badge's pulse when the farm levels up; the level is rewritten halfway through.
std::shared_ptr<const engine::anim::AnimatorController> LevelController() {
  // Built on the first call and shared by all panels afterwards, so it must hold nothing that
  // belongs to one panel.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        // 0.25 is the middle of the 0.5 second change clip below; if the clip's length changes,
        // this time has to move with it.
        engine::AnimationEvent point(0.25f, "OnAnimationEvent");
        b.Clip(std::make_shared<Clip>(Clip{"Farm_Level_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Farm_Level_Change", 0.5f, false, {point}}))
            .State("Idle", "Farm_Level_Idle")
            .State("LevelChange", "Farm_Level_Change")
            .Default("Idle")
            .Transition("LevelChange", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

HUDFarmInfoComponent& HUDFarmInfoComponent::Build(engine::GameObject& parent) {
  using Kestovar::SharedPopups;
  engine::GameObject& panel = SharedPopups::AddBox(parent, "HUDFarmInfo", {0, 0}, {640, 260});
  panel.AddComponent<engine::ui::Image>().color({0.12f, 0.14f, 0.2f, 0.9f});
  auto& info = panel.AddComponent<HUDFarmInfoComponent>();
  info.amountText = &SharedPopups::AddText(panel, "AmountText", {-120, 60}, {360, 60}, 40);
  info.unitCountText = &SharedPopups::AddText(panel, "UnitCountText", {-120, 0}, {360, 50}, 30);
  info.eraBonusText = &SharedPopups::AddText(panel, "EraBonusText", {-120, -60}, {360, 50}, 28);
  engine::GameObject& level = SharedPopups::AddBox(panel, "Level", {-270, 60}, {80, 80});
  info.levelText = &SharedPopups::AddText(level, "LevelText", {0, 0}, {80, 80}, 36);
  auto& animator = level.AddComponent<engine::anim::Animator>();
  animator.controller = LevelController();
  // Unscaled time keeps the badge moving at its normal speed when the game's time is slowed or
  // stopped.
  animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  info.farmLvAnim = &animator;
  info.farmLvAnimEvent = &level.AddComponent<AnimationEventReceive>();

  // Starts as null and is tested after the call, since the caption is handed back through it.
  engine::ui::Text* label = nullptr;
  engine::ui::Button& button = SharedPopups::AddButton(panel, "BoostButton", {200, 0}, {200, 200}, &label);
  if (label) label->text(SharedPopups::Text("str_profit_booster_title"));
  info.boostButton.btn = &button;
  engine::GameObject& bar = SharedPopups::AddBox(button.gameObject(), "Progress", {0, -80}, {180, 20});
  bar.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.1f, 1});
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {0.3f, 0.8f, 0.4f, 1});
  // The slider moves the fill's right edge; the fill spans the bar up to it.
  engine::ui::RectTransform* fillRect = fill.gameObject().rectTransform();
  // Both anchors lie on the left edge and the fill has no size of its own, so it starts with no
  // width and the bar's full height. At half the slider's range it is 90 of the bar's 180 wide.
  fillRect->anchorMin({0, 0});
  fillRect->anchorMax({0, 1});
  fillRect->sizeDelta({0, 0});
  auto& slider = bar.AddComponent<engine::ui::Slider>();
  slider.fillRect = fillRect;
  info.boostButton.progress = &slider;
  engine::ui::Image& dot =
      SharedPopups::AddImage(button.gameObject(), "Reddot", {80, 80}, {36, 36}, {0.9f, 0.15f, 0.15f, 1});
  info.boostButton.reddot = &dot.gameObject();
  engine::GameObject& adsFree = SharedPopups::AddBox(button.gameObject(), "AdsFree", {0, 0}, {200, 200});
  adsFree.AddComponent<engine::ui::Image>().color({1, 0.85f, 0.3f, 0.5f});
  // Hidden until the button's Init has found out whether the player is ads-free.
  adsFree.SetActive(false);
  info.boostButton.adsFreeObj = &adsFree;
  return info;
}
