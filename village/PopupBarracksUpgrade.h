#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine
class HUDQuestComponenet;

// The unit-line upgrade panel. Its cards, army panel and hide come with the barracks panels; here is
// the quest widget the tutorial points at.
class PopupBarracksUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUpgrade;

  engine::Ref<HUDQuestComponenet> questBtn;
  // Set by Init; the panel's cards fill themselves from the records when they come.
  bool inited = false;

  void Init();

  // The reward button object of the panel's quest widget, or none.
  engine::GameObject* GetQuestBtn() const;
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
