#pragma once
#include "engine/core/Ref.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine
class GameNotificationRegister;
class HUDPassComponent;

// The left column of the village screen: the pass widget, the daily-quest button and the attendance
// button, each shown once its content has opened (attendance only while a reward waits). The
// container opens it under its left anchor; it slides away with the right column.
class HUDLeft : public Kestovar::UIBase, public Kestovar::HUDSlide {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDLeft;
  static constexpr int NormalSortingOrder = 100;

  engine::Ref<HUDPassComponent> pass;
  engine::Ref<engine::GameObject> questDailyObj;
  engine::Ref<engine::ui::Button> questDailyBtn;
  engine::Ref<engine::GameObject> AttendanceObj;
  engine::Ref<engine::ui::Button> AttendanceBtn;
  engine::Ref<GameNotificationRegister> AttendanceNoti;

  HUDLeft();

  void Init();
  void CheckAttendance();
  void ShowLeftIcon(bool show);
  // Tutorial steps show or hide one button directly.
  void ShowAttendance(bool show);
  void ShowDailyQuest(bool show);
  void ShowPassBtn(bool show);
  // The button keeps its place (a tutorial's target) while nothing of it shows.
  void SetDailyQuestBtnShow(bool show);
  engine::Transform* GetDailyQuestBtnTrans() const;
  // The pass widget's button: where pass coins and torches land.
  engine::Transform* GetPassBtnTrans() const;
  HUDPassComponent* PassComp() const { return pass.get(); }
  void OnClickQuestDaily();
  void OnClickAttendance();

  void CustomSortingOrder() override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }

 private:
  // Which buttons the opened content allows.
  void ApplyRules();
};
