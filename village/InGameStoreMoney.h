#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One look of the stored-money widget: how full a facility's store is, with its amount and an icon
// of the product or of the money.
class InGameStoreMoney : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> progress;
  engine::Ref<engine::GameObject> productIcon;
  engine::Ref<engine::GameObject> moneyIcon;

  void UpdateValue(float value, const std::string& valueText);
  void ChangeIcon(bool product);

  // The looks InGameStoreMoneyRoot chooses from, in the order of its list.
  static constexpr const char* kLookAddresses[] = {"UI/InGame/StoreMoneyLook00",
                                                   "UI/InGame/StoreMoneyLook01"};
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
