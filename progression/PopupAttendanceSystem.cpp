/*
 * Shows the attendance cycle and hands out its rewards. Awake fills the fixed labels and wires the
 * buttons; Init redraws everything from the attendance record and the two tables and restarts the
 * countdown. OnClickGet marks the reached days, sums and gives their rewards, saves, and then
 * opens the reward list, whose callback runs Init again. Both Init and OnClickGet fetch the record
 * anew into data, and OnClickGet uses the page that Init left in curDayTableList to find the slots
 * to tick. RegisterAssets builds the template and fills the vectors that the other methods index
 * by position.
 */
#include "progression/PopupAttendanceSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/AttendanceData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/MonthlyAttendance.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/rx/Timer.h"
#include "engine/system/Random.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/DailyContentsSystem.h"
#include "progression/ItemAttendance.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

constexpr int kHero = static_cast<int>(Kestovar::ConfigEnums::RewardType::Hero);
constexpr int kItem = static_cast<int>(Kestovar::ConfigEnums::RewardType::Item);
constexpr int kSToken = static_cast<int>(Kestovar::ConfigEnums::ItemID::SToken);
// A hero-draw token is opened into this many draws at most: an amount beyond it is a broken row.
constexpr int kMaxDraws = 1000;

// Takes a reference to a component and switches the whole game object it sits on. An empty
// reference is skipped, so a popup built without that part still works.
template <class T>
void ShowPart(const engine::Ref<T>& part, bool on) {
  if (part) Kestovar::Utility::SetActiveCheck(&part->gameObject(), on);
}

// Picked over the template for a plain object reference, because a non-template function wins when
// both match equally well.
void ShowPart(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) Kestovar::Utility::SetActiveCheck(obj.get(), on);
}

// Rewards summed per (type, index), in the order each key was first met.
struct RewardSums {
  // The three vectors run in parallel: one position in each makes up one reward, which is also the
  // form the reward list takes them in.
  std::vector<int> types, idxs;
  std::vector<BigInteger> values;
  void Add(int type, int idx, const BigInteger& value) {
    // A linear search keeps the order of first meeting. Adding (1, 5) with 10, then (2, 3) with 1,
    // then (1, 5) with 20 leaves two entries: 30 for (1, 5) and 1 for (2, 3).
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == type && idxs[i] == idx) {
        values[i] += value;
        return;
      }
    types.push_back(type);
    idxs.push_back(idx);
    values.push_back(value);
  }
};

// A hero-draw token becomes that many draws among the grade-3 heroes; without one to draw, the
// token itself is given so that nothing is lost.
void AddReward(RewardSums& sums, int type, int idx, int value) {
  if (type != kItem || idx != kSToken) {
    sums.Add(type, idx, BigInteger(value));
    return;
  }
  // Holds hero indexes, not row positions, so a picked element can go straight into the sums as a
  // reward index.
  std::vector<int> pool;
  if (auto heroes = PlayerContext::Table<Kestovar::HeroBasic>())
    for (const auto& row : heroes->DataList())
      if (row && row->grade() == 3) pool.push_back(row->idx());
  if (pool.empty()) {
    engine::Debug::LogError("Attendance: no grade-3 hero to draw for a hero token; the token is given");
    sums.Add(type, idx, BigInteger(value));
    return;
  }
  // A negative amount becomes 0 draws and gives nothing; 2500 becomes 1000.
  const int draws = std::clamp(value, 0, kMaxDraws);
  // Draws are independent, so one hero can come up several times, and Add then merges the repeats.
  // Three draws of heroes 4, 9 and 4 leave hero 4 with 2 and hero 9 with 1.
  for (int i = 0; i < draws; ++i)
    sums.Add(kHero, pool[engine::Random::Range(0, static_cast<int>(pool.size()))], BigInteger(1));
}

