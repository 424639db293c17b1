#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// Sets every skill of one hero back to level 0 for gems and returns all the runes spent on them.
class PopupHeroSkillReset : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroSkillReset;

  engine::Ref<engine::ui::Text> descText;
  engine::Ref<engine::ui::Text> runeCountText;
  engine::Ref<engine::ui::Button> resetBtn;
  engine::Ref<engine::ui::Text> gemPriceText;
  int skill_reset_gem_max_value = 0;
  int skill_reset_gem_min_value = 0;
  int price = 0;
  engine::BigInteger runeCount{-1};
  std::function<void()> onReset;

  void Awake() override;
  // Without the hero's row or record the popup hides. resetEvent runs after a reset.
  void Init(int hid, std::function<void()> resetEvent);
  void OnClickReset();

  // The gems a reset of that refund costs for a hero of that grade: the refund's share of the grade's
  // rune scale times the top price, never below the bottom price.
  static int GemPrice(const engine::BigInteger& refund, int grade, int minValue, int maxValue);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  int heroIdx_ = -1;
};
