#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/rx/ScopedDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class ParticleSystem;
class Routine;
namespace anim {
class AnimatorController;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The draws a gacha panel has paid for: each rolls a grade, picks a hero (or the one the game
// prescribes), grants its card and fills a result slot; the opening plays for one or five results,
// the first-ever hero with a package is offered it once the opening settles, and the retry buttons
// draw again through the panel, which takes the price.
class PopupGachaHero : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupGachaHero;
  static constexpr int kSlots = 5;

  std::array<engine::Ref<engine::ui::Image>, kSlots> heroResultIConsImgs;
  std::array<engine::Ref<engine::ParticleSystem>, kSlots> heroResultParticles;
  std::array<engine::Ref<engine::ui::Image>, kSlots> heroResultIEffectImgs;
  std::array<engine::Ref<engine::ui::Image>, kSlots> heroResultGradeImgs;
  std::array<engine::Ref<engine::ui::Text>, kSlots> heroResultNameText;
  std::array<engine::Ref<engine::GameObject>, kSlots> heroResultNew;
  engine::Ref<engine::ui::Button> retryOneBtn;
  engine::Ref<engine::ui::Button> retryFiveBtn;
  engine::Ref<engine::ui::Image> ImgCostTicketIcon;
  engine::Ref<engine::ui::Text> textTicketCnt;
  engine::Ref<engine::ui::Text> textCashCnt;
  engine::Ref<engine::ui::Text> textOneCostCnt;
  engine::Ref<engine::ui::Image> ImgOneCostIcon;
  engine::Ref<engine::ui::Text> textFiveCostCnt;
  engine::Ref<engine::ui::Image> ImgFiveCostIcon;
  engine::Ref<engine::ui::Text> oneChanceText;
  engine::Ref<engine::ui::Text> fiveChanceText;
  engine::Ref<engine::ui::Text> textConfirmationDesc;
  engine::Ref<engine::GameObject> oneAdsObj;
  engine::Ref<engine::GameObject> oneNoAdsObj;
  engine::Ref<engine::GameObject> oneAdTextObj;
  engine::Ref<engine::GameObject> freeTimeObj;
  engine::Ref<engine::ui::Text> freeTimeText;

  // Every hero drawn since the panel last emptied the list, in draw order.
  std::vector<int> HeroList;
  std::function<void(int)> OnRetry;
  int costId = 0;
  bool isFreeTime = false;
  int64_t freeTime = 0;
  engine::RoutineHandle freeTimeProc;
  // -1 none decided yet, -99 no offer in this action, else the ShopPackage row to offer.
  int showHeroPackageIdx = -1;
  int fixHeroIdx = -1;
  // One-shot: fired when the reveal's bottom part has appeared.
  std::function<void()> OnBottomShowAfter;
  engine::rx::ScopedDisposable dispose;

  void Set(int hero_rand_idx, int cnt, bool confirmation, int costItemIdx, int oneTryItemCnt,
           int fiveTryItemCnt, std::function<void(int)> onRetry);
  void StartAction(int hero_rand_idx, int cnt, bool confirmation, int costItemIdx, int oneTryItemCnt,
                   int fiveTryItemCnt, bool reTry);
  void SelectItem(int idx, int grade);
  static int GetRandomHeroByGrade(int grade);
  void SendMileageGachaLog(int grade);
  void SetFreeGacha();
  void OnClickRetryOne();
  void OnClickRetryFive();
  void CheckShowHeroPackage();
  void OnShowAfterBottom();
  virtual void RefreshText();
  void Hide() override;
  void SetFixHero(int idx) { fixHeroIdx = idx; }
  engine::Routine WaitTime(float seconds, std::function<void()> callback);

  void Awake() override;
  void OnDestroy() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // The opening's states: "Empty", "Show", "Open_01", "Open_05", "Idle_01", "Idle_05", "Hide";
  // the reveal's bottom part calls OnShowAfterBottom early in each idle state.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine FreeTimeProc();
  void OnClickRetry(int cnt);
  engine::rx::ScopedDisposable cashWatch_;
};
