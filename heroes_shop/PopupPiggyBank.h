#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Transform;
}  // namespace engine

// The piggy bank. Its gems and purchase come with the shop; here is the popup the side column opens.
class PopupPiggyBank : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPiggyBank;

  int initCount = 0;
  // How it was last opened: from inside the shop, and where its gems would fly.
  bool inShop = false;
  engine::Ref<engine::Transform> flyTarget;

  virtual void Init(bool isShop, engine::Transform* target = nullptr) {
    ++initCount;
    inShop = isShop;
    flyTarget = target;
  }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
