/*
 * Decides which buttons of the left column show, by the contents the player has opened and, for
 * attendance, by whether a reward waits. ApplyRules sets all three when the screen is enabled,
 * initialised or told to show its icons again, and a red-dot signal rechecks attendance in
 * between. The single Show methods override one button only until the rules next run. Taps open
 * their popups through the UI manager, and BuildTemplate makes the hierarchy that the other
 * methods work on.
 */
#include "screens/HUDLeft.h"

#include <string>

#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/NotificationCategory.h"
#include "data/player/PlayerSignals.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/GameNotificationRegister.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/PopupQuestDaily.h"
#include "screens/HUDColumn.h"
#include "screens/HUDPassComponent.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

using Open = ProjectUtility::ContentsOpenType;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  Kestovar::Utility::SetActiveCheck(object.get(), shown);
}

}  // namespace

HUDLeft::HUDLeft() : HUDSlide({HUDType::All, HUDType::OnlyLeft}, NormalSortingOrder) {}

void HUDLeft::Awake() {
  UIBase::Awake();
  engine::Ref<HUDLeft> self(this);
  // A day that turns while the game runs (the daily reset on a resume) brings an attendance reward:
  // the button follows it at once, and goes once the reward is taken, while the column shows (the
  // daily-quest button stands for that: the battle page hides both).
  Kestovar::PlayerSignals::RedDotChanged.AddListener(this, [self](NotificationCategory category) {
    // The Ref is resolved on each signal, and a screen that no longer exists ignores it.
    HUDLeft* left = self.get();
    if (!left || category != NotificationCategory::AttendanceGet) return;
    if (left->questDailyObj && left->questDailyObj->activeSelf()) left->CheckAttendance();
  });
  if (engine::ui::Button* button = questDailyBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickQuestDaily();
    });
  if (engine::ui::Button* button = AttendanceBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickAttendance();
    });
}

void HUDLeft::OnEnable() {
  UIBase::OnEnable();
  // Contents may have opened while the column was off, so the rules are applied afresh each time
  // it comes on.
  ApplyRules();
}

void HUDLeft::OnDestroy() {
  // Removed under the same key, this, that Awake registered with.
  Kestovar::PlayerSignals::RedDotChanged.RemoveListener(this);
  UIBase::OnDestroy();
}

void HUDLeft::CustomSortingOrder() {
  UIBase::CustomSortingOrder();
  // Runs after the base class has done its sorting, so the normal order has the last word.
  ApplyNormalOrder();
}

void HUDLeft::Init() {
  if (GameNotificationRegister* dot = AttendanceNoti.get()) dot->Init(-1, -1);
  // Comes before the pass widget's Init, so the widget is bound with its visibility already
  // settled.
  ApplyRules();
  if (HUDPassComponent* widget = pass.get()) widget->Init();
}

// Overwrites whatever ShowPassBtn, ShowDailyQuest and ShowAttendance set before. The pass depends
// on UnitUpgrade, while the other two share EraOpenTuto.
void HUDLeft::ApplyRules() {
  if (HUDPassComponent* widget = pass.get())
    Kestovar::Utility::SetActiveCheck(&widget->gameObject(),
                                      ProjectUtility::IsContentsOpen(Open::UnitUpgrade));
  SetShown(questDailyObj, ProjectUtility::IsContentsOpen(Open::EraOpenTuto));
  CheckAttendance();
}

// Both conditions must hold: with the content open the button still goes once no reward is left to
// take. The reward is not even looked up while the content is closed.
void HUDLeft::CheckAttendance() {
  SetShown(AttendanceObj,
           ProjectUtility::IsContentsOpen(Open::EraOpenTuto) && ProjectUtility::HasAttendanceGetable());
}

// Showing does not force the buttons on; it hands them back to the rules, so one whose content is
// closed stays hidden. Hiding the daily quest also keeps the red-dot listener from bringing
// attendance back, because that listener acts only while the quest object is active. The pass
// widget is initialised again either way.
void HUDLeft::ShowLeftIcon(bool show) {
  if (show) {
    ApplyRules();
  } else {
    ShowPassBtn(false);
    SetShown(questDailyObj, false);
    SetShown(AttendanceObj, false);
  }
  if (HUDPassComponent* widget = pass.get()) widget->Init();
}

void HUDLeft::ShowPassBtn(bool show) {
  if (HUDPassComponent* widget = pass.get()) Kestovar::Utility::SetActiveCheck(&widget->gameObject(), show);
}

