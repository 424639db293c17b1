#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class ItemReward;
class QuestData;
}  // namespace Kestovar

// The current main quest in detail: its description and icon, its progress against the target, the
// quest coin and the rewards; the claim button once it is complete, else the shortcut to where it
// is done. The guide pointer attaches to its claim button once it has been loaded.
class PopupquestDetail : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupquestDetail;

  engine::Ref<engine::ui::Button> Shortcut_btn;
  engine::Ref<engine::ui::Button> Reward_btn;
  engine::Ref<engine::ui::Button> Dimclosebtn;
  engine::Ref<engine::ui::Slider> Progress;
  engine::Ref<engine::ui::Text> ShortCutText;
  engine::Ref<engine::ui::Text> ProgressText;
  engine::Ref<engine::ui::Text> Questmain;
  engine::Ref<engine::ui::Image> QuestIconFront;
  engine::Ref<engine::ui::Image> QuestIconBack;
  engine::Ref<engine::Transform> questCoinTrans;
  engine::Ref<Kestovar::ItemReward> questCoinReward;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewards;
  int questOrder = 0;
  std::function<void()> clearCallback;
  engine::BigInteger maxValue;
  engine::BigInteger prevValue;
  engine::rx::CompositeDisposable disposables;
  int stageIdx = 0;
  std::shared_ptr<Kestovar::QuestData> td;
  engine::Ref<engine::Transform> passIconTrans;

  void Set(int order);
  void UpdateSlider(const engine::BigInteger& value);
  void CompleteQuest();
  void OnClickShortCut();
  void ShowQuestFocusArrow(const std::vector<engine::Transform*>& transforms, float addY, bool move);
  void ShowQuestFocusArrow(engine::Transform* transform, float addY, bool move);
  void ShowToastMsg();

  void Hide() override;
  void OnHideBefore() override { UIBase::OnHideBefore(); }
  void OnHideAfter() override { UIBase::OnHideAfter(); }

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
