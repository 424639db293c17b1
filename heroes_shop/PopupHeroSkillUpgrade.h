#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine
namespace Kestovar {
class ItemReward;
}
class ItemHeroInfo;
class ItemHeroSkill;

// The hero skill screen: the owned heroes on one side, the chosen hero's stat panel and skill rows on
// the other, and the reset of its skills.
class PopupHeroSkillUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroSkillUpgrade;
  static constexpr int kSkillRows = 5;

  engine::Ref<engine::ui::Button> resetBtn;
  engine::Ref<ItemHeroInfo> heroInfo;
  std::vector<engine::Ref<ItemHeroSkill>> skillArr;
  // The first icon is the template of the others.
  std::vector<engine::Ref<Kestovar::ItemReward>> heroList;
  // The hero shown; -1 before the first Init (and while no hero is owned).
  int heroIdx = -1;

  void Awake() override;
  // hid -1: the first listed hero, with its icon marked.
  void Init(int hid);
  void RefreshStat();
  void OnClickHeroIcon(int position);
  void OnClickReset();
  void OnResetHeroSkill();
  // The shared show animation of the upgrade popups calls these; this popup has nothing to roll.
  void SetHeroImage() {}
  void SetRollingStart() {}

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  // Lists the owned heroes, highest grade first; the first hero's index, -1 when none.
  int SetList();
  bool AnySkillLevel() const;
};
