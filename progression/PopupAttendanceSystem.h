#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/ScopedDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class DailyAttendanceData;
class MonthlyAttendanceData;
}  // namespace Kestovar

class AttendanceData;
class ItemAttendance;

// The attendance of the current cycle: the page of seven days that holds today, the cycle's
// milestone boxes along its progress, the countdown to the next daily reset and one button that
// collects every reward reached and not yet collected.
class PopupAttendanceSystem : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupAttendanceSystem;
  // The day slots before a page's last day, and the last day's reward slots.
  static constexpr int kDaySlots = 6;
  static constexpr int kLastDaySlots = 3;

  engine::Ref<engine::ui::Slider> weekSlider;
  std::vector<engine::Ref<engine::GameObject>> weekGetFxObj;
  std::vector<engine::Ref<engine::GameObject>> weekCheckObj;
  std::vector<engine::Ref<engine::ui::Text>> weekDayTextArr;
  // An element may be empty: that milestone has no box to tap.
  std::vector<engine::Ref<engine::ui::Button>> weekBoxBtn;
  std::vector<engine::Ref<ItemAttendance>> normalRewardArr;
  std::vector<engine::Ref<ItemAttendance>> lastRewardArr;
  engine::Ref<engine::ui::Image> lastDayHeroImage;
  engine::Ref<engine::ui::Button> getBtn;
  engine::Ref<engine::GameObject> emptyRewardObj;
  engine::Ref<engine::ui::Text> remainTimeText;
  int lastDay = -1;
  std::shared_ptr<AttendanceData> data;
  std::vector<std::shared_ptr<Kestovar::DailyAttendanceData>> curDayTableList;
  std::vector<std::shared_ptr<Kestovar::MonthlyAttendanceData>> curWeekTableList;
  int weekDiv = 7;
  engine::rx::ScopedDisposable timeDispose;
  static constexpr std::array<int, 4> startDayArr{1, 8, 15, 22};
  static constexpr std::array<int, 4> endDayArr{7, 14, 21, 28};

  // Runs a due daily reset first, then shows everything from the attendance record.
  virtual void Init();
  void OnClickGet();
  void CalculateResetTime();
  static int FindPage(int day);
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowMilestone(int index);
  void AddDevButtons();
};
