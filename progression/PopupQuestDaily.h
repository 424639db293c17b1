#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/ScopedDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class ItemDailyQuestAds;
class ItemDailyQuestNormal;

// Today's daily quests with their progress: the reached ones first, the received ones last; a tap on
// a reached normal quest collects every reached normal quest, an advertisement quest pays after its
// advertisement. Counts down to the next daily reset.
class PopupQuestDaily : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupQuestDaily;

  engine::Ref<engine::ui::ScrollView> scrollRect;
  engine::Ref<engine::Transform> listParent;
  engine::Ref<engine::GameObject> adsTemplate;
  engine::Ref<engine::GameObject> normalTemplate;
  engine::Ref<engine::ui::Text> timeText;
  std::vector<engine::Ref<ItemDailyQuestAds>> adsQuestList;
  std::vector<engine::Ref<ItemDailyQuestNormal>> normalQuestList;
  engine::rx::ScopedDisposable timeDispose;

  virtual void Init();
  void OnClickNormalReward();
  void CheckObject();
  void CalculateResetTime();
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
