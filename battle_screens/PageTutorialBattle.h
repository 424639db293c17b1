#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
class InGameTutorialBattle;

// The page of the tutorial's two battles. In its least form it only sets the battle up: the
// stage's monsters, the army's counts of that battle, and the controller's start; its buttons,
// conversations and result come with the battle page.
class PageTutorialBattle : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageTutorialBattle;

  int stage = 0;
  int sub = -1;
  engine::Ref<InGameTutorialBattle> controller;

  void Init(int _stage, int _sub, InGameTutorialBattle* _controller);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
