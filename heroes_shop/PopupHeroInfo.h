#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/player/BaseStat.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroUpgradeData;
}
class HeroData;
class ItemHeroInfo;

// The detail of any hero from the hero page, owned or not: its stat panel, the level-ups left, its
// cards toward the next level, and the doors to healing, skills and the level-up.
class PopupHeroInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroInfo;

  engine::Ref<ItemHeroInfo> heroInfo;
  engine::Ref<engine::ui::Button> skillUpBtn;
  engine::Ref<engine::ui::Text> upCountText;
  engine::Ref<engine::ui::Button> upBtn;
  engine::Ref<engine::ui::Image> upBtncardImg;
  engine::Ref<engine::ui::Text> upBtnCardText;
  engine::Ref<engine::GameObject> upRedDot;
  std::vector<engine::Ref<engine::GameObject>> upgradeObjectList;
  engine::Ref<engine::ui::Button> recoveryBtn;
  engine::rx::CompositeDisposable disposable;
  std::shared_ptr<HeroData> heroData;
  std::shared_ptr<Kestovar::HeroUpgradeData> upTableData;
  BaseStat originStat;
  bool enterUpgrade = false;

  void Awake() override;
  void Hide() override;
  void Init(int hid);
  void SetData();
  void OnChangeLevel(int level);
  void OnChangeCard(int cards);
  void OnClickUpgrade();
  void OnClickRecovery();
  void OnClickSkill();
  void SetUpgradeEffect(bool show);

  // The three stat texts after a level-up: each old value with its gain in the "SP_Plus" colour.
  struct UpgradeTexts {
    std::string atk, hp, hpr;
  };
  static UpgradeTexts MakeUpgradeTexts(const BaseStat& before, const BaseStat& after, int hid);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  int heroIdx_ = -1;
};
