#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class AchievementComponent;
class AchievementModel;
class ItemAchievement;
class ItemAchievementGroup;

// The achievements and the daily missions, one tab each.
class PopupAchievement : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupAchievement;

  enum class AchievementState : int { Daily = 0, Achievement = 1 };

  // The tab buttons; a tab's index is its position.
  std::vector<engine::Ref<engine::ui::Toggle>> Toggles;
  std::vector<engine::Ref<AchievementComponent>> components;
  // Position 0 marks the daily tab, 1 the achievement tab.
  std::vector<engine::Ref<engine::GameObject>> reddots;
  AchievementState curState = AchievementState::Daily;

  void Init();
  void ChangeTab(AchievementState tab, bool on, bool selecttab);
  void CheckReddotOn();
  // The shown tab's rows again; every progress change asks for it while the popup is open.
  void Refresh();

  void OnShowBefore() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};

// One tab of the achievement popup.
class AchievementComponent : public engine::Component {
 public:
  PopupAchievement::AchievementState state = PopupAchievement::AchievementState::Daily;
  std::vector<engine::Ref<ItemAchievement>> itemList;
  engine::Ref<engine::GameObject> content;
  // The templates of a group header and of a row.
  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::ui::Text> dailyCountText;
  engine::Ref<engine::ui::Text> dailyMaxText;
  engine::Ref<engine::ui::Text> remainTimeText;
  engine::Ref<ItemAchievement> dailyItem;
  std::vector<engine::Ref<ItemAchievementGroup>> groupList;

  void Init();
  void AchievInit();
  void DailyInit() {}
  void Clear();
  void Refresh();
  // Open missions first, the furthest along first; cleared ones after, by index.
  static bool DailyOrder(const AchievementModel& a, const AchievementModel& b);
  // The countdown to the next midnight of the game clock.
  void UpdateRemainTime();

 protected:
  void Update() override;

 private:
  long long shownMinutes_ = -1;
};
