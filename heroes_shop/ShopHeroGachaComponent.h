#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "heroes_shop/IShopContents.h"

namespace engine {
class GameObject;
class Routine;
class Transform;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroBasicData;
class ShopHeroGachaData;
}  // namespace Kestovar
class PopupGachaHero;

// One hero gacha kind (TableIdx 1 normal, 2 special): the grade odds, a rotating showcase of the
// kind's best heroes, the ticket count, the prices of one and five draws, the free single draw
// behind a rewarded advertisement and the guarantee notice. It decides and takes the price, counts
// the draws and opens the draw popup; when that closes, the drawn heroes are revealed as cards.
class ShopHeroGachaComponent : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr int minCnt = 1;
  static constexpr int maxCnt = 5;
  // Set by the shop tutorial step: the next refresh of a panel with a tutorial button shows it.
  static bool TutorialMode;

  int TableIdx = 1;
  engine::Ref<engine::ui::Text> textGradeDesc;
  engine::Ref<engine::ui::Text> textRotationUnitName;
  engine::Ref<engine::ui::Text> textCostItemCnt;
  engine::Ref<engine::ui::Text> textFixedCnt;
  engine::Ref<engine::ui::Text> textOneChanceCostCnt;
  engine::Ref<engine::ui::Text> textFiveChanceCostCnt;
  engine::Ref<engine::ui::Text> OneChanceTitleText;
  engine::Ref<engine::ui::Text> FiveChanceTitleText;
  engine::Ref<engine::ui::Text> tutorialTitle;
  engine::Ref<engine::ui::Text> freeTimeText;
  engine::Ref<engine::ui::Image> rotationGradeImg;
  engine::Ref<engine::ui::Image> rotationUnitImg;
  engine::Ref<engine::ui::Image> oneChanceCostImg;
  engine::Ref<engine::ui::Image> fiveChanceCostImg;
  engine::Ref<engine::ui::Button> OneChanceBtn;
  engine::Ref<engine::ui::Button> FiveChanceBtn;
  engine::Ref<engine::ui::Button> tutorialBtn;
  engine::Ref<engine::GameObject> oneChanceAdsObj;
  engine::Ref<engine::GameObject> oneChanceNoAdsObj;
  engine::Ref<engine::GameObject> oneChanceAdTextObj;
  engine::Ref<engine::GameObject> freeTimeObj;
  engine::Ref<engine::anim::Animator> ani;
  engine::Ref<engine::Transform> arrowTrans;

  std::vector<std::shared_ptr<Kestovar::HeroBasicData>> rotationHeroList;
  int rotationIdx = 0;
  std::shared_ptr<Kestovar::ShopHeroGachaData> gachaData;
  bool isFreeTime = false;
  int64_t freeTime = 0;
  engine::RoutineHandle freeTimeProc;

  engine::Transform* ArrowTrans() const;
  void UpdateUI();
  void RefreshText() override;
  void SwitchCha();
  void ChangeHero();
  void SetGradeText();
  void SetFreeGacha();
  std::string GetFixedString() const;
  bool CheckCost(int cnt, bool& confirmation);
  void CheckFixHero(PopupGachaHero& popup);
  void OnClickOne();
  void OnClickFive();
  void OnClickTuto();
  std::vector<engine::Transform*> GetBtnPos() const;

  void Awake() override;
  void OnDestroy() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // The showcase animator's controller: one looping cycle that calls SwitchCha at its end.
  static std::shared_ptr<const engine::anim::AnimatorController> ShowcaseController();
  static constexpr float kShowcaseCycle = 3.0f;
  // A panel of that gacha kind under parent at pos; with a tutorial button when asked.
  static ShopHeroGachaComponent& Build(engine::GameObject& parent, int tableIdx, float y = 0,
                                       bool withTutorialButton = false);

 private:
  struct DrawContext;
  engine::Routine FreeTimeProc();
  void SetDrawButtons(bool usable);
  void OpenDrawPopup(int cnt, const std::shared_ptr<DrawContext>& context, bool tutorial);
  void Retry(const std::shared_ptr<DrawContext>& context, int cnt);
  int DrawCount() const;
  int DrawCountKey() const;
};

// A shop section listing gacha panels; its Init refreshes each in list order.
class ShopContentsHeroPack : public IShopContents {
 public:
  std::vector<engine::Ref<ShopHeroGachaComponent>> components;
  void Init() override;
  std::vector<engine::Transform*> GetPackPos() const;

  // The normal and the special gacha panel under parent.
  static ShopContentsHeroPack& Build(engine::GameObject& parent);
};