template <class Row>
void AddRow(RewardSums& sums, const Row& row) {
  const auto& t = row.reward_type();
  const auto& i = row.reward_idx();
  const auto& v = row.reward_value();
  // The three columns are read in step, so the shortest one decides: 3 types, 3 indexes and 2
  // values give 2 rewards, and the third is ignored.
  const size_t n = std::min({t.size(), i.size(), v.size()});
  for (size_t k = 0; k < n; ++k) AddReward(sums, t[k], i[k], v[k]);
}

// Limits the span before the cast, because converting a double outside the range of int is
// undefined. The fraction is cut off toward zero, so 59.9 seconds give 59.
int WholeSecondsTo(const engine::DateTime& when) {
  const double s = (when - TimeSystem::GetCurTime()).TotalSeconds();
  // A moment already past comes back as zero or a negative number, not as an error; only the lower
  // end of int limits it.
  if (s <= 0) return static_cast<int>(std::max(s, -2147483648.0));
  return s > 2147483647.0 ? 2147483647 : static_cast<int>(s);
}

}  // namespace

// Holds the work that must happen once. The listeners belong here and not in Init, which runs
// again after a claim and would add a second set.
void PopupAttendanceSystem::Awake() {
  UIBase::Awake();
  auto weeks = PlayerContext::Table<Kestovar::MonthlyAttendance>();
  if (weeks) {
    const auto& rows = weeks->DataList();
    // The row's position ties it to its label and box. The two vectors are checked apart, since
    // either may be shorter than the table or hold an empty element.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i]) continue;
      if (i < weekDayTextArr.size() && weekDayTextArr[i])
        weekDayTextArr[i]->text(std::to_string(rows[i]->day()));
      if (i < weekBoxBtn.size() && weekBoxBtn[i]) {
        // The listener keeps a reference and a copy of the index, and tests the reference before
        // use, as the button's callback runs long after this loop.
        engine::Ref<PopupAttendanceSystem> self(this);
        const int index = static_cast<int>(i);
        weekBoxBtn[i]->onClick.AddListener([self, index] {
          if (self) self->ShowMilestone(index);
        });
      }
    }
  }
  auto days = PlayerContext::Table<Kestovar::DailyAttendance>();
  // -1 means not set yet, so a value given beforehand is kept. The last row is taken as the end of
  // the cycle, which needs the table to be in day order.
  if (lastDay == -1 && days && !days->DataList().empty() && days->DataList().back())
    lastDay = days->DataList().back()->day();
  if (auto* mode = PlayerContext::Mode()) data = mode->AttendanceData();
  if (auto* slider = weekSlider.get()) {
    slider->minValue(0);
    // If lastDay is still -1 the upper end becomes 0, so the maximum does not fall below the
    // minimum.
    slider->maxValue(static_cast<float>(std::max(lastDay, 0)));
  }
  if (auto* b = getBtn.get()) {
    engine::Ref<PopupAttendanceSystem> self(this);
    b->onClick.AddListener([self] {
      if (self) self->OnClickGet();
    });
  }
  AddDevButtons();
}

void PopupAttendanceSystem::AddDevButtons() {
  // A developer's day step and cycle restart; the game itself makes no such buttons.
  GameRoot* root = GameRoot::Instance();
  auto* claim = getBtn.get();
  if (!root || !claim) return;
  engine::Ref<PopupAttendanceSystem> self(this);
  const engine::Vector3 at = claim->transform().localPosition();
  // Both buttons become siblings of the claim button and are placed from its local position, 200
  // to the right for this one and 200 to the left for the other.
  root->CreateEditorButton(
      "[AddDay]", &claim->transform().parent()->gameObject().transform(), {at.x + 200, at.y + 50, 0},
      {160, 60, 0}, [self] {
        // Moving the reset time an hour into the past makes the daily reset due, and the Init that
        // follows is what runs it.
        if (auto* mode = PlayerContext::Mode())
          mode->dailyResetTime(TimeSystem::GetCurTime() - engine::TimeSpan::FromHours(1));
        if (self) self->Init();
      });
  root->CreateEditorButton("[Reset]", &claim->transform().parent()->gameObject().transform(),
                           {at.x - 200, at.y + 50, 0}, {160, 60, 0}, [self] {
                             if (!self) return;
                             if (self->data) self->data->ResetAttend();
                             self->Init();
                           });
}

