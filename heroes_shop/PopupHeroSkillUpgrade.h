#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The hero skill screen. Init(hid) chooses the hero it shows, -1 the first listed; the skill rows and
// their upgrades come with the hero screens.
class PopupHeroSkillUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroSkillUpgrade;

  // The hero Init chose; -1 until then.
  int selectedHero = -1;

  void Init(int hid);
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
