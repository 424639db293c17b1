#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Component;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class QuestPassData;
}

class InGameFocusArrow;
class LevelRewardItem;
class RecycleScrollRect;

// The quest pass: the ladder of levels climbed by finishing main quests, each with a free column and
// a premium one, the progress to the next level, one claim per cell or everything at once, and the
// way to the premium-pass offer.
class PopupPremiumPass : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupPremiumPass;

  engine::Ref<engine::ui::Button> closeObj;
  engine::Ref<engine::ui::Slider> progrss;
  engine::Ref<engine::ui::Text> progrssText;
  engine::Ref<engine::ui::Text> progrssNextText;
  engine::Ref<engine::Component> gemInfo;
  engine::Ref<RecycleScrollRect> scrollRect;
  engine::Ref<engine::GameObject> scrollTemplate;
  engine::Ref<engine::ui::Button> getAllBtn;
  engine::Ref<engine::ui::Button> packageBtn;
  engine::Ref<engine::ui::Text> saleText;
  engine::Ref<engine::GameObject> passLevelActive;
  engine::Ref<engine::ui::RectTransform> viewRect;
  engine::Ref<engine::ui::RectTransform> contentRect;
  std::vector<engine::Ref<LevelRewardItem>> scrollItemList;
  engine::rx::CompositeDisposable disposables;
  std::vector<std::shared_ptr<Kestovar::QuestPassData>> tableData;
  engine::Ref<InGameFocusArrow> focusArrow;
  bool arrowLoadStart = false;

  void OnShowBefore() override;
  void OnHideAfter() override;
  void SetGetAllBtn();
  void CheckCurPassIcon();
  void ShowArrow();
  engine::Routine SRRefresh();
  void RefreshScrollItem();
  void OnClickGetALL();
  void SendLog(int passType, int level);
  void OnClickPackage();
  // After the offer closed; the flag from before it opened is not needed.
  void SetPremiumPass(bool before);
  // Scrolls the whole ladder into view for the pass tutorial, then runs done.
  void TutorialScroll(std::function<void()> done);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BindRow(int index, engine::GameObject* slot);
};