void PopupAttendanceSystem::OnDestroy() {
  // Stops the ticks before the base class tears the popup down.
  timeDispose.Dispose();
  UIBase::OnDestroy();
}

// Both ends of a page count as inside it. Day 8 fails page 0, which ends at 7, and matches page 1,
// which covers 8 to 14. A day outside 1 to 28, such as 0, falls back to page 0, so the result can
// be used as an index without a check.
int PopupAttendanceSystem::FindPage(int day) {
  for (size_t i = 0; i < startDayArr.size(); ++i)
    if (startDayArr[i] <= day && endDayArr[i] >= day) return static_cast<int>(i);
  return 0;
}

// Init calls this once directly and the timer then repeats it. The reset time is read from the
// mode on each call, so a reset that moves it shows at the next tick.
void PopupAttendanceSystem::CalculateResetTime() {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  if (auto* t = remainTimeText.get())
    t->text(Kestovar::Utility::GetTimeStringFormattingShort(WholeSecondsTo(mode->dailyResetTime())));
}

void PopupAttendanceSystem::Init() {
  // Must come before the record is read, or the popup would draw the state from before a reset
  // that is already due.
  if (GameRoot* root = GameRoot::Instance())
    if (auto* daily = root->Find<DailyContentsSystem>()) daily->CheckDailyRefresh();
  // A restore or a new game replaces the record; the popup follows the one in use now.
  if (auto* mode = PlayerContext::Mode()) data = mode->AttendanceData();
  if (!data) return;
  // Runs ahead of the read of attCount below, so a change it makes to the count is already in what
  // gets drawn.
  data->CheckAttCount();

  // Init can run many times while the popup is open, so the previous timer is dropped first. The
  // label is written at once because an interval gives its first tick only after one full period.
  timeDispose.Dispose();
  CalculateResetTime();
  engine::Ref<PopupAttendanceSystem> self(this);
  timeDispose = engine::rx::Interval(1).Subscribe([self](const std::int64_t&) {
    if (self) self->CalculateResetTime();
  });

  const int count = data->attCount;
  if (auto* slider = weekSlider.get()) slider->value(static_cast<float>(count));

  // A count of 10 gives page 1, so the rows for days 8 to 14 are gathered below.
  const int page = FindPage(count);
  curDayTableList.clear();
  if (auto days = PlayerContext::Table<Kestovar::DailyAttendance>())
    for (const auto& row : days->DataList())
      if (row && row->day() >= startDayArr[page] && row->day() <= endDayArr[page])
        curDayTableList.push_back(row);
  // The code below and OnClickGet take the last element as the page's closing day, so the order
  // must not depend on the table.
  std::stable_sort(curDayTableList.begin(), curDayTableList.end(),
                   [](const auto& a, const auto& b) { return a->day() < b->day(); });

  // Puts a day in one of three states. With a count of 10, a collected day 8 is claimed, an
  // uncollected day 9 is claimable, and day 11 is neither. The two flags cannot both be true.
  auto state = [&](int day, bool& claimed, bool& claimable) {
    // The second argument picks the record: true for daily rows, false for milestones. The same
    // day number can stand in both, so mixing them up would mark the wrong reward.
    claimed = data->IsRewarded(day, true);
    claimable = !claimed && count >= day;
  };
  // The closing day is left out because it has its own slots. Seven rows give 6; the test for
  // empty keeps the unsigned subtraction from wrapping to a huge number.
  const size_t before = curDayTableList.empty() ? 0 : curDayTableList.size() - 1;
  for (size_t i = 0; i < normalRewardArr.size(); ++i) {
    ItemAttendance* slot = normalRewardArr[i].get();
    if (!slot) continue;
    const auto* row = i < before ? curDayTableList[i].get() : nullptr;
    // Slots without a row are hidden, as are rows with an empty reward column, because element 0
    // of each column is read below. An ordinary slot shows the day's first reward, while a claim
    // takes the whole row through AddRow.
    if (!row || row->reward_type().empty() || row->reward_idx().empty() || row->reward_value().empty()) {
      slot->gameObject().SetActive(false);
      continue;
    }
    slot->gameObject().SetActive(true);
    bool claimed = false, claimable = false;
    state(row->day(), claimed, claimable);
    slot->Set(row->day(), row->reward_type()[0], row->reward_idx()[0], BigInteger(row->reward_value()[0]),
              claimable, claimed);
  }
  // The closing day spreads over several slots, its reward k in slot k, and they share one claimed
  // state. Slots past the shortest column are hidden.
  const auto* last = curDayTableList.empty() ? nullptr : curDayTableList.back().get();
  for (size_t k = 0; k < lastRewardArr.size(); ++k) {
    ItemAttendance* slot = lastRewardArr[k].get();
    if (!slot) continue;
    const bool has = last && k < last->reward_type().size() && k < last->reward_idx().size() &&
                     k < last->reward_value().size();
    slot->gameObject().SetActive(has);
    if (!has) continue;
    bool claimed = false, claimable = false;
    state(last->day(), claimed, claimable);
    const int type = last->reward_type()[k];
    const int idx = last->reward_idx()[k];
    slot->Set(last->day(), type, idx, BigInteger(last->reward_value()[k]), claimable, claimed);
    // A hero reward also sets the large picture. Without one the picture stays as it was, and with
    // two the later slot decides.
    if (type != kHero) continue;
    auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
    auto hero = heroes ? heroes->GetData(idx) : nullptr;
    Kestovar::Config* config = Kestovar::Config::Instance();
    if (hero && config)
      if (auto* image = lastDayHeroImage.get()) image->sprite(config->GetUnitBodyImg(hero->icon()));
  }

  curWeekTableList.clear();
  if (auto weeks = PlayerContext::Table<Kestovar::MonthlyAttendance>())
    for (const auto& row : weeks->DataList())
      if (row) curWeekTableList.push_back(row);
  for (size_t i = 0; i < curWeekTableList.size(); ++i) {
    const int day = curWeekTableList[i]->day();
    const bool collected = data->IsRewarded(day, false);
    if (i < weekCheckObj.size()) ShowPart(weekCheckObj[i], collected);
    // The glow means reached but not collected and the check mark means collected, so a box shows
    // one of them or neither.
    if (i < weekGetFxObj.size()) ShowPart(weekGetFxObj[i], !collected && count >= day);
  }

  const bool getable = ProjectUtility::HasAttendanceGetable();
  ShowPart(getBtn, getable);
  ShowPart(emptyRewardObj, !getable);
}