// Null without a pass widget, so callers have to test the result.
engine::Transform* HUDLeft::GetPassBtnTrans() const {
  HUDPassComponent* widget = pass.get();
  return widget ? widget->GetPassBtnPos() : nullptr;
}

// Skips the rules; a red-dot signal for attendance can undo it while the daily quest shows.
void HUDLeft::ShowAttendance(bool show) {
  SetShown(AttendanceObj, show);
}

void HUDLeft::ShowDailyQuest(bool show) {
  SetShown(questDailyObj, show);
}

// Hides the button's picture but keeps its object active, so the transform from
// GetDailyQuestBtnTrans remains usable as a position. The group object, questDailyObj, is not
// touched: if that is hidden, passing true here does not make the button appear.
void HUDLeft::SetDailyQuestBtnShow(bool show) {
  engine::ui::Button* button = questDailyBtn.get();
  if (!button) return;
  button->gameObject().SetActive(true);
  if (auto* image = button->GetComponent<engine::ui::Image>()) {
    image->enabled(show);
    // Only the first child is switched along with the picture, and the count is tested because a
    // button without children has no child 0.
    if (image->transform().childCount() > 0) image->transform().GetChild(0)->gameObject().SetActive(show);
  }
}

engine::Transform* HUDLeft::GetDailyQuestBtnTrans() const {
  engine::ui::Button* button = questDailyBtn.get();
  return button ? &button->transform() : nullptr;
}

void HUDLeft::OnClickQuestDaily() {
  if (Kestovar::UISystem* ui = Manager())
    ui->OpenUI<PopupQuestDaily>([](PopupQuestDaily& popup) { popup.Init(); });
}

void HUDLeft::OnClickAttendance() {
  if (Kestovar::UISystem* ui = Manager())
    ui->OpenUI<PopupAttendanceSystem>([](PopupAttendanceSystem& popup) { popup.Init(); });
}

// ---- Template

namespace {

// Used for the column's width, the pass slot's width and the group buttons alike, so they change
// together.
constexpr float kButton = 150;
constexpr float kSlideDistance = -400;

// Returns the button for the tap, while group receives the object that the rules show and hide;
// the two are kept in separate fields.
engine::ui::Button& Group(engine::GameObject& column, const char* name, const char* caption, float y,
                          engine::Ref<engine::GameObject>* group) {
  return Kestovar::HUDColumn::AddGroupButton(column, name, caption, y, kButton, group);
}

}  // namespace

void HUDLeft::BuildTemplate(engine::GameObject& root) {
  auto& left = root.AddComponent<HUDLeft>();
  Kestovar::PopupTemplateBuilder::BuildScreen(root, left, Kestovar::UIBaseType::Page, false);
  auto column = engine::GameObject::CreateUI("Column", &root.transform());
  if (engine::ui::RectTransform* rt = column->rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta({kButton, 900});
  }
  engine::tween::TweenAnimation& slide = AddSlideTween(*column, kSlideDistance, 0);
  BindSlideTween(slide, left);
  // Recorded in appearTween as well as bound, so the slide belongs to this screen's own list of
  // appearing tweens.
  left.appearTween.emplace_back(&slide);

  // Centred at 320 and 220 high, the slot reaches from 430 down to 210. That stays inside the
  // column, whose top is at 450, and leaves the room below for the quest group at 120.
  engine::GameObject& passSlot = Kestovar::SharedPopups::AddBox(*column, "Pass", {0, 320}, {kButton, 220});
  left.pass = &HUDPassComponent::Build(passSlot);
  left.questDailyBtn = &Group(*column, "QuestDaily", "str_hud_daily_quest", 120, &left.questDailyObj);
  left.AttendanceBtn = &Group(*column, "Attendance", "str_hud_attendance", -50, &left.AttendanceObj);
  engine::ui::Image& dot = Kestovar::SharedPopups::AddImage(left.AttendanceBtn->gameObject(), "Reddot",
                                                            {55, 55}, {36, 36}, {0.9f, 0.15f, 0.15f, 1});
  // The dot lies over the button's corner and must not catch taps meant for the button.
  dot.raycastTarget = false;
  auto& noti = left.AttendanceBtn->gameObject().AddComponent<GameNotificationRegister>();
  // The same category that Awake listens for, so the dot and the button's visibility answer to the
  // same kind of notification.
  noti.category = NotificationCategory::AttendanceGet;
  noti.redDot = &dot.gameObject();
  left.AttendanceNoti = &noti;
}

// The template is filed under uiPath.Path, so the screen has to be asked for by that same path.
void HUDLeft::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(uiPath.Path), "HUDLeft", &HUDLeft::BuildTemplate, true);
}
