#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine
class InGameStoreMoney;

// The stored-money widget of a facility. It loads one of several looks of InGameStoreMoney and
// forwards to it; before a look has loaded the forwards do nothing.
class InGameStoreMoneyRoot : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameStoreMoneyRoot;

  // The addresses of the looks.
  std::vector<std::string> refLIst;
  engine::Ref<engine::GameObject> inst;
  engine::Ref<InGameStoreMoney> curStoreMoney;

  // Replaces the look by look idx of refLIst; an index outside the list does nothing.
  void Load(int idx);
  void UpdateValue(float value, const std::string& valueText);
  void ChangeIcon(bool product);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void OnDestroy() override;

 private:
  // Counts the Load calls: a look that arrives after a later Load asked for another is released.
  std::uint64_t loadGeneration_ = 0;
};