void PopupAttendanceSystem::OnClickGet() {
  if (auto* mode = PlayerContext::Mode()) data = mode->AttendanceData();
  if (!data) return;
  const int count = data->attCount;
  RewardSums sums;
  if (auto weeks = PlayerContext::Table<Kestovar::MonthlyAttendance>())
    for (const auto& row : weeks->DataList()) {
      if (!row) continue;
      // Stops at the first day not yet reached, which relies on the table being in ascending day
      // order. The daily loop below does the same.
      if (row->day() > count) break;
      if (data->IsRewarded(row->day(), false)) continue;
      // Marked in the same pass that sums it, so a second tap finds the day collected and adds
      // nothing.
      data->SetRewarded(row->day(), false);
      AddRow(sums, *row);
    }
  // With no page drawn, -1 stands for no closing day.
  const int lastOfPage = curDayTableList.empty() ? -1 : curDayTableList.back()->day();
  // Goes through the whole table and not just the shown page, so a day left uncollected on an
  // earlier page is paid out as well.
  if (auto days = PlayerContext::Table<Kestovar::DailyAttendance>())
    for (const auto& row : days->DataList()) {
      if (!row) continue;
      if (row->day() > count) break;
      if (data->IsRewarded(row->day(), true)) continue;
      data->SetRewarded(row->day(), true);
      AddRow(sums, *row);
      if (row->day() == lastOfPage) {
        // The slots are ticked right away and not left to Init, which runs only once the reward
        // list opens.
        for (auto& slot : lastRewardArr)
          if (slot) slot->Checked(true);
        continue;
      }
      // Writing i + 1 < size leaves out the closing day and also holds for an empty list, where
      // size - 1 would wrap.
      for (size_t i = 0; i + 1 < curDayTableList.size() && i < normalRewardArr.size(); ++i)
        if (curDayTableList[i]->day() == row->day() && normalRewardArr[i]) normalRewardArr[i]->Checked(true);
    }
  // A tap that yields no reward ends here, without a save or an empty list.
  if (sums.types.empty()) return;
  // The rewards are given together with the days marked as collected, so that nothing marked is lost
  // when the list fails to show or the game ends before it has; the list only shows them.
  if (UserDataSystem* user = PlayerContext::UserData()) {
    for (size_t i = 0; i < sums.types.size(); ++i)
      user->SetReward(sums.types[i], sums.idxs[i], sums.values[i]);
    user->Save(true);
  }
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  engine::Ref<PopupAttendanceSystem> self(this);
  // The sums are captured by copy so the callback does not depend on this function's locals. The
  // list is filled even if this popup is gone by then; only the redraw needs it.
  ui->OpenUI<Kestovar::PopupGetRewardInfo>([self, sums](Kestovar::PopupGetRewardInfo& list) {
    list.Init(sums.types, sums.idxs, sums.values, false);
    // The era tutorial has the player close the list of what was collected; the list is a shared
    // popup, so the attendance marks its close button each time it opens it.
    if (engine::ui::Button* ok = list.closeBtn.get()) {
      // Looks for an existing mark first, so reopening the shared popup does not pile up
      // components on its button.
      auto* mark = ok->GetComponent<TutorialRegister>();
      if (!mark) mark = &ok->gameObject().AddComponent<TutorialRegister>();
      mark->AddData(TutorialIdent::Attendance_RewardOK);
    }
    if (self) self->Init();
  });
}

// A preview only: it shows what the milestone holds, without marking or giving anything, whether
// or not the day is reached.
void PopupAttendanceSystem::ShowMilestone(int index) {
  auto weeks = PlayerContext::Table<Kestovar::MonthlyAttendance>();
  if (!weeks || index < 0 || index >= static_cast<int>(weeks->DataList().size())) return;
  // Holding the row by shared pointer keeps it alive until the callback has read it.
  auto row = weeks->DataList()[index];
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!row || !ui) return;
  ui->OpenUI<Kestovar::PopupGetRewardInfo>([row](Kestovar::PopupGetRewardInfo& list) {
    list.Init(row->reward_type(), row->reward_idx(), row->reward_value(), false);
  });
}

void PopupAttendanceSystem::Hide() {
  // A hidden popup needs no countdown; the next Init starts a new one.
  timeDispose.Dispose();
  UIBase::Hide();
}

void PopupAttendanceSystem::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupAttendanceSystem",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupAttendanceSystem>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1300};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& body = *parts.content;
        SharedPopups::AddText(body, "title", {0, 580}, {800, 60}, 40).text("Attendance");
        popup.remainTimeText = &SharedPopups::AddText(body, "remainTimeText", {0, 520}, {600, 40}, 26);
        // Seven days per page: six slots in two rows, the last day's rewards across the bottom.
        for (int i = 0; i < kDaySlots; ++i) {
          // Column from the remainder, row from the integer division: slot 4 lands at x = -260 +
          // 260 = 0 and y = 330 - 260 = 70.
          const float x = -260.0f + 260.0f * static_cast<float>(i % 3);
          const float y = 330.0f - 260.0f * static_cast<float>(i / 3);
          popup.normalRewardArr.push_back(
              &ItemAttendance::Build(body, "normalReward" + std::to_string(i), {x, y}, {220, 230}));
        }
        engine::GameObject& lastDayPanel =
            SharedPopups::AddImage(body, "lastDay", {0, -190}, {820, 260}, {0.2f, 0.2f, 0.28f, 1})
                .gameObject();
        popup.lastDayHeroImage =
            &SharedPopups::AddImage(lastDayPanel, "lastDayHeroImage", {-320, 0}, {160, 240});
        // The slots step 200 to the right, at x = -120, 80 and 280, which leaves the left side of
        // the panel to the hero picture.
        for (int k = 0; k < kLastDaySlots; ++k)
          popup.lastRewardArr.push_back(&ItemAttendance::Build(lastDayPanel, "lastReward" + std::to_string(k),
                                                               {-120.0f + 200.0f * static_cast<float>(k), 0},
                                                               {180, 230}));
        // The cycle's progress with one milestone box per row of the milestone table.
        engine::GameObject& bar =
            SharedPopups::AddImage(body, "weekSlider", {0, -370}, {780, 24}, {0.12f, 0.12f, 0.16f, 1})
                .gameObject();
        auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {780, 24}, {0.95f, 0.75f, 0.25f, 1});
        popup.weekSlider = &SharedPopups::AddSlider(fill);
        // Read when the template is built, so the table has to be loaded by then. Without it no
        // boxes are made, and the size checks in Awake and Init skip them.
        auto weeks = PlayerContext::Table<Kestovar::MonthlyAttendance>();
        const int milestones = weeks ? static_cast<int>(weeks->DataList().size()) : 0;
        for (int i = 0; i < milestones; ++i) {
          // Spreads the boxes evenly from -330 to 330: four stand at -330, -110, 110 and 330. A
          // single box goes to the centre, which also avoids dividing by zero.
          const float x = milestones > 1 ? -330.0f + 660.0f * static_cast<float>(i) / (milestones - 1) : 0.0f;
          auto& box = SharedPopups::AddButton(body, "weekBox" + std::to_string(i), {x, -450}, {110, 110});
          popup.weekBoxBtn.push_back(&box);
          engine::GameObject& fx = SharedPopups::AddBox(box.gameObject(), "weekGetFx", {0, 0}, {130, 130});
          fx.AddComponent<engine::ui::Image>().color({1, 0.85f, 0.3f, 0.4f});
          // Glow and check mark start hidden, and Init turns them on from the record.
          fx.SetActive(false);
          popup.weekGetFxObj.push_back(&fx);
          engine::GameObject& check = SharedPopups::AddBox(box.gameObject(), "weekCheck", {0, 0}, {60, 60});
          check.AddComponent<engine::ui::Image>().color({0.3f, 0.9f, 0.3f, 0.9f});
          check.SetActive(false);
          popup.weekCheckObj.push_back(&check);
          popup.weekDayTextArr.push_back(
              &SharedPopups::AddText(box.gameObject(), "weekDayText", {0, -75}, {110, 36}, 24));
        }
        popup.getBtn = &SharedPopups::AddButton(body, "getBtn", {0, -570}, {320, 100});
        popup.getBtn->gameObject().AddComponent<TutorialRegister>().AddData(
            TutorialIdent::Attendance_GetReward);
        if (auto* label = popup.getBtn->transform().Find("Text"))
          if (auto* text = label->gameObject().GetComponent<engine::ui::Text>()) text->text("OK");
        engine::GameObject& empty = SharedPopups::AddBox(body, "emptyRewardObj", {0, -570}, {320, 100});
        empty.AddComponent<engine::ui::Image>().color({0.3f, 0.3f, 0.34f, 1});
        popup.emptyRewardObj = &empty;
      },
      true);
}
